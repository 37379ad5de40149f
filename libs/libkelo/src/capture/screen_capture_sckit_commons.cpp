/*
 * Copies a cropped part of a raw four-byte-per-pixel buffer into a QVideoFrame and does the
 * rectangle arithmetic around it. pixelCrop() turns a rectangle in display units into picture
 * pixels, the unit copyPicture() expects for its crop. Apart from library(), which keeps one
 * opener for the whole process, the functions hold no state.
 */
#include "capture/screen_capture_sckit_commons.h"

#include <cstring>
#include <utility>

namespace screencast {

QVideoFrameFormat::PixelFormat frameFormat(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::BGRx:
        return QVideoFrameFormat::Format_BGRX8888;
    case PixelLayout::RGBx:
        return QVideoFrameFormat::Format_RGBX8888;
    case PixelLayout::BGRA:
        return QVideoFrameFormat::Format_BGRA8888;
    }
    return QVideoFrameFormat::Format_Invalid;
}

QVideoFrame copyPicture(const PictureView& picture, QRect crop, QString* error, QVideoFrame reuse)
{
    const auto refuse = [error](QString why) {
        if (error)
            *error = std::move(why);
        return QVideoFrame();
    };
    if (!picture.data || picture.size.width() <= 0 || picture.size.height() <= 0)
        return refuse(QStringLiteral("the buffer holds no picture"));
    // For a width of 1920 a row takes 7680 bytes. The 64-bit type keeps the products from
    // overflowing, and the comparison also refuses a negative stride.
    const qint64 rowBytes = qint64(picture.size.width()) * 4;
    if (picture.stride < rowBytes)
        return refuse(QStringLiteral("stride %1 is shorter than a row of %2 bytes").arg(picture.stride).arg(rowBytes));
    const qint64 needed = qint64(picture.stride) * picture.size.height();
    if (picture.bytes < needed) {
        return refuse(QStringLiteral("the buffer holds %1 bytes, less than stride %2 × height %3")
                          .arg(picture.bytes)
                          .arg(picture.stride)
                          .arg(picture.size.height()));
    }
    QRect area = crop.intersected(QRect(QPoint(0, 0), picture.size));
    // Rounds down to even sizes and keeps the top left corner: 101×51 becomes 100×50, while a crop
    // one pixel wide becomes empty and is refused.
    area.setSize(QSize(area.width() & ~1, area.height() & ~1));
    if (area.isEmpty())
        return refuse(QStringLiteral("the crop holds no pixel of the picture"));

    const QVideoFrameFormat::PixelFormat format = frameFormat(picture.layout);
    // A frame is reused only if size and format both match. Copies of a QVideoFrame share their
    // buffer, so other holders of the reused frame see the new picture too.
    QVideoFrame frame = reuse.isValid() && reuse.size() == area.size() && reuse.pixelFormat() == format
        ? std::move(reuse)
        : QVideoFrame(QVideoFrameFormat(area.size(), format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return refuse(QStringLiteral("no memory for a frame"));
    uint8_t* destination = frame.bits(0);
    const qsizetype destinationStride = frame.bytesPerLine(0);
    // With stride 7680 and a crop at (10, 20) the copy starts at byte 20 × 7680 + 10 × 4 = 153640.
    const uint8_t* source = picture.data + qint64(area.y()) * picture.stride + qint64(area.x()) * 4;
    const size_t copied = size_t(area.width()) * 4;
    // One block copy is right only when neither side has bytes between its rows; otherwise the
    // rows would shift against each other.
    if (destinationStride == qsizetype(copied) && picture.stride == qint64(copied)) {
        std::memcpy(destination, source, copied * size_t(area.height()));
    } else {
        for (int row = 0; row < area.height(); ++row)
            std::memcpy(destination + qsizetype(row) * destinationStride, source + qint64(row) * picture.stride, copied);
    }
    frame.unmap();
    return frame;
}

QRect pixelCrop(QRectF sourceRect, QSizeF displaySize, QSize pictureSize)
{
    const QRect picture(QPoint(0, 0), pictureSize);
    if (sourceRect.isNull())
        return picture;
    // A 1280-wide display with a 2560-wide picture gives a factor of 2, so x = 8 becomes 16. An
    // empty display size means no scaling.
    const qreal sx = displaySize.width() > 0 ? pictureSize.width() / displaySize.width() : 1.0;
    const qreal sy = displaySize.height() > 0 ? pictureSize.height() / displaySize.height() : 1.0;
    const QRect scaled(qRound(sourceRect.x() * sx), qRound(sourceRect.y() * sy), qRound(sourceRect.width() * sx),
        qRound(sourceRect.height() * sy));
    return scaled.intersected(picture);
}

int largestOverlap(QRect rect, const QList<QRect>& candidates)
{
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const QRect overlap = rect.intersected(candidates.at(i));
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // The strict comparison keeps the first of equal candidates, and -1 remains when nothing
        // overlaps: areas 0, 600, 600 give index 1.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// For a display at (1920, 0) sized 1920×1080, a 200×50 rectangle at (1900, 100) is cut to 180×50
// and lands at (0, 100).
QRectF relativeTo(QRectF rect, QRectF display) { return rect.intersected(display).translated(-display.topLeft()); }

featurelibrary::OnceOpenedLibrary& library()
{
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* library = new featurelibrary::OnceOpenedLibrary(
        [] { return featurelibrary::pathBesideCode(QStringLiteral("libkelo_pipewire.so")); }, kLibraryEntrySymbol,
        "the screen-cast library cannot be opened: no screen can be shared through the portal",
        "opened the screen-cast library");
    return *library;
}

} // namespace screencast
