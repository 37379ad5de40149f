#include "test_camera_handler.h"

#include "capture/camera_agent.h"
#include "capture/camera_handler_qt.h"
#include "capture/camera_stream_info.h"
#include "capture/rgb_flag_generator.h"
#include "flog.h"

#include <QVideoSink>

namespace testtrust {

namespace {

const QString uniqueName = QStringLiteral("test-camera-handler");

} // namespace

TestCameraHandler::TestCameraHandler(const VideoDeviceInfo::Data& device, QObject* parent)
    : CameraHandlerBase(device, parent)
    , m_frames(this)
{
    m_frames.setInterval(1000 / framesPerSecond);
    connect(&m_frames, &QTimer::timeout, this, &TestCameraHandler::deliverFrame);
}

void TestCameraHandler::setupCamera()
{
    const QSize preferred = preferredResolution();
    if (preferred.width() <= 0 || preferred.height() <= 0) {
        m_frames.stop();
        stopTimeoutTimer();
        return;
    }
    // The flag's own size, as a camera offers its formats: the capture scales.
    m_size = RGBFlagGenerator::pictureSize;
    CameraStreamInfo info;
    info.resolution = m_size;
    info.fps = framesPerSecond;
    info.pixelFormatName = CameraStreamInfo::nameOfPixelFormat(QVideoFrameFormat::Format_NV12);
    info.handlerName = QStringLiteral("test");
    emit cameraStreamChanged(info);
    FLOG_INFO << "test camera started" << flog::makeField("size", m_size);
    m_frames.start();
    startTimeoutTimer();
}

void TestCameraHandler::restartCamera()
{
    m_frames.stop();
    setupCamera();
}

void TestCameraHandler::deliverFrame()
{
    videoSink()->setVideoFrame(RGBFlagGenerator::makeVideoFrame(m_size, QVideoFrameFormat::Format_NV12, true));
}

VideoDeviceInfo::Data TestCameraHandler::device()
{
    VideoDeviceInfo::Data camera;
    camera.type = VideoDeviceInfo::Camera;
    camera.name = QStringLiteral("Test camera (handler)");
    camera.uniqueName = uniqueName;
    return camera;
}

void TestCameraHandler::install()
{
    CameraAgent::setHandlerFactoryForTesting([](const VideoDeviceInfo::Data& camera) -> CameraHandlerBase* {
        if (camera.uniqueName == uniqueName)
            return new TestCameraHandler(camera);
        return new CameraHandlerQt(camera);
    });
}

} // namespace testtrust
