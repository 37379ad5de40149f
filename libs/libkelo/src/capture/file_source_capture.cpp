/*
 * Feeds each capture tick from one of two sources: the placeholder while the loader is filling its
 * buffer, otherwise the loader's next picture. Loader signals drive the rest: progress repaints
 * the bars on the placeholder, and an error stops the capture. Rate changes go the other way, to
 * the loader, which adapts its step through the sequence.
 */
#include "capture/file_source_capture.h"

#include "flog.h"
#include "utils.h"

#include <QFont>
#include <QMetaMethod>
#include <QPainter>
#include <cstring>

namespace {

QFont fontOfPixelSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Capped at 1 because the loader adds a picture before it checks the limit: 12 MB held against a
// limit of 10 MB must not draw past the end of the bar. A whole of zero gives an empty bar instead
// of a division by zero.
float ratio(qulonglong part, qulonglong whole)
{
    if (whole == 0)
        return 0.0f;
    return std::min(1.0f, float(part) / float(whole));
}

// A frame holding a copy of the picture's rows.
QVideoFrame frameOf(const QImage& image)
{
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::pixelFormatFromImageFormat(image.format())));
    if (!frame.isValid() || !frame.map(QVideoFrame::WriteOnly))
        return {};
    const size_t rowBytes = size_t(image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y) {
        // The shorter of the two strides is copied, so neither the picture's row is read past its
        // end nor the frame's line overrun.
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), image.constScanLine(y),
            std::min(rowBytes, size_t(frame.bytesPerLine(0))));
    }
    frame.unmap();
    return frame;
}

} // namespace

FileSourceCapture::FileSourceCapture(const QString& imageDir, qulonglong maxBufferSize)
    : m_loader(new FileSourceCaptureLoader(imageDir, maxBufferSize, this))
    , m_placeholder(placeholderSize, QImage::Format_ARGB32)
{
    // Drawing text needs the fonts of a GUI application; without one the placeholder stays a plain
    // colour.
    if (utils::hasGuiApplication()) {
        m_placeholder.fill(Qt::black);
        QPainter painter(&m_placeholder);
        painter.setPen(Qt::white);
        painter.setFont(fontOfPixelSize(30));
        painter.drawText(QRect(0, 0, m_placeholder.width(), m_placeholder.height() / 2), Qt::AlignCenter,
            QStringLiteral("Buffering..."));
    } else {
        m_placeholder.fill(Qt::green);
    }

    // The connections come before the first load is scheduled, because an empty folder is reported
    // from within scheduleNextLoad itself.
    connect(m_loader, &FileSourceCaptureLoader::done, this, &FileSourceCapture::allImagesInBuffer);
    connect(m_loader, &FileSourceCaptureLoader::error, this, &FileSourceCapture::onLoaderError);
    connect(m_loader, &FileSourceCaptureLoader::progress, this, &FileSourceCapture::onLoaderProgress);
    connect(this, &CaptureDeviceBase::fpsChanged, m_loader, &FileSourceCaptureLoader::updateFakeFps);
    // Capture starts before the first load, so that an error from an empty folder stops a capture
    // already started, not one started afterwards.
    startCapture();
    m_loader->scheduleNextLoad();
}

void FileSourceCapture::resizeBuffer(qulonglong newSize) { m_loader->resizeBuffer(newSize); }

void FileSourceCapture::onLoaderError(QString) { stopCapture(); }

void FileSourceCapture::onLoaderProgress(
    int filesInBuffer, qulonglong bytesInBuffer, int filesInDirectory, qulonglong maxBufferSize)
{
    if (!utils::hasGuiApplication())
        return;
    const int w = m_placeholder.width();
    const int h = m_placeholder.height();
    // At 320 by 240 the margin is 16, a bar is 288 wide and 30 high, and the bars start at y = 120
    // and y = 180.
    const int margin = w / 20;
    const int barHeight = h / 8;
    const int length = w - 2 * margin;

    QPainter painter(&m_placeholder);
    // Only the lower half is cleared; the caption painted by the constructor stays in the upper
    // half.
    painter.fillRect(QRect(0, h / 2, w, h / 2), Qt::black);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(Qt::white);
    painter.drawRect(margin, h / 2, length, barHeight);
    painter.drawRect(margin, h / 2 + 2 * barHeight, length, barHeight);
    painter.setBrush(QBrush(Qt::green, Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    painter.drawRect(margin, h / 2, int(ratio(bytesInBuffer, maxBufferSize) * float(length)), barHeight);
    // Negative counts are raised to zero before the unsigned conversion, which would turn them
    // into huge numbers.
    painter.drawRect(margin, h / 2 + 2 * barHeight,
        int(ratio(qulonglong(std::max(0, filesInBuffer)), qulonglong(std::max(0, filesInDirectory))) * float(length)),
        barHeight);
    painter.setPen(Qt::black);
    painter.setFont(fontOfPixelSize(15));
    painter.drawText(QRect(0, h / 2, w, barHeight), Qt::AlignCenter,
        QStringLiteral("buffer: %1 / %2 MB").arg(bytesInBuffer / 1000000).arg(maxBufferSize / 1000000));
    painter.drawText(QRect(0, h / 2 + 2 * barHeight, w, barHeight), Qt::AlignCenter,
        QStringLiteral("files: %1 / %2").arg(filesInBuffer).arg(filesInDirectory));
}

bool FileSourceCapture::captureFrame(VideoDataConverter& capturedData)
{
    QImage image;
    if (m_loader->loading()) {
        // A deep copy, since the placeholder itself is painted on again at the next progress
        // report.
        image = m_placeholder.copy();
    } else {
        image = m_loader->nextImage();
        // Not loading and still no picture means there is nothing to play, so the device stops
        // instead of failing at every further tick.
        if (image.isNull()) {
            FLOG_ERROR << "No images from loader. Capture should have been stopped before."
                       << flog::makeField("obj", this);
            stopCapture();
            return false;
        }
    }

    // The raw picture is copied into a frame only for someone who listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&CaptureDeviceBase::capturedRawFrame)))
        emit capturedRawFrame(frameOf(image), VideoFrameTransforms {});

    // A picture that cannot be converted costs this tick only: the error is logged and capture
    // goes on.
    try {
        capturedData.convertFrom(image);
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        return false;
    }
    return true;
}
