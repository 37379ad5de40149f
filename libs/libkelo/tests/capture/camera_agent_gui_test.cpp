// Camera access: one agent and one handler per camera shared by its captures,
// the merged resolution, blur and filter wishes, the registry's singleton and
// shutdown rules, and the camera capture's own checks and frame conversion.
#include "capture/camera_access_manager.h"
#include "capture/camera_agent.h"
#include "capture/camera_capture.h"
#include "fake_camera_handler.h"
#include "log_capture.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The unique name is the key the tests vary: captures given the same id share one agent and
// handler, another id gets its own, and an empty id makes a record that CameraCapture refuses. The
// default lets capture() and agent() meet at the same camera without naming it.
VideoDeviceInfo::Data cameraDevice(const QString& id = QStringLiteral("/dev/video-test"))
{
    VideoDeviceInfo::Data data;
    data.type = VideoDeviceInfo::Camera;
    data.name = QStringLiteral("Test camera");
    data.uniqueName = id;
    return data;
}

// Only the radius differs between two results, so a test can tell from the radius alone whose wish
// the agent picked.
BackgroundBlurSettingsInfo blur(double radius)
{
    BackgroundBlurSettingsInfo info;
    info.enabled = true;
    info.radius = radius;
    info.cutoutSizeFactor = 75;
    return info;
}

// Mapping gives the memory to write to, and the frame is unmapped again before it is handed on.
// The first two planes are filled, which covers the formats used here: BGRX8888 and Y16 have one
// plane, NV12 has two.
QVideoFrame grey(QSize size, QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_BGRX8888)
{
    QVideoFrame frame(QVideoFrameFormat(size, format));
    frame.map(QVideoFrame::WriteOnly);
    std::memset(frame.bits(0), 128, size_t(frame.mappedBytes(0)));
    // In NV12 the second plane holds the interleaved chroma, where 128 is neutral; left unfilled,
    // its content would be undefined.
    if (frame.planeCount() > 1)
        std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

// The manager, handlers and shutdown used by the tests come from FakeCameraRegistry. GoogleTest
// builds a new fixture for each test, so agents and handler counts do not carry over from one to
// the next.
struct Fixture : ::testing::Test, FakeCameraRegistry {
    std::unique_ptr<CameraCapture> capture(QSize preferred, const QString& id = QStringLiteral("/dev/video-test"))
    {
        return std::make_unique<CameraCapture>(cameraDevice(id), preferred);
    }
    CameraAgent* agent() { return manager.getCameraAgent(cameraDevice()); }
    // A handler let go of asks its own thread (here this one) for its deletion.
    static void deleteLaterRuns()
    {
        // The queued calls run first because one of them may itself post the deletion; the second
        // line then delivers it. Deferred deletions are asked for by type since a plain
        // processEvents() does not deliver them reliably outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(Fixture, ResolutionsOfTheCapturesOnOneCamera)
{
    auto small = capture({ 640, 360 });
    ASSERT_EQ(handlers.size(), 1u);
    // Set up after the first capture, so its 640 × 360 is not counted: the two signals expected
    // below are the rise to 1280 × 720 and the fall back.
    QSignalSpy preferred(agent(), &CameraAgent::preferredResolutionChanged);
    auto large = capture({ 1280, 720 });
    EXPECT_EQ(handlers.size(), 1u);
    EXPECT_EQ(agent()->currentPreferredResolution(), QSize(1280, 720));
    EXPECT_EQ(handlers[0]->preferredResolution(), QSize(1280, 720));

    large.reset();
    ASSERT_EQ(preferred.count(), 2);
    EXPECT_EQ(preferred.at(1).at(0).toSize(), QSize(640, 360));
    EXPECT_EQ(handlers[0]->preferredResolution(), QSize(640, 360));

    // The last capture goes: the handler is scheduled for deletion.
    small.reset();
    // The agent outlives its last capture. QSize(-1, -1), the value of a default-made QSize,
    // stands for no wish at all, and the handler is already let go before its object is deleted.
    EXPECT_EQ(agent()->currentPreferredResolution(), QSize(-1, -1));
    EXPECT_EQ(agent()->cameraHandler(), nullptr);
    deleteLaterRuns();
    EXPECT_TRUE(handlers[0].isNull());

    // A new capture makes a new handler.
    auto again = capture({ 640, 480 });
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(agent()->cameraHandler(), handlers[1].data());
    // Still one: the agent of this unique name was reused, only its handler is new.
    EXPECT_EQ(manager.agentCount(), 1);
}

TEST_F(Fixture, ASizeChangeAddsBeforeItRemoves)
{
    auto only = capture({ 640, 360 });
    QSignalSpy preferred(agent(), &CameraAgent::preferredResolutionChanged);
    // Were the old size removed first, the list would be empty for a moment: the spy would also
    // see QSize(-1, -1), and the only handler would be let go, closing the camera for a mere
    // change of size.
    only->setPreferredResolution({ 1280, 720 });
    ASSERT_EQ(preferred.count(), 1);
    EXPECT_EQ(preferred.at(0).at(0).toSize(), QSize(1280, 720));
    EXPECT_EQ(agent()->cameraHandler(), handlers[0].data());
    // Runs any deletion that was scheduled, so that the pointer check below proves there was none.
    deleteLaterRuns();
    EXPECT_FALSE(handlers[0].isNull());
}

TEST_F(Fixture, SizesOfEqualPixelCountShareOneEntry)
{
    auto landscape = capture({ 1280, 720 });
    QSignalSpy preferred(agent(), &CameraAgent::preferredResolutionChanged);
    // Both sizes have 921600 pixels, so the portrait one joins the landscape entry and nothing is
    // signalled.
    auto portrait = capture({ 720, 1280 });
    EXPECT_EQ(agent()->currentPreferredResolution(), QSize(1280, 720));
    landscape.reset();
    // The entry keeps the size that made it: 1280 × 720 is still reported although only the 720 ×
    // 1280 capture is left.
    EXPECT_EQ(agent()->currentPreferredResolution(), QSize(1280, 720));
    EXPECT_EQ(preferred.count(), 0);
    portrait.reset();
    ASSERT_EQ(preferred.count(), 1);
    EXPECT_EQ(preferred.at(0).at(0).toSize(), QSize(-1, -1));
    // Sizes without width or height are not counted.
    agent()->removePreferredResolution({ 0, 720 });
    EXPECT_EQ(preferred.count(), 1);
}

TEST_F(Fixture, TheLargestBlurRadiusWins)
{
    auto a = capture({ 640, 360 });
    auto b = capture({ 640, 360 });
    QSignalSpy best(agent(), &CameraAgent::bestBackgroundBlurSettingsInfoChanged);
    a->setBackgroundBlurSettings(blur(10));
    b->setBackgroundBlurSettings(blur(20));
    EXPECT_EQ(agent()->bestBlurSettings().radius, 20);
    ASSERT_NE(handlers[0]->blurProcessor(), nullptr);
    EXPECT_EQ(handlers[0]->blurSettingsInfo().radius, 20);

    // The radius stays 20 while enabled turns false, so a choice by radius alone, ignoring the
    // switch, would fail here.
    BackgroundBlurSettingsInfo off = blur(20);
    off.enabled = false;
    b->setBackgroundBlurSettings(off);
    EXPECT_EQ(agent()->bestBlurSettings().radius, 10);
    // Destroying a capture withdraws its wish without a call to switch it off. As b is already
    // disabled, no wish is left and the processor goes too.
    a.reset();
    EXPECT_EQ(handlers[0]->blurProcessor(), nullptr);

    // One signal for each change of the winner: a asks for 10, b raises it to 20, b's disabling
    // brings back 10, and a's end leaves the default settings.
    ASSERT_EQ(best.count(), 4);
    EXPECT_EQ(best.at(0).at(0).value<BackgroundBlurSettingsInfo>().radius, 10);
    EXPECT_EQ(best.at(1).at(0).value<BackgroundBlurSettingsInfo>().radius, 20);
    EXPECT_EQ(best.at(2).at(0).value<BackgroundBlurSettingsInfo>().radius, 10);
    EXPECT_EQ(best.at(3).at(0).value<BackgroundBlurSettingsInfo>(), BackgroundBlurSettingsInfo());
    // Disabling again changes nothing.
    b->setBackgroundBlurSettings(BackgroundBlurSettingsInfo());
    EXPECT_EQ(best.count(), 4);
}

TEST_F(Fixture, FilterRequestsAreCounted)
{
    auto a = capture({ 640, 360 });
    auto b = capture({ 640, 360 });
    QSignalSpy requests(agent(), &CameraAgent::mlBlurRequestsChanged);
    a->setMlBackgroundFilterRequired(true);
    b->setMlBackgroundFilterRequired(true);
    EXPECT_TRUE(handlers[0]->mlFilterRequired());
    // Neither capture takes its request back itself; the destructor has to, or the count would
    // stay at 2.
    a.reset();
    b.reset();
    const int expected[] = { 1, 2, 1, 0 };
    ASSERT_EQ(requests.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests.at(i).at(0).toInt(), expected[i]);
}

TEST_F(Fixture, StreamInfoReachesEveryCapture)
{
    auto a = capture({ 640, 360 });
    CameraStreamInfo info;
    info.resolution = QSize(1280, 720);
    info.fps = 30;
    info.pixelFormatName = QStringLiteral("NV12");
    info.handlerName = QStringLiteral("CameraHandlerQt");
    QSignalSpy forwarded(a.get(), &CameraCapture::cameraStreamChanged);
    emit handlers[0]->cameraStreamChanged(info);
    // The same info a second time must not be forwarded again, hence the single signal expected
    // below.
    emit handlers[0]->cameraStreamChanged(info);
    EXPECT_EQ(agent()->cameraStreamInfo(), info);
    EXPECT_EQ(forwarded.count(), 1);
    // A later capture starts with the agent's info.
    auto b = capture({ 640, 360 });
    EXPECT_EQ(b->cameraStreamInfo(), info);
}

TEST_F(Fixture, FramesReachTheCapturesAndAreConverted)
{
    auto a = capture({ 640, 360 });
    a->stopCapture(); // the test asks for pictures itself, the capture timer stays out of it
    VideoDataConverter converter;
    EXPECT_FALSE(a->captureFrame(converter)); // nothing delivered yet

    QSignalSpy raw(a.get(), &CaptureDeviceBase::capturedRawFrame);
    // The size changes with each frame, so the converter must follow it. At 66 × 50 the halved
    // chroma planes are 33 × 25, both odd.
    for (const QSize size : { QSize(64, 48), QSize(66, 50), QSize(320, 240) }) {
        handlers[0]->deliver(grey(size, QVideoFrameFormat::Format_NV12));
        // A delivered frame waits in the handler until the event loop runs; without this the
        // capture would have nothing new.
        QCoreApplication::processEvents();
        EXPECT_TRUE(a->captureFrame(converter)) << size.width();
        EXPECT_EQ(converter.size(), size);
    }
    EXPECT_EQ(raw.count(), 3);
    // The same frame again when the camera is slower than the capture.
    EXPECT_TRUE(a->captureFrame(converter));

    // A pixel format the converter refuses: logged, an error, no frame.
    LogCapture log;
    QSignalSpy errors(a.get(), &CaptureDeviceBase::error);
    handlers[0]->deliver(grey({ 64, 48 }, QVideoFrameFormat::Format_Y16));
    QCoreApplication::processEvents();
    EXPECT_FALSE(a->captureFrame(converter));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
    bool logged = false;
    // Other records may be logged too, so one error whose "obj" field contains the name is enough.
    for (const auto& record : log.records())
        logged
            = logged || (record.level == flog::ERRO && record.field("obj").find("CameraCapture") != std::string::npos);
    EXPECT_TRUE(logged) << describe(log.records());

    // Frames after the capture is gone go nowhere.
    a.reset();
    // The handler was let go with its last capture but is not deleted until events run, so it can
    // still be used here. There must be no processEvents() between the reset and this line.
    handlers[0]->deliver(grey({ 64, 48 }));
    QCoreApplication::processEvents();
}

TEST_F(Fixture, RefusedCapturesAndRegistrations)
{
    struct Row {
        const char* name;
        VideoDeviceInfo::Data device;
        QSize preferred;
        const char* message;
    };
    // Keeps the valid unique name, so that the type is the only reason for the refusal.
    VideoDeviceInfo::Data screen = cameraDevice();
    screen.type = VideoDeviceInfo::Screen;
    const Row rows[] = {
        { "no unique name", cameraDevice(QString()), { 640, 480 }, "invalid VideoDeviceInfo" },
        { "not a camera", screen, { 640, 480 }, "invalid VideoDeviceInfo" },
        { "empty resolution", cameraDevice(), { 0, 480 }, "invalid preferredResolution given to CameraCapture" },
        { "invalid resolution", cameraDevice(), { -1, -1 }, "invalid preferredResolution given to CameraCapture" },
    };
    for (const Row& row : rows) {
        try {
            CameraCapture capture(row.device, row.preferred);
            // Reached only if the constructor did not throw. It does not end the test, so the
            // remaining rows are still tried.
            ADD_FAILURE() << row.name;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), row.message) << row.name;
        }
    }
    // The refusals come before registration: not even an agent without a handler is left behind.
    EXPECT_EQ(manager.agentCount(), 0);
    EXPECT_TRUE(handlers.empty());

    // A second registry throws.
    try {
        CameraAccessManager second(shutdown.registry(), nullptr);
        ADD_FAILURE() << "second manager";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "there's already an instance of CameraAccessManager");
    }
    // The failed second construction neither replaced nor cleared the instance.
    EXPECT_EQ(CameraAccessManager::instance(), &manager);
}

TEST_F(Fixture, ACameraThatIsNotPresentFailsTheCapture)
{
    // An empty factory takes the fake away, so the real handler is built and its constructor looks
    // for the camera. The capture's own checks pass, as type, name and size are valid.
    CameraAgent::setHandlerFactoryForTesting({});
    try {
        CameraCapture capture(cameraDevice(QStringLiteral("no-such-camera")), { 640, 480 });
        ADD_FAILURE() << "capture of a missing camera";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "invalid cameraInfo given to CameraHandler");
    }
    // The exception leaves no half-made handler in the agent.
    EXPECT_EQ(manager.getCameraAgent(cameraDevice(QStringLiteral("no-such-camera")))->cameraHandler(), nullptr);
}

TEST_F(Fixture, ShutdownReleasesTheHandlersAndRefusesLaterCaptures)
{
    auto a = capture({ 640, 360 });
    auto other = capture({ 640, 360 }, QStringLiteral("/dev/video-other"));
    ASSERT_EQ(handlers.size(), 2u);
    // Must be listening before shutdown() is called, or a completion signalled during the call
    // would be missed.
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    // The agents are gone when shutdown() returns, although both captures still exist; the
    // handlers' deletion needs the event loop, which the wait below runs.
    EXPECT_EQ(manager.agentCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed.count() == 1; }, 5000));
    EXPECT_TRUE(handlers[0].isNull());
    EXPECT_TRUE(handlers[1].isNull());

    // Registration after the request: no agent, no handler, never a frame.
    auto late = capture({ 640, 360 });
    EXPECT_EQ(manager.agentCount(), 0);
    EXPECT_EQ(handlers.size(), 2u);
    VideoDataConverter converter;
    EXPECT_FALSE(late->captureFrame(converter));
}

// A plain TEST without the fixture, so no manager exists. Device and size are valid, which leaves
// the missing registry as the only cause of the exception.
TEST(CameraAccessManager, RegistrationWithoutARegistryThrows)
{
    try {
        CameraCapture capture(cameraDevice(), { 640, 480 });
        ADD_FAILURE() << "registered without a manager";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "no CameraAccessManager singleton instance found");
    }
}
