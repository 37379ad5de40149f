// What a running camera delivers: the applied format's resolution, whole
// frames per second, pixel format name and the kind of handler. Empty values
// while no format is applied.
#pragma once

#include "capture/camera_format.h"

#include <QMetaType>
#include <QSize>
#include <QString>

class CameraStreamInfo {
    Q_GADGET
    Q_PROPERTY(QSize resolution MEMBER resolution)
    Q_PROPERTY(int fps MEMBER fps)
    Q_PROPERTY(QString pixelFormatName MEMBER pixelFormatName)
    Q_PROPERTY(QString handlerName MEMBER handlerName)

public:
    QSize resolution { -1, -1 };
    int fps = 0;
    QString pixelFormatName;
    QString handlerName;

    bool operator==(const CameraStreamInfo&) const = default;

    // The stream info of a format applied by the Qt camera handler.
    static CameraStreamInfo ofFormat(const CameraFormatRecord& format);
    // "NV12", "YUY2", "MJPEG" …; "Unknown (n)" for the others.
    static QString nameOfPixelFormat(QVideoFrameFormat::PixelFormat format);
};

Q_DECLARE_METATYPE(CameraStreamInfo)
