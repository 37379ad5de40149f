/*
 * Turns a camera format record into the values of a stream info, naming pixel formats from a fixed
 * table.
 */
#include "capture/camera_stream_info.h"

CameraStreamInfo CameraStreamInfo::ofFormat(const CameraFormatRecord& format)
{
    CameraStreamInfo info;
    info.resolution = format.resolution;
    // The cast drops the fraction instead of rounding: a maximum of 29.97 becomes 29.
    info.fps = int(format.maxFrameRate);
    info.pixelFormatName = nameOfPixelFormat(format.pixelFormat);
    info.handlerName = QStringLiteral("CameraHandlerQt");
    return info;
}

// Several names differ from Qt's own: YUYV becomes YUY2, Jpeg becomes MJPEG, and the 8888 formats
// listed here end in 32. Text made from Qt's enum names will not match these.
QString CameraStreamInfo::nameOfPixelFormat(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_Invalid:
        return QStringLiteral("Invalid");
    case QVideoFrameFormat::Format_ARGB8888:
        return QStringLiteral("ARGB32");
    case QVideoFrameFormat::Format_XRGB8888:
        return QStringLiteral("XRGB32");
    case QVideoFrameFormat::Format_BGRA8888:
        return QStringLiteral("BGRA32");
    case QVideoFrameFormat::Format_BGRX8888:
        return QStringLiteral("BGRX32");
    case QVideoFrameFormat::Format_ABGR8888:
        return QStringLiteral("ABGR32");
    case QVideoFrameFormat::Format_YUV420P:
        return QStringLiteral("YUV420P");
    case QVideoFrameFormat::Format_YUYV:
        return QStringLiteral("YUY2");
    case QVideoFrameFormat::Format_NV12:
        return QStringLiteral("NV12");
    case QVideoFrameFormat::Format_NV21:
        return QStringLiteral("NV21");
    case QVideoFrameFormat::Format_Jpeg:
        return QStringLiteral("MJPEG");
    // The number keeps formats outside the table apart from each other.
    default:
        return QStringLiteral("Unknown (%1)").arg(int(format));
    }
}
