// The capture element: the device table, status mirroring, the time-out, the
// clamps, the pointer and blur wiring, raw frame recording, and frames from
// real capture devices on their own threads reaching a sink bound to it.
#include "capture/broken_dummy_capture.h"
#include "capture/camera_access_manager.h"
#include "capture/camera_agent.h"
#include "capture/capture_recorder.h"
#include "capture/frame_inject_capture_device.h"
#include "capture/video_capture.h"
#include "fake_camera_handler.h"
#include "log_capture.h"
#include "scripted_capture_device.h"
#include "test_frames.h"
#include "utils.h"
#include "video/filter/ml_background_filter_settings_manager.h"
#include "video/video_frame_sink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Builds a device description without a parent, so the returned pointer is its only owner. The
// capture element is handed just the raw pointer; the tests decide when the description goes.
std::unique_ptr<VideoDeviceInfo> deviceOf(
    VideoDeviceInfo::Type type, const QString& uniqueName = QStringLiteral("dev"), VideoDeviceInfo::IndexT index = 0)
{
    VideoDeviceInfo::Data data;
    data.type = type;
    data.index = index;
    data.name = QStringLiteral("device");
    data.uniqueName = uniqueName;
    return std::make_unique<VideoDeviceInfo>(data, nullptr);
}

// A sink as the video encoder binds one: counts what reaches it.
class CountingSink : public VideoFrameSink {
public:
    void onVideoFrameReceived(QVideoFrame frame) override
    {
        // Invalid frames are left out, so a growing count means that real pictures arrive, and the
        // last one kept has a usable size.
        if (frame.isValid()) {
            ++frames;
            last = frame;
        }
    }
    int frames = 0;
    QVideoFrame last;
};

// Empties the injected-frame slot, also when a test fails.
struct InjectedFrameGuard {
    // The slot is static: a frame left in it would be delivered to the injecting device of the
    // next test, which may expect none.
    ~InjectedFrameGuard() { FrameInjectCaptureDevice::injectFrame(QVideoFrame()); }
};

} // namespace

// A description that no capture device can be built from is still taken as the current device. The
// element announces it, logs one error, and stays stopped without a capture device or an id.
TEST(VideoCapture, DeviceTypesNotBuiltHere)
{
    struct Row {
        VideoDeviceInfo::Type type;
        const char* message;
        VideoDeviceInfo::IndexT index = 0;
        int regionScreen = 0;
    };
    // Index 7 stands for a screen that is not there. For a region the screen comes from the
    // element's own property, not from the description, hence the separate column.
    const Row rows[] = {
        { VideoDeviceInfo::Invalid, "invalid device type given" },
        { VideoDeviceInfo::Extension, "device type 'Extension' not supported on this platform" },
        { VideoDeviceInfo::Screen, "invalid screen index", 7 },
        { VideoDeviceInfo::Region, "invalid screen index", 0, -1 },
    };
    for (const Row& row : rows) {
        LogCapture log;
        VideoCapture capture;
        // Set before the device, because setDevice looks the screen up at once and the error is
        // checked right after it.
        capture.setCaptureRegionScreen(row.regionScreen);
        auto device = deviceOf(row.type, QStringLiteral("dev"), row.index);
        QSignalSpy changed(&capture, &VideoCapture::deviceChanged);
        capture.setDevice(device.get());
        EXPECT_EQ(changed.count(), 1) << row.message;
        EXPECT_EQ(capture.device(), device.get());
        EXPECT_EQ(capture.captureDevice(), nullptr);
        EXPECT_EQ(capture.status(), CaptureDeviceBase::Stopped);
        EXPECT_EQ(capture.captureId(), -1);
        const auto errors = log.withMessage(row.message);
        ASSERT_EQ(errors.size(), 1u) << row.message;
        EXPECT_EQ(errors[0].level, flog::ERRO);
        // A result of 0 from rfind with start 0 means "begins with". The rest of the text is an
        // address that differs in each run.
        EXPECT_EQ(errors[0].field("obj").rfind("VideoCapture{0x", 0), 0u);
    }
}

TEST(VideoCapture, ClampsAndPlainProperties)
{
    LogCapture log;
    VideoCapture capture;
    EXPECT_EQ(capture.timeoutInterval(), 10000);
    EXPECT_EQ(capture.preferredResolution(), QSize(640, 480));
    EXPECT_EQ(capture.captureRegion(), QRect(100, 100, 600, 400));
    EXPECT_EQ(capture.fileSourceCaptureBufferSize(), 4294967296ULL);
    EXPECT_FALSE(capture.isAudioCaptureAvailable());

    QSignalSpy interval(&capture, &VideoCapture::timeoutIntervalChanged);
    // Values are held between 1 and 10000. From the starting 10000, the requests 0, 20000 and 500
    // change the value, to 1, 10000 and 500; the other two ask for what is already set. That makes
    // the three signals counted below.
    const std::pair<int, int> intervals[] = { { 0, 1 }, { 1, 1 }, { 20000, 10000 }, { 10000, 10000 }, { 500, 500 } };
    for (const auto& [asked, taken] : intervals) {
        capture.setTimeoutInterval(asked);
        EXPECT_EQ(capture.timeoutInterval(), taken) << asked;
    }
    EXPECT_EQ(interval.count(), 3);

    // The rate is capped at 60, but the record shows the request as it was asked, 90, next to the
    // earlier rate of 30.
    capture.setFps(90);
    EXPECT_EQ(capture.fps(), 60);
    const auto fpsRecords = log.withMessage("setting capture fps");
    ASSERT_EQ(fpsRecords.size(), 1u);
    EXPECT_EQ(fpsRecords[0].field("fps"), "90");
    EXPECT_EQ(fpsRecords[0].field("prevFps"), "30");

    // A request of 2^40 is cut to 2^34, four times the starting value of 2^32.
    capture.setFileSourceCaptureBufferSize(1ULL << 40);
    EXPECT_EQ(capture.fileSourceCaptureBufferSize(), 17179869184ULL);

    // Recording needs a device.
    QSignalSpy record(&capture, &VideoCapture::recordRawFramesChanged);
    // Refused without a signal: the property stays false, so nothing bound to it sees a short
    // flicker.
    capture.setRecordRawFrames(true);
    EXPECT_FALSE(capture.recordRawFrames());
    EXPECT_EQ(record.count(), 0);

    // The time-out without a device is refused.
    capture.onCaptureTimedOut();
    EXPECT_FALSE(capture.captureTimedOut());
    EXPECT_EQ(log.count("device is null so not setting capture timeout"), 1u);
}

TEST(VideoCapture, PointerReceiverAndBlurSettingsWiring)
{
    VideoCapture capture;
    SkarnStream first;
    // On the heap, so that it can be destroyed below while the element still holds it.
    auto second = std::make_unique<SkarnStream>();
    QSignalSpy receiverChanged(&capture, &VideoCapture::mouseStateReceiverChanged);
    capture.setMouseStateReceiver(&first);
    capture.setMouseStateReceiver(second.get());
    // The pointer output moved from the first stream to the second.
    EXPECT_FALSE(QObject::disconnect(&capture, &VideoCapture::mouseStateOut, &first, &SkarnStream::mouseStateIn));
    // Disconnect returns true only if there was a connection. The first stream must have lost its
    // own, or it would go on receiving the pointer beside the second.
    EXPECT_TRUE(QObject::disconnect(&capture, &VideoCapture::mouseStateOut, second.get(), &SkarnStream::mouseStateIn));
    second.reset();
    EXPECT_EQ(capture.mouseStateReceiver(), nullptr);
    // Three changes: the first stream, the second, and the reset to null when the second is
    // destroyed.
    EXPECT_EQ(receiverChanged.count(), 3);

    BackgroundBlurSettings settings;
    settings.setRadius(4);
    QCoreApplication::processEvents(); // its own queued emission goes before the element follows it
    QSignalSpy info(&capture, &VideoCapture::backgroundBlurSettingsInfoChanged);
    QSignalSpy object(&capture, &VideoCapture::backgroundBlurSettingsChanged);
    capture.setBackgroundBlurSettings(&settings);
    // The element sends the values at once when the object is set, so a listener does not have to
    // wait for the next change to learn the radius.
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info.at(0).at(0).value<BackgroundBlurSettingsInfo>().radius, 4);
    settings.setRadius(5);
    // The settings object announces changes through the event loop, so the new radius arrives only
    // once events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(info.count(), 2);
    EXPECT_EQ(info.at(1).at(0).value<BackgroundBlurSettingsInfo>().radius, 5);
    capture.setBackgroundBlurSettings(nullptr);
    ASSERT_EQ(info.count(), 3);
    // Without an object the listeners get default values, which replaces the last radius they were
    // sent.
    EXPECT_EQ(info.at(2).at(0).value<BackgroundBlurSettingsInfo>(), BackgroundBlurSettingsInfo());
    // The object was set and taken away, two changes; a new radius is a change of the info alone.
    EXPECT_EQ(object.count(), 2);
    settings.setRadius(6);
    QCoreApplication::processEvents();
    // A change after the object was taken away must not come through, so the old connection has to
    // be gone.
    EXPECT_EQ(info.count(), 3);
}

TEST(VideoCapture, TimeOutWhileStartingOrCapturingNeverWhilePaused)
{
    InjectedFrameGuard guard;
    // Emptied before the device starts, as the first part needs a device that delivers nothing.
    FrameInjectCaptureDevice::injectFrame(QVideoFrame());
    VideoCapture capture;
    // Short, so that the time-outs come quickly; the waits below allow up to 5 seconds for a slow
    // machine.
    capture.setTimeoutInterval(100);
    auto device = deviceOf(VideoDeviceInfo::FrameInjectCaptureDevice);
    QSignalSpy timedOut(&capture, &VideoCapture::captureTimedOutChanged);
    capture.setDevice(device.get());
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Starting);
    EXPECT_GE(capture.captureId(), 0);
    // The timer runs from the moment the device is set, not from the first frame. Otherwise a
    // device that never delivers would never time out.
    EXPECT_TRUE(capture.isTimeoutTimerActive());
    // Starting without frames: the time-out comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.captureTimedOut(); }, 5000));

    // Frames clear it.
    FrameInjectCaptureDevice::injectFrame(plainFrame({ 320, 240 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.captureTimedOut(); }, 5000));
    // Waited for separately, as the end of the time-out and the new status need not arrive
    // together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return capture.status() == CaptureDeviceBase::Capturing; }, 5000));

    // Capturing, then the frames stop: the time-out comes again.
    FrameInjectCaptureDevice::injectFrame(QVideoFrame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.captureTimedOut(); }, 5000));

    // Paused: the timer stops and the value stays as it was.
    capture.setPauseCapture(true);
    EXPECT_FALSE(capture.isTimeoutTimerActive());
    // The count is taken after the pause, then three whole intervals pass. An equal count shows
    // that the value did not even change and change back in between.
    const int changes = timedOut.count();
    QTest::qWait(300);
    EXPECT_EQ(timedOut.count(), changes);
    EXPECT_TRUE(capture.captureTimedOut());

    // A device switch clears it.
    capture.setDevice(nullptr);
    // Checked without waiting: the time-out, the status, the last frame and the id must all be
    // reset by the time setDevice returns.
    EXPECT_FALSE(capture.captureTimedOut());
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Stopped);
    EXPECT_FALSE(capture.videoFrame().isValid());
    EXPECT_EQ(capture.captureId(), -1);
}

TEST(VideoCapture, StatusOfAReplacedDeviceIsIgnored)
{
    VideoCapture capture;
    auto device = deviceOf(VideoDeviceInfo::FrameInjectCaptureDevice);
    capture.setDevice(device.get());
    ASSERT_EQ(capture.status(), CaptureDeviceBase::Starting);
    // Stands for a device the element has let go of: it was never set there, yet its signal is
    // connected to the same slot. A status still on its way from an old device's thread can arrive
    // like this after a switch.
    ScriptedCaptureDevice stale;
    QObject::connect(&stale, &CaptureDeviceBase::statusChanged, &capture, &VideoCapture::captureStatusChanged);
    // Both objects live on this thread, so the slot has run when emit returns. The element must
    // not take over the error, as its own device is still starting.
    emit stale.statusChanged(CaptureDeviceBase::Error);
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Starting);
}

TEST(VideoCapture, TheDeviceObjectGoesAway)
{
    VideoCapture capture;
    auto device = deviceOf(VideoDeviceInfo::RGBFlagGenerator);
    QSignalSpy changed(&capture, &VideoCapture::deviceChanged);
    capture.setDevice(device.get());
    // Setting the same device again changes nothing, which the single signal shows.
    capture.setDevice(device.get());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(capture.captureDevice(), nullptr);
    // The pointer turns null when the device is deleted, so its end can be watched without
    // touching freed memory.
    QPointer<CaptureDeviceBase> built = capture.captureDevice();
    // The description is destroyed while it is still set. The element must react as if it had been
    // set to null, and do so before this line returns, or device() would point to freed memory.
    device.reset();
    EXPECT_EQ(capture.device(), nullptr);
    EXPECT_EQ(capture.captureDevice(), nullptr);
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Stopped);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<VideoDeviceInfo*>(), nullptr);
    // The device ends on its own thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return built.isNull(); }, 5000));
}

TEST(VideoCapture, InjectedFramesReachABoundSinkAtTheAskedRate)
{
    InjectedFrameGuard guard;
    // Injected before the device is set, so that its first tick already finds a picture. It is
    // larger than the asked size, which the last size check needs.
    FrameInjectCaptureDevice::injectFrame(plainFrame({ 640, 480 }));
    VideoCapture capture;
    capture.setFps(30);
    capture.setFrameSize({ 320, 240 });
    CountingSink sink;
    sink.setVideoSource(&capture);
    auto device = deviceOf(VideoDeviceInfo::FrameInjectCaptureDevice);
    capture.setDevice(device.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.status() == CaptureDeviceBase::Capturing; }, 5000));
    // Frames from the start-up phase are subtracted, so only the measured time counts.
    const int before = sink.frames;
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(3000);
    // Taken before the clock is read below, so the measured time is never shorter than the time in
    // which the frames came, and the upper bound stays fair.
    const int delivered = sink.frames - before;
    // About 30 a second over the time really waited (a busy machine waits longer), with a
    // wide margin below.
    const double seconds = static_cast<double>(waited.elapsed()) / 1000.0;
    // 3 seconds at 30 make 90 frames, and two thirds of that is enough. The upper bound for
    // exactly 3 seconds is 94.5, cut to 94, plus 2, so 96: the device may fall behind but not run
    // faster than asked.
    EXPECT_GE(delivered, 60);
    EXPECT_LE(delivered, static_cast<int>(seconds * 30 * 1.05) + 2) << "in " << seconds << " s";
    EXPECT_GE(capture.actualFps(), 20);
    EXPECT_LE(capture.actualFps(), 35);
    EXPECT_EQ(sink.last.size(), QSize(320, 240));
    EXPECT_FALSE(capture.captureTimedOut());
}

TEST(VideoCapture, ABreakingDeviceTimesOutAndRecovers)
{
    VideoCapture capture;
    // Must be clearly shorter than the 700 ms the device stays broken, or it would work again
    // before the time-out could come.
    capture.setTimeoutInterval(150);
    auto device = deviceOf(VideoDeviceInfo::BrokenDummy);
    capture.setDevice(device.get());
    auto* broken = qobject_cast<BrokenDummyCapture*>(capture.captureDevice());
    // The cast gives null for a device of another type, and the pointer is used right below.
    ASSERT_NE(broken, nullptr);
    // The device lives on its own capture thread. Passing it as the context runs the call there,
    // as its period must not be changed from this thread while it works.
    QMetaObject::invokeMethod(broken, [broken] { broken->setTogglePeriodForTesting(700ms); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.captureTimedOut(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.captureTimedOut(); }, 10000));
    capture.setDevice(nullptr);
}

namespace {

// Joins the test base with the registry that supplies the handlers and the manager used below. A
// new fixture is made for each test, so each starts without handlers of the one before.
struct CameraFixture : ::testing::Test, FakeCameraRegistry { };

} // namespace

TEST_F(CameraFixture, ACameraThroughTheElement)
{
    auto device = deviceOf(VideoDeviceInfo::Camera, QStringLiteral("/dev/video-test"));
    BackgroundBlurSettings settings;
    VideoCapture capture;
    // Resolution, blur settings and the background filter are all set before the device, so the
    // element has to pass them on when it builds the capture.
    capture.setPreferredResolution({ 1280, 720 });
    capture.setBackgroundBlurSettings(&settings);
    capture.setMlBackgroundFilterRequired(true);
    CountingSink sink;
    sink.setVideoSource(&capture);
    capture.setDevice(device.get());
    // The handler exists as soon as setDevice returns. The check stops the test otherwise, because
    // the first handler is used by index below.
    ASSERT_EQ(handlers.size(), 1u);
    CameraAgent* agent = manager.getCameraAgent(device->data());
    EXPECT_EQ(agent->currentPreferredResolution(), QSize(1280, 720));
    // The resolution above is read at once, the blur request is waited for, as it may reach the
    // agent later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return agent->mlBlurRequests() == 1; }, 5000));

    // The handler's stream info reaches the element.
    CameraStreamInfo info;
    info.resolution = QSize(1280, 720);
    info.fps = 30;
    info.pixelFormatName = QStringLiteral("NV12");
    info.handlerName = QStringLiteral("CameraHandlerQt");
    QSignalSpy stream(&capture, &VideoCapture::cameraStreamChanged);
    // Emitted by hand in place of a camera that has opened a stream. The whole record is compared
    // afterwards, so no value may be lost on the way.
    emit handlers[0]->cameraStreamChanged(info);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.count() == 1; }, 5000));
    EXPECT_EQ(capture.cameraStreamInfo(), info);

    // Settings written later reach the agent through the capture's thread.
    capture.setPreferredResolution({ 640, 360 });
    EXPECT_TRUE(QTest::qWaitFor([&] { return agent->currentPreferredResolution() == QSize(640, 360); }, 5000));
    settings.setEnabled(true);
    // Two changes in a row; the wait looks for the final radius, so it does not matter whether the
    // agent sees them one by one.
    settings.setRadius(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return agent->bestBlurSettings().radius == 3; }, 5000));

    // Camera frames arrive, blurred by the handler.
    handlers[0]->deliver(plainFrame({ 640, 480 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.status() == CaptureDeviceBase::Capturing; }, 5000));
    // The status alone does not prove that a picture was passed on, so the bound sink is asked as
    // well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.frames > 0; }, 5000));
    EXPECT_NE(handlers[0]->blurProcessor(), nullptr);

    // The element goes: the capture leaves the agent, and the handler with it.
    capture.setDevice(nullptr);
    // The agent is still used here after the capture has left it: it belongs to the manager's
    // side, not to the element. Both the handler and the blur request must go, or the camera would
    // stay in use without a viewer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return agent->cameraHandler() == nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return agent->mlBlurRequests() == 0; }, 5000));
}

TEST_F(CameraFixture, RawFramesAreRecordedUntilTheDeviceGoes)
{
    // QStandardPaths now answers with its test locations, so folders taken from it are not the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
    auto device = deviceOf(VideoDeviceInfo::Camera, QStringLiteral("/dev/video-test"));
    VideoCapture capture;
    capture.setDevice(device.get());
    ASSERT_EQ(handlers.size(), 1u);
    QSignalSpy record(&capture, &VideoCapture::recordRawFramesChanged);
#ifndef CORVANE_DEVELOPER_TOOLS
    // A build without the developer tools refuses and says so: no recorder, no file.
    LogCapture log;
    capture.setRecordRawFrames(true);
    EXPECT_FALSE(capture.recordRawFrames());
    EXPECT_EQ(capture.recorder(), nullptr);
    EXPECT_EQ(record.count(), 0);
    EXPECT_EQ(log.withMessage("raw frame recording needs a build with developer tools").size(), 1u);
    // Fetched before the device is removed, as captureDevice() is null afterwards. The guarded
    // pointer turns null once the thread object is deleted.
    const QPointer<QThread> thread = capture.captureDevice()->thread();
    capture.setDevice(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 5000));
#else
    capture.setRecordRawFrames(true);
    ASSERT_TRUE(capture.recordRawFrames());
    ASSERT_NE(capture.recorder(), nullptr);
    QSignalSpy recorded(capture.recorder(), &CaptureRecorder::frameRecorded);
    handlers[0]->deliver(plainFrame({ 64, 48 }));
    // Saving takes place outside this call, so the signal is waited for before the file is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.count() == 1; }, 5000));
    const QString path = recorded.at(0).at(0).toString();
    EXPECT_TRUE(path.startsWith(utils::recordDir())) << path.toStdString();
    // The files of a recording are numbered from zero with six digits.
    EXPECT_TRUE(path.endsWith("/000000.png")) << path.toStdString();
    EXPECT_EQ(QImage(path).size(), QSize(64, 48));
    // Removes the folder of this recording with everything in it, so that runs do not pile up
    // files.
    QDir(QFileInfo(path).path()).removeRecursively();

    QSignalSpy buffer(&capture, &VideoCapture::framesInRecordBufferChanged);
    const QPointer<QThread> thread = capture.captureDevice()->thread();
    capture.setDevice(nullptr);
    // Checked without waiting: removing the device ends the recording within setDevice, and the
    // recorder goes with it.
    EXPECT_FALSE(capture.recordRawFrames());
    EXPECT_EQ(capture.recorder(), nullptr);
    // One signal for switching on and one for the end brought about by the device. Nobody called
    // setRecordRawFrames(false), so a bound switch relies on the second one.
    ASSERT_EQ(record.count(), 2);
    EXPECT_FALSE(record.at(1).at(0).toBool());
    ASSERT_GE(buffer.count(), 1);
    // The last value announced must be 0, or a display of waiting frames would keep an old number
    // after the recorder is gone.
    EXPECT_EQ(buffer.last().at(0).toInt(), 0);
    // The device goes on its capture thread, which then ends and is deleted
    // here: nothing of it may outlive the program's last test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 5000));
#endif
}
