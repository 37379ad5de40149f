// A capture device for development that delivers, at every tick, the frame
// last injected into the process-wide slot, and nothing before the first one.
#pragma once

#include "capture/capture_device_base.h"

#include <QVideoFrame>

class FrameInjectCaptureDevice : public CaptureDeviceBase {
public:
    explicit FrameInjectCaptureDevice(QObject* parent = nullptr);

    bool captureFrame(VideoDataConverter& capturedData) override;

    // Replaces the frame every device delivers.
    static void injectFrame(const QVideoFrame& frame);
    static QVideoFrame injectedFrame();
};
