// A camera for test machines, which have none, that goes the way a real
// camera's pictures go: its handler hands the colour flag (three bands with
// text) to the handler's video sink at 15 frames a second, so that the
// watchdog, the plain blur and the learned background filter of the camera
// handler all act on it. Offered as "Test camera (handler)" by
// CORVANE_TEST_CAMERA=handler.
#pragma once

#include "capture/camera_handler_base.h"
#include "capture/video_device_info.h"

#include <QTimer>

namespace testtrust {

class TestCameraHandler : public CameraHandlerBase {
public:
    static constexpr int framesPerSecond = 15;

    explicit TestCameraHandler(const VideoDeviceInfo::Data& device, QObject* parent = nullptr);

    void setupCamera() override;
    void restartCamera() override;

    // The device the client lists for this camera.
    static VideoDeviceInfo::Data device();
    // Has the camera registry make this handler for device(), and the Qt
    // camera handler for every other camera.
    static void install();

private:
    void deliverFrame();

    QTimer m_frames;
    QSize m_size;
};

} // namespace testtrust
