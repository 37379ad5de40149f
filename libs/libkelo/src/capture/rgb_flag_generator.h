// A capture device for development: draws three coloured bands with text that
// names the picture's format and size, in an image or pixel format chosen at
// run time ("Image_RGB32", "VideoFrame_NV12", …), so that the video pipeline
// can be tried with many formats. The format text is shared by every
// instance and read afresh for every frame.
#pragma once

#include "capture/capture_device_base.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVideoFrameFormat>

class RGBFlagGenerator : public CaptureDeviceBase {
    Q_OBJECT

public:
    static constexpr QSize pictureSize { 640, 480 };

    RGBFlagGenerator();

    bool captureFrame(VideoDataConverter& capturedData) override;

    static QString imageFormatString();
    // True when the text changed; an unknown text is logged and refused.
    static bool setImageFormatString(const QString& name);

    // "Image_" followed by a QImage format name (case-insensitive), else
    // Format_Invalid.
    static QImage::Format imageFormatFromString(const QString& text);
    // "VideoFrame_" followed by a pixel format name (case-insensitive), else
    // Format_Invalid.
    static QVideoFrameFormat::PixelFormat videoFrameFormatFromString(const QString& text);

    // The test picture in |format|; a null picture when no painter works on it.
    static QImage drawImage(QSize size, QImage::Format format, bool drawText, const QStringList& extraLines);
    // The test picture written into a new frame of |pixelFormat|.
    static QVideoFrame makeVideoFrame(QSize size, QVideoFrameFormat::PixelFormat pixelFormat, bool drawText);
    // White lines of text on black.
    static QImage drawErrorImage(QSize size, const QStringList& lines);
};
