// Screens and regions through the real desktop portal: a headless sway with
// one output of the test program's screen size, xdg-desktop-portal with its
// wlroots back end (set to share that output without asking), the test's own
// PipeWire, and a full-screen window of coloured bars on the output. The
// pictures, the crops and the rate the compositor's stream gives, the restore
// token the portal hands out and takes back, and what a stop releases.
#include "capture/region_capture_sckit.h"
#include "capture/screen_capture_sckit.h"
#include "capture/screen_capture_service.h"
#include "capture/screen_cast_portal.h"
#include "event_waits.h"
#include "log_capture.h"
#include "pipewire_test_session.h"
#include "qt_test_printers.h"
#include "wayland_test_desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::waitUntil;

namespace {

// A started stream's first picture may come late on a machine under heavy
// load (the portal, the compositor and PipeWire are processes of their own):
// the devices wait for it as long as the tests wait.
constexpr int patientFirstFrameMs = 60000;

pipewiretest::Daemons* daemons = nullptr;
waylandtest::Desktop* desktop = nullptr;
QString skipReason;

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

class RealDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        skipReason = waylandtest::Desktop::missingPrograms();
        if (!skipReason.isEmpty())
            return;
        daemons = new pipewiretest::Daemons;
        QString error;
        ASSERT_TRUE(daemons->start(&error)) << error.toStdString();
        desktop = new waylandtest::Desktop(screenSize(),
            { QStringLiteral(CORVANE_TEST_BARS_WINDOW), QStringLiteral(CORVANE_TEST_SCREENCOPY_PRELOAD) });
        ASSERT_TRUE(desktop->start(&error)) << error.toStdString();
        // This program stays on the offscreen platform, its screen the
        // output's size and place; the session it says it is in is Wayland.
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("WAYLAND_DISPLAY", desktop->waylandDisplay().toUtf8());
    }
    void TearDown() override
    {
        delete desktop;
        delete daemons;
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new RealDesktop);

int openFileDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size()); }

// The colour at |point| of a 32-bit frame of the stream's byte order.
QColor pixelAt(QVideoFrame frame, QPoint point)
{
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const uchar* pixel = frame.bits(0) + qsizetype(point.y()) * frame.bytesPerLine(0) + qsizetype(point.x()) * 4;
    const bool rgb = frame.pixelFormat() == QVideoFrameFormat::Format_RGBX8888
        || frame.pixelFormat() == QVideoFrameFormat::Format_RGBA8888;
    const QColor colour(rgb ? pixel[0] : pixel[2], pixel[1], rgb ? pixel[2] : pixel[0]);
    frame.unmap();
    return colour;
}

// Where the bars of the picture at |origin| on the output differ from the
// bars window: an empty string when they are all in place.
QString barsDiffer(const QVideoFrame& frame, QPoint origin)
{
    const int width = screenSize().width();
    QStringList wrong;
    for (int x = 0; x < frame.width(); x += std::max(1, frame.width() / 16)) {
        for (int y : { 0, frame.height() / 2, frame.height() - 1 }) {
            const QColor seen = pixelAt(frame, QPoint(x, y));
            const QColor expected = pipewiretest::barAt(origin.x() + x, width);
            if (seen != expected)
                wrong << QStringLiteral("(%1,%2) %3 not %4").arg(x).arg(y).arg(seen.name(), expected.name());
        }
    }
    return wrong.join(QStringLiteral(", "));
}

// The sessions the portal holds open for this connection.
QStringList openSessions()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/session/")
        + bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    QDBusMessage call = QDBusMessage::createMethodCall(ScreenCastPortal::serviceName, path,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage answer = bus.call(call, QDBus::Block, 10000);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    QStringList nodes;
    static const QRegularExpression node(QStringLiteral("<node name=\"([^\"]+)\""));
    for (auto match = node.globalMatch(answer.arguments().constFirst().toString()); match.hasNext();)
        nodes << match.next().captured(1);
    return nodes;
}

class ScreenCastRealPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!skipReason.isEmpty())
            GTEST_SKIP() << skipReason.toStdString();
        ScreenCaptureSCKitBase::storeRestoreToken(QString());
        LogCapture::instance().clear();
    }

    static bool waitForStatus(CaptureDeviceBase& device, CaptureDeviceBase::Status status)
    {
        return waitUntil([&] { return device.status() == status; }, 60s);
    }

    // Waits until the device's picture is |size| and shows the bars as the
    // output shows them at |origin|; the difference seen last when not.
    static QString waitForBars(ScreenCaptureSCKitBase& device, QSize size, QPoint origin)
    {
        QString last = QStringLiteral("no picture");
        waitUntil(
            [&] {
                const QVideoFrame frame = device.latestFrame();
                if (!frame.isValid())
                    return false;
                if (frame.size() != size) {
                    last = QStringLiteral("size %1x%2").arg(frame.width()).arg(frame.height());
                    return false;
                }
                last = barsDiffer(frame, origin);
                return last.isEmpty();
            },
            60s);
        return last;
    }
};

TEST_F(ScreenCastRealPortalTest, TheServiceIsAvailable)
{
    EXPECT_TRUE(screenCaptureServiceAvailable());
    const std::optional<quint32> version = ScreenCastPortal::version(QDBusConnection::sessionBus(), 10000);
    ASSERT_TRUE(version);
    EXPECT_GE(*version, 4u); // restore tokens
    EXPECT_TRUE(ScreenCastPortal::availableCursorModes(QDBusConnection::sessionBus(), 10000)
        & ScreenCastPortal::CursorEmbedded);
}

TEST_F(ScreenCastRealPortalTest, SharesTheOutputAndItsRegions)
{
    const QSize size = screenSize();
    struct Row {
        const char* name;
        std::function<std::unique_ptr<ScreenCaptureSCKit>()> make;
        QRect expected; // on the output
    };
    const std::vector<Row> rows {
        { "screen", [] { return std::make_unique<ScreenCaptureSCKit>(0, false, false, 0); }, QRect(QPoint(), size) },
        { "screen with the pointer", [] { return std::make_unique<ScreenCaptureSCKit>(0, true, false, 0); },
            QRect(QPoint(), size) },
        { "frame border", [] { return std::make_unique<ScreenCaptureSCKit>(0, false, false, 2); },
            QRect(2, 2, size.width() - 4, size.height() - 4) },
        { "region", [] { return std::make_unique<RegionCaptureSCKit>(false, false, QRect(150, 100, 300, 200)); },
            QRect(150, 100, 300, 200) },
        { "region past the output",
            [size] { return std::make_unique<RegionCaptureSCKit>(false, false, QRect(size.width() - 100, 50, 300, 100)); },
            QRect(size.width() - 100, 50, 100, 100) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScreenCaptureSCKit> device = row.make();
        QSignalSpy errors(device.get(), &CaptureDeviceBase::error);
        QSignalSpy published(device.get(), &CaptureDeviceBase::capturedFrame);
        ASSERT_TRUE(waitForStatus(*device, CaptureDeviceBase::Capturing)) << desktop->backendLog().toStdString();
        EXPECT_EQ(waitForBars(*device, row.expected.size(), row.expected.topLeft()), QString());
        ASSERT_TRUE(waitUntil([&] { return !published.isEmpty(); }, 60s));
        EXPECT_EQ(published.last().at(0).value<QVideoFrame>().size(), row.expected.size());
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(ScreenCastRealPortalTest, TheRateFollowsTheSetting)
{
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    device.setFps(5);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    ASSERT_TRUE(waitUntil([&] { return device.latestFrame().isValid(); }, 60s));
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    QTest::qWait(2000);
    EXPECT_LE(frames.size(), 12);
    EXPECT_GE(frames.size(), 3);
}

TEST_F(ScreenCastRealPortalTest, TheRestoreTokenIsAskedForOnceAndTakenBack)
{
    {
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    }
    const QString first = ScreenCaptureSCKitBase::storedRestoreToken();
    ASSERT_FALSE(first.isEmpty()) << "the portal returned no restore token";
    const int restoredBefore = int(desktop->backendLog().count(QStringLiteral("restore data available")));
    {
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
        EXPECT_EQ(waitForBars(device, screenSize(), QPoint()), QString());
    }
    // The portal's back end was handed the choice kept under the token.
    EXPECT_EQ(desktop->backendLog().count(QStringLiteral("restore data available")), restoredBefore + 1);
    EXPECT_FALSE(ScreenCaptureSCKitBase::storedRestoreToken().isEmpty());
}

TEST_F(ScreenCastRealPortalTest, StoppingReleasesTheSessionAndTheStream)
{
    const int before = openFileDescriptors();
    {
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(patientFirstFrameMs);
        ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
        ASSERT_TRUE(waitUntil([&] { return device.latestFrame().isValid(); }, 60s));
        EXPECT_EQ(openSessions().size(), 1);
        EXPECT_GT(openFileDescriptors(), before);
        device.stopCapture();
        EXPECT_TRUE(waitUntil([&] { return openSessions().isEmpty(); }, 60s)) << openSessions().join(u' ').toStdString();
        EXPECT_TRUE(waitUntil([&] { return openFileDescriptors() == before; }, 60s))
            << openFileDescriptors() << " open, " << before << " before";
    }
    // Every cast of the compositor ended with its session.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString log = desktop->backendLog();
            return log.count(QStringLiteral("destroying cast instance")) == log.count(QStringLiteral(" has 1 references"));
        },
        60s));
}

} // namespace

namespace {

// The desktop's capture service going away mid-share (its back end ends, as
// in a crash) takes the stream's producer with it: the share ends with an
// error instead of showing its last picture for ever.
TEST_F(ScreenCastRealPortalTest, TheServiceGoingAwayEndsTheShare)
{
    ScreenCaptureSCKit device(0, false, false, 0);
    device.setFirstFrameTimeout(patientFirstFrameMs);
    QSignalSpy errors(&device, &CaptureDeviceBase::error);
    ASSERT_TRUE(waitForStatus(device, CaptureDeviceBase::Capturing));
    ASSERT_TRUE(waitUntil([&] { return device.latestFrame().isValid(); }, 60s));
    desktop->endBackend();
    const bool stopped = waitUntil([&] { return device.status() != CaptureDeviceBase::Capturing; }, 30s);
    QString error;
    ASSERT_TRUE(desktop->startBackend(&error)) << error.toStdString();
    EXPECT_TRUE(stopped);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
    EXPECT_EQ(LogCapture::instance().count("stream stopped with error"), 1u);

    // The back end started again serves the next share.
    ScreenCaptureSCKit again(0, false, false, 0);
    again.setFirstFrameTimeout(patientFirstFrameMs);
    ASSERT_TRUE(waitForStatus(again, CaptureDeviceBase::Capturing));
    EXPECT_EQ(waitForBars(again, screenSize(), QPoint()), QString());
}

} // namespace
