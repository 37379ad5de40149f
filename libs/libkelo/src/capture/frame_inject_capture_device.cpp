/*
 * Passes frames from injectFrame to the devices through one shared slot guarded by a mutex. A tick
 * reads the slot without emptying it, so the same frame is delivered until another replaces it.
 */
#include "capture/frame_inject_capture_device.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Written on the interface thread, read on every device's capture thread.
QMutex slotMutex;
QVideoFrame slotFrame;

} // namespace

FrameInjectCaptureDevice::FrameInjectCaptureDevice(QObject* parent)
    : CaptureDeviceBase(parent)
{
    startCapture();
}

void FrameInjectCaptureDevice::injectFrame(const QVideoFrame& frame)
{
    QMutexLocker lock(&slotMutex);
    slotFrame = frame;
}

QVideoFrame FrameInjectCaptureDevice::injectedFrame()
{
    QMutexLocker lock(&slotMutex);
    return slotFrame;
}

bool FrameInjectCaptureDevice::captureFrame(VideoDataConverter& capturedData)
{
    // The lock is held only while the frame handle is copied; the slower conversion runs outside
    // it.
    const QVideoFrame frame = injectedFrame();
    if (!frame.isValid())
        return false;
    capturedData.convertFrom(frame, VideoFrameTransforms {});
    return true;
}
