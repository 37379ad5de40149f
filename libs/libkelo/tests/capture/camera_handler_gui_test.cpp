// The camera handler apart from the camera: the hand-off that keeps only the
// newest frame, the watchdog, the plain blur and the machine-learning filter
// switches; and the Qt handler refusing a camera that is not present.
#include "capture/background_blur_processor.h"
#include "capture/camera_handler_qt.h"
#include "fake_camera_handler.h"
#include "log_capture.h"
#include "test_frames.h"
#include "video/filter/background_filter.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

VideoDeviceInfo::Data cameraDevice()
{
    VideoDeviceInfo::Data data;
    data.type = VideoDeviceInfo::Camera;
    data.name = QStringLiteral("Test camera");
    data.uniqueName = QStringLiteral("/dev/video-test");
    return data;
}

// A frame tagged with |tag| as its start time.
QVideoFrame frame(qint64 tag, QSize size = { 64, 48 })
{
    QVideoFrame result = plainFrame(size, QColor(20 + int(tag % 200), 90, 160));
    result.setStartTime(tag);
    return result;
}

struct Fixture : ::testing::Test {
    MLBackgroundFilterSettingsManager settingsManager;
    FakeCameraHandler handler { cameraDevice() };
    QSignalSpy out { &handler, &CameraHandlerBase::videoFrameOut };
};

} // namespace

TEST_F(Fixture, OnlyTheNewestFrameIsProcessed)
{
    // Ten frames while the thread is busy: one processing step, the tenth frame.
    for (int i = 1; i <= 10; ++i)
        handler.deliver(frame(i));
    EXPECT_EQ(out.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.at(0).at(0).value<QVideoFrame>().startTime(), 10);
    EXPECT_EQ(out.at(0).at(1).value<VideoFrameTransforms>(), VideoFrameTransforms());

    // An invalid frame after a waiting valid one: nothing is processed.
    handler.deliver(frame(11));
    handler.deliver(QVideoFrame());
    QCoreApplication::processEvents();
    EXPECT_EQ(out.count(), 1);

    // Frames of a new size each time pass as they are.
    for (int i = 0; i < 3; ++i) {
        handler.deliver(frame(20 + i, QSize(64 + 2 * i, 48 + 2 * i)));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(out.count(), 4);
    EXPECT_EQ(out.at(3).at(0).value<QVideoFrame>().size(), QSize(68, 52));
}

TEST_F(Fixture, SilenceRestartsTheCameraEveryInterval)
{
    LogCapture log;
    handler.setCameraTimeoutForTesting(40ms);
    handler.onPreferredResolutionChanged(QSize(640, 480));
    EXPECT_EQ(handler.preferredResolution(), QSize(640, 480));
    EXPECT_EQ(handler.setups, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handler.restarts >= 3; }, 30000));
    const auto warnings = log.withMessage("camera timed out");
    ASSERT_GE(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    EXPECT_EQ(warnings[0].field("timeout"), "40 ms");
    EXPECT_NE(warnings[0].field("device").find("uniqueName=/dev/video-test"), std::string::npos);
}

TEST_F(Fixture, AProcessedFrameRestartsTheWatchdog)
{
    handler.setCameraTimeoutForTesting(1000ms);
    handler.onPreferredResolutionChanged(QSize(640, 480));
    QTest::qWait(400);
    EXPECT_LE(handler.timeoutRemainingTime(), 700);
    handler.deliver(frame(1));
    QCoreApplication::processEvents();
    EXPECT_GT(handler.timeoutRemainingTime(), 800);
    EXPECT_EQ(handler.restarts, 0);
}

TEST_F(Fixture, PlainBlurWinsOverTheFilter)
{
    LogCapture log;
    MLBackgroundFilterSettings::Config config;
    config.enabled = false;
    settingsManager.setSettingsConfig(config);
    // Required, but the filter is switched off: no filter object.
    handler.setMlBackgroundFilterRequired(true);
    EXPECT_EQ(handler.mlFilter(), nullptr);
    config.enabled = true;
    settingsManager.setSettingsConfig(config);
    ASSERT_NE(handler.mlFilter(), nullptr);
    EXPECT_TRUE(handler.mlFilter()->config() == config);
    // The filter came from its own library, which brought OpenCV.
    EXPECT_TRUE(BackgroundFilter::loadError().isEmpty()) << BackgroundFilter::loadError().toStdString();
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains(QFile::encodeName(BackgroundFilter::libraryPath())));
    EXPECT_TRUE(mapped.contains("libopencv_core.so"));

    BackgroundBlurSettingsInfo blur;
    blur.enabled = true;
    blur.radius = 2;
    blur.scaleDownFactor = 2;
    blur.cutoutSizeFactor = 75;
    blur.cutoutXOffset = 50;
    blur.cutoutYOffset = 50;
    handler.setBackgroundBlurSettingsInfo(blur);
    ASSERT_NE(handler.blurProcessor(), nullptr);
    EXPECT_EQ(log.count("creating background blur processor"), 1u);
    blur.radius = 3;
    handler.setBackgroundBlurSettingsInfo(blur);
    EXPECT_EQ(handler.blurProcessor()->settingsInfo().radius, 3);
    EXPECT_EQ(log.count("creating background blur processor"), 1u);

    // Frames go through the blur only: a new picture, blurred at half size.
    const QVideoFrame input = frame(5, QSize(128, 96));
    handler.deliver(input);
    QCoreApplication::processEvents();
    ASSERT_EQ(out.count(), 1);
    EXPECT_FALSE(out.at(0).at(0).value<QVideoFrame>() == input);
    EXPECT_EQ(handler.blurProcessor()->blurSize(), QSize(64, 48));

    // Blur off: the filter's output flows.
    blur.enabled = false;
    handler.setBackgroundBlurSettingsInfo(blur);
    EXPECT_EQ(handler.blurProcessor(), nullptr);
    EXPECT_EQ(log.count("destroying background blur processor"), 1u);
    handler.deliver(frame(6, QSize(128, 96)));
    QCoreApplication::processEvents();
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.at(1).at(0).value<QVideoFrame>().size(), QSize(128, 96));

    // No longer required: the filter goes.
    handler.setMlBackgroundFilterRequired(false);
    EXPECT_EQ(handler.mlFilter(), nullptr);
    handler.deliver(input);
    QCoreApplication::processEvents();
    ASSERT_EQ(out.count(), 3);
    EXPECT_TRUE(out.at(2).at(0).value<QVideoFrame>() == input);
}

TEST(CameraHandlerQt, ACameraThatIsNotPresentIsRefused)
{
    LogCapture log;
    try {
        CameraHandlerQt handler(cameraDevice());
        FAIL() << "built a handler for a camera that is not present";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "invalid cameraInfo given to CameraHandler");
        const auto obj
            = std::find_if(e.fields().begin(), e.fields().end(), [](const auto& f) { return f.key == "obj"; });
        ASSERT_NE(obj, e.fields().end());
        EXPECT_EQ(obj->value.rfind("CameraHandler{0x", 0), 0u) << obj->value;
        EXPECT_NE(obj->value.find(",device=VideoDeviceInfo[data={id=0,type=1,name=Test camera"), std::string::npos);
    }
}

TEST(CameraHandlerQt, FormatChoiceOverTheCamerasFormats)
{
    // Qt cannot make camera formats with values: an empty list gives the null
    // format (with the warning), which prints as such.
    LogCapture log;
    EXPECT_TRUE(CameraHandlerQt::findBestFormat({}, QSize(1280, 720)).isNull());
    EXPECT_EQ(log.count("no camera format is supported for current camera"), 1u);
    EXPECT_EQ(CameraHandlerQt::formatText(QCameraFormat()), "CameraFormat{null}");
}

TEST(CameraHandlerQt, OpensClosesAndRestartsItsCamera)
{
    // A null camera device stands in for a camera: it opens, reports an error
    // and delivers nothing, which is what the watchdog is for.
    MLBackgroundFilterSettingsManager settingsManager;
    LogCapture log;
    CameraHandlerQt handler(cameraDevice(), QCameraDevice());
    EXPECT_FALSE(handler.isCameraOpen());
    handler.onPreferredResolutionChanged(QSize(640, 480));
    ASSERT_TRUE(handler.isCameraOpen());
    EXPECT_TRUE(handler.isTimeoutTimerActive());
    EXPECT_EQ(log.count("camera about to start"), 1u);
    // A camera in an error state gets no format.
    EXPECT_EQ(log.count("found preferred camera format"), 0u);

    // A new size keeps the open camera.
    QCamera* first = handler.camera();
    handler.onPreferredResolutionChanged(QSize(1280, 720));
    EXPECT_EQ(handler.camera(), first);
    EXPECT_EQ(log.count("camera about to start"), 1u);

    // Silence: the watchdog closes the camera and opens a new one.
    handler.setCameraTimeoutForTesting(50ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count("camera timed out") >= 1; }, 30000));
    EXPECT_TRUE(handler.isCameraOpen());
    EXPECT_GE(log.count("camera about to start"), 2u);

    // No size left: closed, the watchdog stopped.
    handler.onPreferredResolutionChanged(QSize(-1, -1));
    EXPECT_FALSE(handler.isCameraOpen());
    EXPECT_FALSE(handler.isTimeoutTimerActive());
    EXPECT_EQ(log.count("empty preferred resolution during camera setup"), 1u);
}
