// A capture device for development that behaves like a camera which breaks
// down and recovers: every 15 s it switches between delivering a green
// picture (red in the last 200 ms before the switch) and delivering nothing.
// The broken state is shared by every instance and outlives them.
#pragma once

#include "capture/capture_device_base.h"

#include <QTimer>
#include <chrono>

class BrokenDummyCapture : public CaptureDeviceBase {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds togglePeriod { 15000 };

    BrokenDummyCapture();

    bool captureFrame(VideoDataConverter& capturedData) override;

    static bool currentlyBroken();

    // Restarts the toggle timer with another period (tests shorten it).
    void setTogglePeriodForTesting(std::chrono::milliseconds period);

public slots:
    void toggleBreakCamera();

private:
    QTimer m_toggleTimer;
};
