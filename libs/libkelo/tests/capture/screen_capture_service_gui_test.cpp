// Screens and regions through the desktop's screen-capture service, against a
// fake portal on the test's private session bus and the test's own PipeWire
// (daemon, session manager and a producer of coloured bars): the portal
// conversation and its restore token, the pictures, crops and rate, the
// cancelled and stopped paths, what a stop releases, and the bad answers and
// buffers that must end the share with an error and nothing else.
#include "capture/qt_screen_capture.h"
#include "capture/region_capture_sckit.h"
#include "capture/screen_capture_sckit.h"
#include "capture/screen_capture_service.h"
#include "capture/screen_cast_stream.h"
#include "capture/video_capture.h"
#include "capture/video_device_info.h"
#include "event_waits.h"
#include "fake_screen_cast_portal.h"
#include "log_capture.h"
#include "pipewire_test_session.h"
#include "qt_test_printers.h"
#include "screen_cast_desktop.h"
#include "video/video_data_converter.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

using namespace std::chrono_literals;
using testsupport::waitUntil;

namespace {

// Assigning the result to a variable makes the registration run during static initialisation,
// before the tests start. GoogleTest takes ownership of the environment, so nothing here deletes
// it.
const auto* const desktop = ::testing::AddGlobalTestEnvironment(new screencasttest::Desktop);

// A started stream's first picture may come late on a machine under heavy
// load (PipeWire links the stream through the session manager, another
// process): the devices wait for it as long as the tests wait, except where
// that wait is what a test checks.
constexpr int patientFirstFrameMs = 60000;

// QDir::System lets the listing include sockets, pipes and devices, the kinds of descriptor that
// bus and PipeWire connections hold. The number is meant only for comparison with another reading
// taken the same way.
int openFileDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size()); }

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

// The colour at |point| of a 32-bit frame of the stream's byte order.
QColor pixelAt(QVideoFrame frame, QPoint point)
{
    // The frame is taken by value because mapping needs a non-const object; the copy shares the
    // picture. If mapping fails, the invalid colour returned equals none of the bars, so the
    // caller's comparison fails.
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    // Rows are stepped by bytesPerLine, not width · 4, since a row may carry padding. The casts
    // come first so that the products are computed in the wide type.
    const uchar* pixel = frame.bits(0) + qsizetype(point.y()) * frame.bytesPerLine(0) + qsizetype(point.x()) * 4;
    const bool rgb = frame.pixelFormat() == QVideoFrameFormat::Format_RGBX8888;
    // Red is byte 0 in RGBX and byte 2 in BGRX; green is byte 1 in both, and the fourth byte is
    // ignored.
    const QColor colour(rgb ? pixel[0] : pixel[2], pixel[1], rgb ? pixel[2] : pixel[0]);
    frame.unmap();
    return colour;
}

// The published YUV frame as an image.
QImage imageOf(const QVideoFrame& frame) { return VideoDataConverter(frame, {}).toImage(); }

// Compares channel by channel, for pictures that went through YUV and back, where rounding keeps
// the colours from matching exactly.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Gives a test its own fake portal and, on request, a producer. The devices begin sharing without
// a start call, so a test sets up the producer and the portal's answers first, then builds the
// device and waits for a status. Members are destroyed in reverse order, after the test's local
// devices are gone: the producer first, then the portal.
class ScreenCaptureServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The token is kept outside the device objects, so one left by an earlier test would
        // otherwise turn up in the next test's request.
        ScreenCaptureSCKitBase::storeRestoreToken(QString());
        // The stream is announced with the real screen's size so that the device can match it to
        // the screen it was asked for.
        portal->change([](FakeScreenCastPortal::State& state) { state.streamSize = screenSize(); });
        ASSERT_TRUE(portal.registerOnBus());
        LogCapture::instance().clear();
    }

    // A producer of the screen's size (or |options|) whose node the portal hands out.
    void startProducer(pipewiretest::Producer::Options options = {})
    {
        // An invalid size such as QSize() and the size 800×600 both mean "use the screen's size",
        // which lets callers set only the format, rate or fault.
        if (!options.size.isValid() || options.size == QSize(800, 600))
            options.size = screenSize();
        // In tests that loop over rows, this assignment also destroys the producer of the previous
        // row.
        producer = std::make_unique<pipewiretest::Producer>(options);
        QString error;
        ASSERT_TRUE(producer->start(&error)) << error.toStdString();
        // The node id is read only after a successful start and must reach the portal before a
        // device asks for its stream.
        portal->change([node = producer->nodeId()](FakeScreenCastPortal::State& state) { state.nodeId = node; });
    }

    // The waits end as soon as their condition holds; their limits are for
    // a machine under heavy load (PipeWire's linking goes through the session
    // manager, another process).
    static bool waitForStatus(CaptureDeviceBase& device, CaptureDeviceBase::Status status)
    {
        return waitUntil([&] { return device.status() == status; }, 60s);
    }

    static QVideoFrame nextFrame(CaptureDeviceBase& device)
    {
        // The spy starts here, so frames published before the call do not count. If several
        // arrive, the newest is returned; after a timeout the frame is invalid, which callers have
        // to check.
        QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
        if (!waitUntil([&] { return !frames.isEmpty(); }, 60s))
            return {};
        return frames.takeLast().at(0).value<QVideoFrame>();
    }

    FakePortalThread portal;
    std::unique_ptr<pipewiretest::Producer> producer;
};

TEST_F(ScreenCaptureServiceTest, SharesTheScreenThroughThePortal)
{
    startProducer();
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    // Connected before the first wait, so an error raised while the share is being set up is
    // counted too.
    QSignalSpy errors(&device, &CaptureDeviceBase::error);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    const QVideoFrame published = nextFrame(device);
    ASSERT_TRUE(published.isValid());
    EXPECT_EQ(published.size(), screenSize());

    // The picture kept is the stream's own bytes; the published one its YUV copy.
    const QVideoFrame latest = device.latestFrame();
    ASSERT_EQ(latest.pixelFormat(), QVideoFrameFormat::Format_BGRX8888);
    const QImage image = imageOf(published);
    const int width = screenSize().width();
    for (int bar = 0; bar < 8; ++bar) {
        // The middle of a bar keeps clear of its edges, where chroma shared between neighbouring
        // pixels would mix two colours. On a screen 1920 wide the bars are 240 wide, and bar 3 is
        // read at 720 + 120 = 840.
        const QPoint centre(width * bar / 8 + width / 16, screenSize().height() / 2);
        // The kept frame has to match exactly because it was not converted; the published one gets
        // a tolerance of 24 for its trip through YUV.
        EXPECT_EQ(pixelAt(latest, centre), pipewiretest::barColours().at(bar)) << "bar " << bar;
        EXPECT_TRUE(near(image.pixelColor(centre), pipewiretest::barColours().at(bar), 24)) << "bar " << bar;
    }

    const QList<QVariantMap> asked = portal->state().selectOptions;
    // One share must ask for its sources exactly once.
    ASSERT_EQ(asked.size(), 1);
    const QVariantMap options = asked.constFirst();
    // In the portal's terms, type 1 is a monitor, and persist mode 2 keeps the permission until it
    // is revoked, which is what makes a restore token worth storing.
    EXPECT_EQ(options.value("types").toUInt(), 1u);
    EXPECT_EQ(options.value("multiple").toBool(), false);
    EXPECT_EQ(options.value("persist_mode").toUInt(), 2u);
    EXPECT_EQ(options.value("cursor_mode").toUInt(), 1u); // hidden: no pointer asked for
    // SetUp() cleared the stored token, and without one the option must be left out rather than
    // sent empty.
    EXPECT_FALSE(options.contains("restore_token"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScreenCaptureServiceTest, CropsTheFrameBorderAndRegions)
{
    startProducer();
    const QSize size = screenSize();
    struct Row {
        const char* name;
        // A factory rather than a finished device, because building one already begins its share;
        // this way the rows run one after another.
        std::function<std::unique_ptr<ScreenCaptureSCKit>()> make;
        QRect expected; // in the screen's pixels
    };
    // The odd region keeps its odd corner and only loses a column and a row. The last region
    // starts 100 pixels before the right edge, so 100 of its 300 columns remain.
    const std::vector<Row> rows {
        { "frame border", [] { return std::make_unique<ScreenCaptureSCKit>(0, false, false, 2); },
            QRect(2, 2, size.width() - 4, size.height() - 4) },
        { "region", [] { return std::make_unique<RegionCaptureSCKit>(false, false, QRect(150, 100, 300, 200)); },
            QRect(150, 100, 300, 200) },
        { "odd region", [] { return std::make_unique<RegionCaptureSCKit>(false, false, QRect(151, 101, 301, 201)); },
            QRect(151, 101, 300, 200) },
        { "region past the screen",
            [size] {
                return std::make_unique<RegionCaptureSCKit>(
                    false, false, QRect(size.width() - 100, 50, 300, 100));
            },
            QRect(size.width() - 100, 50, 100, 100) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScreenCaptureSCKit> device = row.make();
        ASSERT_TRUE(waitForStatus(*device, CaptureDeviceBase::Capturing));
        const QVideoFrame published = nextFrame(*device);
        EXPECT_EQ(published.size(), row.expected.size());
        const QVideoFrame latest = device->latestFrame();
        ASSERT_EQ(latest.size(), row.expected.size());
        // The first, middle and last columns together show a crop that is shifted, stretched or
        // too wide. barAt() takes a column of the whole screen, hence the crop's x is added.
        for (int x : { 0, row.expected.width() / 2, row.expected.width() - 1 }) {
            EXPECT_EQ(pixelAt(latest, QPoint(x, 0)), pipewiretest::barAt(row.expected.x() + x, size.width()))
                << "column " << x;
        }
    }
}

TEST_F(ScreenCaptureServiceTest, ARegionFollowsItsMoves)
{
    startProducer();
    const int width = screenSize().width();
    RegionCaptureSCKit device(false, false, QRect(0, 0, 100, 100));
    device.setFirstFrameTimeout(patientFirstFrameMs);
    QSignalSpy locals(&device, &RegionCaptureSCKit::localCaptureRegionChanged);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    ASSERT_TRUE(nextFrame(device).isValid());
    EXPECT_EQ(pixelAt(device.latestFrame(), QPoint(10, 10)), pipewiretest::barAt(10, width));

    // The new region lies near the right edge, and its size differs from the first one's 100×100,
    // so the size of a frame tells which crop produced it.
    const QRect moved(width - 120, 20, 80, 60);
    device.setGlobalCaptureRegion(moved);
    ASSERT_EQ(locals.size(), 1);
    // The only screen involved starts at the origin, so the local rectangle equals the global one.
    EXPECT_EQ(locals.at(0).at(0).toRect(), moved);
    // Frames cut with the old region may still be the latest for a moment after the move, so the
    // colour is read only once the size has changed.
    ASSERT_TRUE(waitUntil([&] { return device.latestFrame().size() == moved.size(); }, 60s));
    EXPECT_EQ(pixelAt(device.latestFrame(), QPoint(10, 10)), pipewiretest::barAt(moved.x() + 10, width));

    // The same region again changes nothing; an invalid one is refused.
    device.setGlobalCaptureRegion(moved);
    device.setGlobalCaptureRegion(QRect(QPoint(50, 50), QPoint(10, 10)));
    // Neither call above may signal: the count is still the one from the real move, and the region
    // stays the last valid one.
    EXPECT_EQ(locals.size(), 1);
    EXPECT_EQ(device.globalCaptureRegion(), moved);
    EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "invalid value received"));
}

TEST_F(ScreenCaptureServiceTest, TheRateFollowsTheSetting)
{
    startProducer({ QSize(), SPA_VIDEO_FORMAT_BGRx, 60 });
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    // The rate is set before the event loop runs for this device, so it applies from the start of
    // the stream.
    device.setFps(5);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    // Counting starts once the device is capturing, so the time spent on setting up the share does
    // not lower the result.
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    QTest::qWait(2000);
    // Five a second while the producer sends sixty: never more than the rate asks.
    EXPECT_LE(frames.size(), 12);
    EXPECT_GE(frames.size(), 3);
}

TEST_F(ScreenCaptureServiceTest, StoppingReleasesTheSessionAndTheStream)
{
    startProducer();
    // Read after the producer has started, so that the producer's own descriptors are part of both
    // readings and only the device's share makes a difference.
    const int before = openFileDescriptors();
    {
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
        ASSERT_TRUE(nextFrame(device).isValid());
        // The producer must have been seen streaming first; otherwise its being unlinked later
        // would say nothing about the stop.
        ASSERT_TRUE(waitUntil([&] { return producer->isStreaming(); }, 60s));
        // Shows that the count does notice an open share. Without this, the equality at the end
        // could hold without anything having been released.
        EXPECT_GT(openFileDescriptors(), before);
    }
    // Leaving the block destroyed the device, which is the stop under test. The portal and
    // PipeWire learn of it with a delay, so the three results are waited for.
    EXPECT_TRUE(waitUntil([&] { return portal->everySessionClosedByClient(); }, 60s));
    EXPECT_TRUE(waitUntil([&] { return producer->wasUnlinked(); }, 60s));
    EXPECT_TRUE(waitUntil([&] { return openFileDescriptors() == before; }, 60s))
        << openFileDescriptors() << " open, " << before << " before";
}

TEST_F(ScreenCaptureServiceTest, KeepsTheRestoreToken)
{
    startProducer();
    portal->change([](FakeScreenCastPortal::State& state) { state.returnedToken = QStringLiteral("first-token"); });
    {
        // The block ends the first share before the second begins, so the two requests come in a
        // known order and the second device has to get the token from the store.
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    }
    EXPECT_EQ(ScreenCaptureSCKitBase::storedRestoreToken(), QStringLiteral("first-token"));
    portal->change([](FakeScreenCastPortal::State& state) { state.returnedToken = QStringLiteral("second-token"); });
    {
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    }
    const QList<QVariantMap> asked = portal->state().selectOptions;
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked.at(0).contains("restore_token"));
    // The second request carries the token the first share returned, and the answer to it then
    // replaces that token: a stored token serves for one request, so the newest has to be kept.
    EXPECT_EQ(asked.at(1).value("restore_token").toString(), QStringLiteral("first-token"));
    EXPECT_EQ(ScreenCaptureSCKitBase::storedRestoreToken(), QStringLiteral("second-token"));
}

TEST_F(ScreenCaptureServiceTest, ThePointerIsEmbeddedWhenAskedFor)
{
    startProducer();
    // The second argument asks for the pointer. With false, as in the first test, the cursor mode
    // is 1 (hidden); here it must be 2, the pointer drawn into the picture.
    ScreenCaptureSCKit device(0, true, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    const QList<QVariantMap> asked = portal->state().selectOptions;
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.constFirst().value("cursor_mode").toUInt(), 2u);
}

TEST_F(ScreenCaptureServiceTest, ADeclinedDialogStopsWithoutError)
{
    startProducer();
    // Response 1 is the portal's code for a user who cancelled. It has to be told apart from code
    // 2, which BadPortalAnswersEndTheShare expects as a Permission error.
    portal->change([](FakeScreenCastPortal::State& state) { state.startResponse = 1; });
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    QSignalSpy errors(&device, &CaptureDeviceBase::error);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Stopped));
    // An error could still be queued when the status turns to Stopped; delivering the pending
    // events first makes the empty spy meaningful.
    testsupport::drainEvents();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(LogCapture::instance().contains(
        flog::INFO, "The user declined the share in the desktop's dialog. Closing capture."));
    // The conversation ended at its start step, so the PipeWire remote was not asked for. The
    // session already existed by then and still has to be closed by the client.
    EXPECT_EQ(portal->state().remotesOpened, 0);
    EXPECT_TRUE(waitUntil([&] { return portal->everySessionClosedByClient(); }, 60s));
}

TEST_F(ScreenCaptureServiceTest, TheDesktopEndingTheSessionStopsWithoutError)
{
    startProducer();
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    QSignalSpy errors(&device, &CaptureDeviceBase::error);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    // The portal's side ends the session here, as a desktop's own "stop sharing" button would,
    // while the device is in the middle of capturing.
    portal->closeNewestSession();
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Stopped));
    // Losing the stream along with the session must not count as a failure. Waiting twice the
    // grace period gives an error held back that long the time to show up.
    QTest::qWait(CaptureStreamDelegate::endedGraceMs * 2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(LogCapture::instance().contains(
        flog::INFO, "The user probably stopped sharing via the OS UI. Closing capture."));
    EXPECT_FALSE(device.hasStream());
}

// Answers that cannot be read, or refusals: the share ends with an error.
TEST_F(ScreenCaptureServiceTest, BadPortalAnswersEndTheShare)
{
    startProducer();
    QVariantMap wrongStreams;
    // A string where a list of streams belongs, the same case that parseStreams() refuses on its
    // own.
    wrongStreams.insert("streams", QStringLiteral("monitor"));
    QVariantMap noHandle;
    // A number where the handle should be text.
    noHandle.insert("session_handle", 7);
    // The answer replaces what the portal would send at that step: normally a response code
    // followed by a map of results.
    struct Row {
        const char* name;
        FakeScreenCastPortal::Step step;
        QList<QVariant> answer;
        CaptureDeviceBase::ErrorType error;
    };
    // Code 0 reports success, so in the first three rows the fault lies in the results alone. The
    // fourth has neither a code nor a map. Only the last is a proper refusal, with code 2, and it
    // alone maps to Permission.
    const std::vector<Row> rows {
        { "streams of the wrong type", FakeScreenCastPortal::StartStep, { quint32(0), wrongStreams },
            CaptureDeviceBase::CapturingFailed },
        { "no streams", FakeScreenCastPortal::StartStep, { quint32(0), QVariantMap() },
            CaptureDeviceBase::CapturingFailed },
        { "a session handle of the wrong type", FakeScreenCastPortal::CreateSessionStep, { quint32(0), noHandle },
            CaptureDeviceBase::CapturingFailed },
        { "an answer of the wrong signature", FakeScreenCastPortal::SelectSourcesStep, { QStringLiteral("yes") },
            CaptureDeviceBase::CapturingFailed },
        { "a refusal", FakeScreenCastPortal::StartStep, { quint32(2), QVariantMap() }, CaptureDeviceBase::Permission },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::instance().clear();
        portal->change([&](FakeScreenCastPortal::State& state) {
            // Without this, the replacement from an earlier row would stay in force, and a broken
            // CreateSession answer would end the following rows before they reached their own
            // step.
            state.replacedAnswers.clear();
            state.replacedAnswers.insert(row.step, row.answer);
        });
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        QSignalSpy errors(&device, &CaptureDeviceBase::error);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Stopped));
        testsupport::drainEvents();
        // Exactly one error: a failed share must not be reported a second time while it is being
        // torn down.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), row.error);
        EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "getShareableContent failed"));
        EXPECT_FALSE(device.latestFrame().isValid());
    }
    // Checked after the loop because the same portal serves all the rows: not one of these answers
    // may lead as far as opening the PipeWire remote.
    EXPECT_EQ(portal->state().remotesOpened, 0);
}

// Streams that break their word: the share ends with the stream's error.
TEST_F(ScreenCaptureServiceTest, BadStreamsEndTheShare)
{
    struct Row {
        const char* name;
        pipewiretest::Producer::Fault fault;
    };
    for (const Row& row : { Row { "buffers shorter than stride × height", pipewiretest::Producer::Fault::ShortBuffer },
             Row { "a stream that never delivers", pipewiretest::Producer::Fault::Silent } }) {
        SCOPED_TRACE(row.name);
        LogCapture::instance().clear();
        // Starts a new producer with the row's fault and gives the portal its node id, so the
        // device built next connects to this one.
        startProducer({ QSize(), SPA_VIDEO_FORMAT_BGRx, 30, row.fault });
        ScreenCaptureSCKit device(0, false, false, 0);
        // Here the wait is part of what is tested: the silent stream sends nothing that could be
        // refused, so it ends when this limit of 1.5 seconds runs out.
        device.setFirstFrameTimeout(1500);
        QSignalSpy errors(&device, &CaptureDeviceBase::error);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Stopped));
        testsupport::drainEvents();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
        EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "stream stopped with error"));
        EXPECT_FALSE(device.latestFrame().isValid());
    }
}

TEST_F(ScreenCaptureServiceTest, OtherPixelFormatsOfTheOffer)
{
    startProducer({ QSize(), SPA_VIDEO_FORMAT_RGBx, 30 });
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    const QVideoFrame latest = device.latestFrame();
    // The stream's byte order is kept, not converted to BGRX, and pixelAt() reads the channels
    // accordingly.
    ASSERT_EQ(latest.pixelFormat(), QVideoFrameFormat::Format_RGBX8888);
    // Bar 5 begins at five eighths of the width, and 10 more pixels keep clear of its edge: on a
    // screen 1920 wide, column 1210 lies within 1200 to 1439. The match is exact, so swapped red
    // and blue would show wherever the two differ.
    EXPECT_EQ(pixelAt(latest, QPoint(screenSize().width() * 5 / 8 + 10, 10)), pipewiretest::barColours().at(5));
}

// What the stream negotiates or hands over, fed to the delegate directly.
TEST_F(ScreenCaptureServiceTest, TheDelegateRefusesWhatItDidNotAskFor)
{
    struct Row {
        const char* name;
        uint32_t format;
        QSize size;
        uint32_t bufferBytes; // 0: none handed over
        int32_t stride;
    };
    // The first two rows are refused at the format, before there is a buffer. The other two
    // negotiate a good 64×32 format, whose rows take 256 bytes and whose picture takes 8192: one
    // buffer holds only 31 rows (7936 bytes), the other announces a stride of 128.
    const std::vector<Row> rows {
        { "a pixel format not offered", SPA_VIDEO_FORMAT_RGBA, QSize(64, 32), 0, 0 },
        { "a size past the limit", SPA_VIDEO_FORMAT_BGRx, QSize(9000, 32), 0, 0 },
        { "a buffer shorter than its rows", SPA_VIDEO_FORMAT_BGRx, QSize(64, 32), 64 * 4 * 31, 64 * 4 },
        { "a stride shorter than a row", SPA_VIDEO_FORMAT_BGRx, QSize(64, 32), 64 * 4 * 32, 64 * 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::instance().clear();
        portal.unregister(); // the device's own conversation fails quietly aside
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        device.setFps(1);
        QSignalSpy errors(&device, &CaptureDeviceBase::error);
        // Declared after the device it points to, so it is destroyed first.
        CaptureStreamDelegate delegate(&device);

        // The built pod lies inside this array, so the array has to live at least until
        // onParamChanged() has read it.
        uint8_t podBuffer[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(podBuffer, sizeof(podBuffer));
        spa_video_info_raw info {};
        info.format = spa_video_format(row.format);
        info.size = { uint32_t(row.size.width()), uint32_t(row.size.height()) };
        const spa_pod* format = spa_format_video_raw_build(&builder, SPA_PARAM_Format, &info);
        // The format goes first because the buffer's length and stride can be judged only against
        // the negotiated size.
        delegate.onParamChanged(SPA_PARAM_Format, format);

        // Exactly the bytes announced, so that a read past them is seen.
        std::vector<uint8_t> bytes(std::max<uint32_t>(row.bufferBytes, 1), 0x40);
        spa_chunk chunk {};
        // The chunk's size and the block's maxsize below give the same number, so a buffer that is
        // too short looks short by either.
        chunk.size = row.bufferBytes;
        chunk.stride = row.stride;
        spa_data data {};
        data.type = SPA_DATA_MemPtr;
        data.maxsize = row.bufferBytes;
        data.data = bytes.data();
        data.chunk = &chunk;
        spa_buffer buffer {};
        buffer.n_datas = 1;
        buffer.datas = &data;
        // Rows with 0 bytes hand over no buffer, so the error awaited below must come from the
        // format alone.
        if (row.bufferBytes > 0)
            delegate.processScreenFrameBuffer(&buffer);

        ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 60s));
        EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "stream stopped with error"));
        EXPECT_FALSE(device.latestFrame().isValid());
        // Puts the portal back on the bus, so the next row can take it away again.
        ASSERT_TRUE(portal.registerOnBus());
    }
}

TEST_F(ScreenCaptureServiceTest, AvailableOnlyOnWaylandWithThePortal)
{
    // The starting point: a Wayland session with the portal on the bus. The steps below change one
    // condition at a time, so a changed answer points to its cause.
    EXPECT_TRUE(screenCaptureServiceAvailable());
    // Version 0 counts as no usable interface, and version 1 is already enough.
    portal->change([](FakeScreenCastPortal::State& state) { state.interfaceVersion = 0; });
    EXPECT_FALSE(screenCaptureServiceAvailable());
    portal->change([](FakeScreenCastPortal::State& state) { state.interfaceVersion = 1; });
    EXPECT_TRUE(screenCaptureServiceAvailable());
    portal.unregister();
    EXPECT_FALSE(screenCaptureServiceAvailable());
    // With the portal back, the remaining answers depend on the environment variables alone.
    ASSERT_TRUE(portal.registerOnBus());

    qputenv("XDG_SESSION_TYPE", "x11");
    EXPECT_FALSE(screenCaptureServiceAvailable());
    // With no session type set, WAYLAND_DISPLAY decides: true while it has a value, false once it
    // is gone as well.
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    EXPECT_TRUE(screenCaptureServiceAvailable());
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(screenCaptureServiceAvailable());
    // The environment belongs to the whole process, so the Wayland session type is put back for
    // the tests that run after this one.
    qputenv("XDG_SESSION_TYPE", "wayland");
}

// The capture element takes the service on Wayland, the X server elsewhere,
// and runs the service device on its own thread.
TEST_F(ScreenCaptureServiceTest, TheCaptureElementTakesTheServiceOnWayland)
{
    startProducer();
    VideoDeviceInfo::Data data;
    // One Data object describes both devices: it is filled in for the screen, then its type and
    // unique name are changed for the region.
    data.type = VideoDeviceInfo::Screen;
    data.index = 0;
    data.name = QStringLiteral("screen");
    data.uniqueName = QStringLiteral("#1 - screen");
    VideoDeviceInfo screen(data, nullptr);
    data.type = VideoDeviceInfo::Region;
    data.uniqueName = QStringLiteral("region");
    VideoDeviceInfo region(data, nullptr);

    {
        VideoCapture capture;
        // The region is given before the device is chosen, so the first valid frame can be
        // expected to have its size of 200×120.
        capture.setCaptureRegion(QRect(100, 100, 200, 120));
        capture.setDevice(&region);
        // Asked right after setDevice(), so the kind of device must be settled by then, before a
        // picture has arrived.
        EXPECT_NE(qobject_cast<RegionCaptureSCKit*>(capture.captureDevice()), nullptr);
        ASSERT_TRUE(waitUntil([&] { return capture.videoFrame().isValid(); }, 60s));
        EXPECT_EQ(capture.videoFrame().size(), QSize(200, 120));
        EXPECT_EQ(capture.status(), CaptureDeviceBase::Capturing);
        // Drops the device while the capture object still exists; the wait after the block then
        // checks that the portal session was closed too.
        capture.setDevice(nullptr);
    }
    EXPECT_TRUE(waitUntil([&] { return portal->everySessionClosedByClient(); }, 60s));

    qputenv("XDG_SESSION_TYPE", "x11");
    {
        VideoCapture capture;
        capture.setDevice(&screen);
        // Only the choice of class is checked under X11; no picture is awaited.
        EXPECT_NE(qobject_cast<QtScreenCapture*>(capture.captureDevice()), nullptr);
    }
    // Restores the session type that the other tests in this process depend on.
    qputenv("XDG_SESSION_TYPE", "wayland");
}

} // namespace

#include "moc_fake_screen_cast_portal.cpp"
