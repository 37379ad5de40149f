/*
 * Produces a test picture of red, green and blue bands, labelled with its format and size, in a
 * format chosen by name for all generators together. The name's prefix decides the path: an image
 * format is painted directly, while a video format is painted as RGB32, converted to I420 and
 * written into a frame of that format. Every tick reads the name anew, so a change takes effect
 * from the next picture. The shared name is guarded by a mutex, as it is set and read on different
 * threads.
 */
#include "capture/rgb_flag_generator.h"

#include "flog.h"
#include "video/frame_text.h"
#include "video/video_frame_mapper.h"

#include <QFont>
#include <QMetaEnum>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <cstring>
#include <libyuv.h>

namespace {

// The prefixes keep the two families apart, since names such as ARGB32 and ARGB8888 come from
// different Qt enums. They are matched with case, unlike the rest of the name.
const QString imagePrefix = QStringLiteral("Image_");
const QString videoFramePrefix = QStringLiteral("VideoFrame_");

// Written on the interface thread, read on every generator's capture thread.
QMutex formatMutex;
QString formatText = QStringLiteral("Image_RGB32");

QString imageFormatName(QImage::Format format)
{
    // valueToKey() returns null for a value without a key, which becomes an empty name here.
    // Format_RGB32 becomes RGB32.
    const char* key = QMetaEnum::fromType<QImage::Format>().valueToKey(format);
    return QString::fromLatin1(key ? key : "").remove(QStringLiteral("Format_"));
}

QString pixelFormatShortName(QVideoFrameFormat::PixelFormat format)
{
    return QString::fromStdString(pixelFormatEnumName(format)).remove(QStringLiteral("Format_"));
}

QFont textFont()
{
    QFont font;
    // The families are tried in this order; the style hint steers Qt to a fixed-width font if none
    // is installed.
    font.setFamilies({ QStringLiteral("Cascadia Mono"), QStringLiteral("Helvetica"), QStringLiteral("Courier") });
    font.setPointSize(15);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A 32-bit frame holding a copy of the picture's rows.
QVideoFrame frameFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // An image format without a video counterpart maps to Format_Invalid, so the frame is invalid
    // and the check below returns an empty one.
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::pixelFormatFromImageFormat(image.format())));
    if (!frame.isValid() || !frame.map(QVideoFrame::WriteOnly))
        return {};
    // Rows are copied one by one because the frame's line length may differ from the image's. The
    // 4 bytes per pixel hold only for 32-bit images, which is what drawErrorImage() supplies.
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(
            frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), image.constScanLine(y), size_t(image.width()) * 4);
    }
    frame.unmap();
    return frame;
}

// Writes the I420 picture into the mapped frame's planes; false for a pixel
// format the generator cannot write.
bool writeI420(const VideoDataConverter& src, QVideoFrame& frame)
{
    const int w = src.size().width();
    const int h = src.size().height();
    const uint8_t* y = src.y();
    const uint8_t* u = src.u();
    const uint8_t* v = src.v();
    const int sy = src.strideY();
    // U and V share one stride, so it is passed twice in each call below.
    const int suv = src.strideUV();
    uint8_t* d0 = frame.bits(0);
    const int s0 = frame.bytesPerLine(0);
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
        // NV12 and NV21 keep the chroma in a single second plane, as U,V pairs for NV12 and V,U
        // pairs for NV21, so only planes 0 and 1 are written.
        libyuv::I420ToNV12(y, sy, u, suv, v, suv, d0, s0, frame.bits(1), frame.bytesPerLine(1), w, h);
        return true;
    case QVideoFrameFormat::Format_NV21:
        libyuv::I420ToNV21(y, sy, u, suv, v, suv, d0, s0, frame.bits(1), frame.bytesPerLine(1), w, h);
        return true;
    case QVideoFrameFormat::Format_UYVY:
        libyuv::I420ToUYVY(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    case QVideoFrameFormat::Format_YUYV:
        libyuv::I420ToYUY2(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    case QVideoFrameFormat::Format_YUV420P:
        // Here U and V have planes of their own, so all three are mapped and each has its own line
        // length.
        libyuv::I420Copy(y, sy, u, suv, v, suv, d0, s0, frame.bits(1), frame.bytesPerLine(1), frame.bits(2),
            frame.bytesPerLine(2), w, h);
        return true;
    // Qt names 32-bit formats by their bytes in memory, libyuv by the bytes
    // of a little-endian word.
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
        // ARGB8888 lies in memory as A, R, G, B. Read as a little-endian word, that is B, G, R, A
        // from the top byte down, hence libyuv's BGRA. The three groups below follow the same
        // reversal.
        libyuv::I420ToBGRA(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        libyuv::I420ToARGB(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
        libyuv::I420ToRGBA(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        libyuv::I420ToABGR(y, sy, u, suv, v, suv, d0, s0, w, h);
        return true;
    default:
        return false;
    }
}

// This list must name the same formats as the switch in writeI420(): makeVideoFrame() asks here
// first and ignores the result of the writing.
bool isWritable(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_UYVY:
    case QVideoFrameFormat::Format_YUYV:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return true;
    default:
        return false;
    }
}

} // namespace

RGBFlagGenerator::RGBFlagGenerator() { startCapture(); }

QString RGBFlagGenerator::imageFormatString()
{
    // The text is copied while the lock is held, so the caller's string is not touched by a later
    // change.
    QMutexLocker lock(&formatMutex);
    return formatText;
}

// Returns true only when the name has changed. A name already set gives a silent false, an unknown
// one a logged false, and both leave the shared format as it was.
bool RGBFlagGenerator::setImageFormatString(const QString& name)
{
    if (name == imageFormatString())
        return false;
    if (imageFormatFromString(name) == QImage::Format_Invalid
        && videoFrameFormatFromString(name) == QVideoFrameFormat::Format_Invalid) {
        FLOG_ERROR << "unknown format string" << flog::makeField("formatName", name);
        return false;
    }
    // The lock is taken only now, because imageFormatString() above locks the same mutex, which is
    // not recursive; holding it over that call would deadlock.
    QMutexLocker lock(&formatMutex);
    formatText = name;
    return true;
}

QImage::Format RGBFlagGenerator::imageFormatFromString(const QString& text)
{
    if (!text.startsWith(imagePrefix))
        return QImage::Format_Invalid;
    // Image_rgb32 is cut to rgb32 and matches the key Format_RGB32, as the comparison ignores
    // case.
    const QString name = QString(text).remove(imagePrefix);
    const QMetaEnum formats = QMetaEnum::fromType<QImage::Format>();
    for (int i = 0; i < formats.keyCount(); ++i) {
        const QString key = QString::fromLatin1(formats.key(i)).remove(QStringLiteral("Format_"));
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return QImage::Format(formats.value(i));
    }
    return QImage::Format_Invalid;
}

QVideoFrameFormat::PixelFormat RGBFlagGenerator::videoFrameFormatFromString(const QString& text)
{
    if (!text.startsWith(videoFramePrefix))
        return QVideoFrameFormat::Format_Invalid;
    const QString name = QString(text).remove(videoFramePrefix);
    // Tries the numeric values below NPixelFormats and compares their short names, so
    // VideoFrame_nv12 finds Format_NV12. Format_Invalid is the answer when nothing matches.
    for (int i = 0; i < QVideoFrameFormat::NPixelFormats; ++i) {
        const auto format = QVideoFrameFormat::PixelFormat(i);
        if (pixelFormatShortName(format).compare(name, Qt::CaseInsensitive) == 0)
            return format;
    }
    return QVideoFrameFormat::Format_Invalid;
}

QImage RGBFlagGenerator::drawImage(QSize size, QImage::Format format, bool drawText, const QStringList& extraLines)
{
    QImage image(size, format);
    QPainter painter;
    // A size without area gives a null image, and QPainter cannot paint on some formats, such as
    // Indexed8. Both return a null image, which captureFrame() reports as no picture.
    if (image.isNull() || !painter.begin(&image))
        return {};
    // The caller's lines come first, followed by the format and size of the image really painted.
    // For a video frame the format line therefore says RGB32, below the line with the video
    // format.
    QStringList lines = extraLines;
    lines << QStringLiteral("Format: ") + imageFormatName(image.format());
    lines << QStringLiteral("Size: %1x%2").arg(image.width()).arg(image.height());

    QFont bandFont(QStringLiteral("Courier"), 30, QFont::Bold, false);
    bandFont.setStyleHint(QFont::Monospace);
    // A height of 720 gives bands of 240 rows, starting at 0, 240 and 480.
    const int third = image.height() / 3;
    const struct {
        QColor color;
        const char* name;
    } bands[] = { { Qt::red, "Red" }, { Qt::green, "Green" }, { Qt::blue, "Blue" } };
    for (int i = 0; i < 3; ++i) {
        const QRect band(0, i * third, image.width(), third);
        painter.fillRect(band, bands[i].color);
        if (drawText) {
            painter.setFont(bandFont);
            // A factor of 260 divides the colour's brightness by 2.6, so each label is a darker
            // shade of its own band.
            painter.setPen(bands[i].color.darker(260));
            painter.drawText(band, Qt::AlignCenter, QString::fromLatin1(bands[i].name));
        }
    }
    if (drawText) {
        painter.setFont(textFont());
        painter.setPen(Qt::black);
        // The text is painted after the bands, which would otherwise cover it, and is kept 10
        // pixels from each edge.
        painter.drawText(image.rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop, lines.join('\n'));
    }
    painter.end();
    return image;
}

QImage RGBFlagGenerator::drawErrorImage(QSize size, const QStringList& lines)
{
    // The format is fixed to RGB32, since frameFromImage() copies 4 bytes per pixel.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter;
    if (image.isNull() || !painter.begin(&image))
        return {};
    image.fill(Qt::black);
    painter.setFont(textFont());
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop, lines.join('\n'));
    painter.end();
    return image;
}

QVideoFrame RGBFlagGenerator::makeVideoFrame(QSize size, QVideoFrameFormat::PixelFormat pixelFormat, bool drawText)
{
    QStringList lines { QStringLiteral("VideoFormat: ") + pixelFormatShortName(pixelFormat) };
    // The picture goes through I420 for every target, RGB ones included, so one conversion source
    // serves all formats. Chroma is halved in both directions there, so coloured edges come out
    // slightly soft.
    const QImage picture = drawImage(size, QImage::Format_RGB32, drawText, lines);
    VideoDataConverter i420;
    i420.convertFrom(picture);

    QVideoFrame frame(QVideoFrameFormat(size, pixelFormat));
    if (frame.isValid() && isWritable(pixelFormat)) {
        // The mapper lives only inside this block, so it is gone before the frame is handed out.
        auto mapper = VideoFrameMapper::forWriting(frame);
        writeI420(i420, mapper.frame());
    }
    if (frame.isValid())
        return frame;
    // For a frame that Qt cannot create, a caller that wants no text gets an empty frame. With
    // text it gets a 32-bit frame showing the error, so a valid result does not prove that the
    // requested format was used.
    if (!drawText)
        return {};
    lines << QStringLiteral("Got invalid video frame from conversion");
    return frameFromImage(drawErrorImage(size, lines));
}

bool RGBFlagGenerator::captureFrame(VideoDataConverter& capturedData)
{
    // The name is read once into a local copy, so both lookups judge the same text even if it is
    // changed meanwhile.
    const QString format = imageFormatString();
    const QImage::Format imageFormat = imageFormatFromString(format);
    if (imageFormat != QImage::Format_Invalid) {
        const QImage picture = drawImage(pictureSize, imageFormat, true, {});
        if (picture.isNull())
            return false;
        capturedData.convertFrom(picture);
        return true;
    }
    // The prefixes exclude each other, so this lookup can succeed only when the image lookup has
    // failed.
    const QVideoFrameFormat::PixelFormat pixelFormat = videoFrameFormatFromString(format);
    if (pixelFormat != QVideoFrameFormat::Format_Invalid) {
        const QVideoFrame frame = makeVideoFrame(pictureSize, pixelFormat, true);
        if (!frame.isValid())
            return false;
        capturedData.convertFrom(frame, VideoFrameTransforms {});
        return true;
    }
    return false;
}
