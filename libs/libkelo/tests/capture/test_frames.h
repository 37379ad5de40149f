// Frames for the capture tests: a picture copied into a 32-bit frame, as a
// camera delivering BGRX would hand it over.
#pragma once

#include <QColor>
#include <QImage>
#include <QVideoFrame>
#include <cstring>

inline QVideoFrame videoFrameOf(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::pixelFormatFromImageFormat(image.format())));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(
            frame.bits(0) + qsizetype(row) * frame.bytesPerLine(0), image.constScanLine(row), image.width() * 4);
    frame.unmap();
    return frame;
}

inline QVideoFrame plainFrame(QSize size, QColor color = QColor(40, 160, 90))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return videoFrameOf(image);
}
