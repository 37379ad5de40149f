// Screen and region capture against a real X server (Xvfb): the rectangle
// rules, pictures with the test's own coloured windows at the right place,
// regions over two screens of a layout made by the test, the 10 ms rule for
// new sizes, the pointer drawn only over the rectangle (clipped when large),
// and the failures (no picture, no X11 session, a removed screen, servers of
// the test's own without usable shared memory or with a root window too
// large).
#include "capture/qt_region_capture.h"
#include "capture/qt_screen_capture.h"
#include "capture/video_capture.h"
#include "log_capture.h"
#include "own_x_server.h"
#include "utils.h"
#include "x11_test_display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QColor rootColor(20, 40, 160);
const QColor red(230, 20, 20);
const QColor green(20, 220, 40);

const QScreen* firstScreen() { return QGuiApplication::screens().value(0); }

// The layout the tests give devices: areas over parts of the root window.
ScreenLayout layoutOf(std::initializer_list<QRect> rects)
{
    ScreenLayout layout;
    for (const QRect& rect : rects)
        layout.append(makeScreenArea(rect, 1.0, layout.isEmpty() ? firstScreen() : nullptr));
    return layout;
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.connected()) << "no X server";
        ASSERT_FALSE(QGuiApplication::screens().isEmpty());
        x.fillRoot(rootColor);
        x.movePointer(QPoint(1270, 1010));
    }
    X11TestDisplay x;
};

} // namespace

TEST_F(ScreenCaptureTest, CaptureRectangleLeavesTheFrameOutAndRoundsDownToEven)
{
    struct Row {
        QRect screen;
        int frameWidth;
        QRect expected;
    };
    const Row rows[] = {
        { QRect(0, 0, 1921, 1080), 2, QRect(2, 2, 1916, 1076) },
        { QRect(1920, 0, 1921, 1081), 2, QRect(1922, 2, 1916, 1076) },
        { QRect(0, 0, 1280, 1024), 0, QRect(0, 0, 1280, 1024) },
        { QRect(-800, 100, 801, 601), 3, QRect(-797, 103, 794, 594) },
    };
    QtScreenCapture capture(0, false, 0);
    for (const Row& row : rows) {
        QtScreenCapture framed(0, false, row.frameWidth);
        framed.setScreenLayout({ makeScreenArea(row.screen, 1.0, firstScreen()) });
        EXPECT_EQ(framed.captureGeometry(), row.expected) << row.screen.x();
    }
}

TEST_F(ScreenCaptureTest, InvalidScreenIndexThrows)
{
    for (const int index : { -1, int(QGuiApplication::screens().size()), 1000 }) {
        try {
            QtScreenCapture capture(index, false, 0);
            ADD_FAILURE() << "no exception for " << index;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), "invalid screen index");
        }
    }
}

TEST_F(ScreenCaptureTest, AWindowShowsAtItsPlaceInTheScreenPicture)
{
    x.window(QRect(100, 200, 64, 48), red);
    QtScreenCapture capture(0, false, 0);
    bool delivered = false;
    const QImage picture = tick(capture, &delivered);
    ASSERT_TRUE(delivered);
    ASSERT_EQ(picture.size(), x.rootRect().size());
    EXPECT_TRUE(nearColor(picture.pixelColor(132, 224), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(102, 202), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(161, 245), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(96, 224), rootColor));
    EXPECT_TRUE(nearColor(picture.pixelColor(132, 252), rootColor));
    ASSERT_NE(capture.grabber(), nullptr);
    EXPECT_TRUE(capture.grabber()->sharedMemoryInUse());

    // With a frame, the picture starts that far in.
    QtScreenCapture framed(0, false, 10);
    const QImage inner = tick(framed);
    ASSERT_EQ(inner.size(), x.rootRect().size() - QSize(20, 20));
    EXPECT_TRUE(nearColor(inner.pixelColor(92, 192), red));
    EXPECT_TRUE(nearColor(inner.pixelColor(86, 214), rootColor));
}

TEST_F(ScreenCaptureTest, WithoutSharedMemoryThePictureIsTheSame)
{
    x.window(QRect(300, 40, 50, 50), green);
    QtRegionCapture region(0, false, QRect(280, 20, 100, 100));
    const QImage shared = tick(region);
    ASSERT_FALSE(shared.isNull());
    region.grabber()->disableSharedMemory();
    const QImage plain = tick(region);
    ASSERT_FALSE(region.grabber()->sharedMemoryInUse());
    EXPECT_EQ(plain, shared);
    EXPECT_TRUE(nearColor(plain.pixelColor(45, 45), green));
    EXPECT_TRUE(nearColor(plain.pixelColor(5, 5), rootColor));
}

TEST_F(ScreenCaptureTest, ARegionOverTwoScreensShowsBothPartsAndBlackElsewhere)
{
    // Two screens side by side, the right one half as high: below it lies no
    // screen.
    x.window(QRect(600, 400, 40, 200), red);
    x.window(QRect(640, 400, 60, 112), green);
    QtRegionCapture region(0, false, QRect(600, 400, 100, 200));
    region.setScreenLayout(layoutOf({ QRect(0, 0, 640, 1024), QRect(640, 0, 640, 512) }));
    const QImage picture = tick(region);
    ASSERT_EQ(picture.size(), QSize(100, 200));
    EXPECT_TRUE(nearColor(picture.pixelColor(20, 100), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(20, 190), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(70, 50), green));
    EXPECT_TRUE(nearColor(picture.pixelColor(70, 150), Qt::black));
    EXPECT_TRUE(nearColor(picture.pixelColor(98, 198), Qt::black));
}

TEST_F(ScreenCaptureTest, ServersThatCannotShareMemoryGiveThePictureThroughTheReply)
{
    struct Row {
        const char* name;
        QStringList arguments;
        bool ownIpcNamespace;
        const char* logged; // the record that says why, if any
    };
    const Row rows[] = {
        { "without the extension", { "-extension", "MIT-SHM" }, false, nullptr },
        { "out of reach of the segment", {}, true, "the x server cannot attach shared memory, grabbing without" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnXServer server(QStringList { "-screen", "0", "640x480x24" } + row.arguments, row.ownIpcNamespace);
        if (server.display().isEmpty())
            GTEST_SKIP() << server.error().toStdString();
        LogCapture log;
        DisplaySwitch toIt(server.display());
        X11TestDisplay own;
        ASSERT_TRUE(own.connected());
        own.fillRoot(rootColor);
        own.window(QRect(20, 30, 40, 20), green);
        QtRegionCapture region(0, false, QRect(0, 0, 100, 80));
        bool delivered = false;
        const QImage picture = tick(region, &delivered);
        ASSERT_TRUE(delivered);
        ASSERT_EQ(picture.size(), QSize(100, 80));
        EXPECT_FALSE(region.grabber()->sharedMemoryInUse());
        EXPECT_TRUE(nearColor(picture.pixelColor(40, 40), green));
        EXPECT_TRUE(nearColor(picture.pixelColor(10, 10), rootColor));
        // Later ticks do not try again.
        EXPECT_TRUE(nearColor(tick(region).pixelColor(40, 40), green));
        if (row.logged) {
            EXPECT_EQ(log.withMessage(row.logged).size(), 1u);
        }
    }
}

TEST_F(ScreenCaptureTest, RootWindowsOverTheSideLimitAreRefused)
{
    struct Row {
        QString screen;
        bool refused;
    };
    const Row rows[] = {
        { "16384x16x24", false },
        { "16385x16x24", true },
        { "16x16385x24", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen.toStdString());
        OwnXServer server({ "-screen", "0", row.screen });
        if (server.display().isEmpty())
            GTEST_SKIP() << server.error().toStdString();
        LogCapture log;
        DisplaySwitch toIt(server.display());
        QtRegionCapture region(0, false, QRect(0, 0, 16, 16));
        QSignalSpy errors(&region, &CaptureDeviceBase::error);
        bool delivered = !row.refused;
        tick(region, &delivered);
        EXPECT_EQ(delivered, !row.refused);
        EXPECT_EQ(errors.count(), row.refused ? 1 : 0);
        EXPECT_EQ(region.status() == CaptureDeviceBase::Stopped, row.refused);
        const auto records = log.withMessage("root window too large");
        ASSERT_EQ(records.size(), row.refused ? 1u : 0u);
        if (row.refused) {
            EXPECT_EQ(records[0].level, flog::ERRO);
        }
    }
}

TEST(ScreenLayout, StitchingFollowsTheScreenRectangles)
{
    // Grabs answer with the rectangle asked, so each part shows where it went.
    std::vector<QRect> asked;
    const NativeGrab grab = [&](QRect native) {
        asked.push_back(native);
        QImage image(native.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    const ScreenLayout twoScreens { makeScreenArea(QRect(0, 0, 1000, 800)),
        makeScreenArea(QRect(1000, 0, 800, 600), 2.0) };

    // One screen: clipped to it, its own pixels.
    ScreenPicture one = composeScreenPicture(QRect(900, 700, 200, 200), { twoScreens.at(0) }, grab);
    EXPECT_EQ(one.rect, QRect(900, 700, 100, 100));
    EXPECT_EQ(one.image.size(), QSize(100, 100));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back(), QRect(900, 700, 100, 100));

    // A screen of ratio 2 alone: its native pixels.
    asked.clear();
    ScreenPicture scaled = composeScreenPicture(QRect(1100, 100, 50, 40), twoScreens, grab);
    EXPECT_EQ(scaled.scale, 2.0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back(), QRect(1200, 200, 100, 80));

    // Over both: the larger ratio, black under no screen.
    asked.clear();
    ScreenPicture both = composeScreenPicture(QRect(950, 550, 100, 101), twoScreens, grab);
    EXPECT_EQ(both.scale, 2.0);
    EXPECT_EQ(both.image.size(), QSize(200, 202));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], QRect(950, 550, 50, 101));
    EXPECT_EQ(asked[1], QRect(1000, 1100, 100, 100)); // the second screen's own pixels
    EXPECT_EQ(both.image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(both.image.pixelColor(150, 50), QColor(Qt::white));
    EXPECT_EQ(both.image.pixelColor(150, 150), QColor(Qt::black));

    // Under no screen, or a failed grab: no picture.
    EXPECT_TRUE(composeScreenPicture(QRect(5000, 5000, 10, 10), twoScreens, grab).image.isNull());
    EXPECT_TRUE(composeScreenPicture(QRect(0, 0, 10, 10), twoScreens, [](QRect) { return QImage(); }).image.isNull());
}

TEST_F(ScreenCaptureTest, MovesApplyAtOnceAndSizesAtMostEveryTenMilliseconds)
{
    QtRegionCapture region(0, false, QRect(10, 10, 200, 100));
    QSignalSpy applied(&region, &QtRegionCapture::captureRegionChanged);
    EXPECT_EQ(region.appliedRegion(), QRect(10, 10, 200, 100));

    region.setCaptureRegion(QRect(50, 60, 200, 100));
    EXPECT_EQ(region.appliedRegion(), QRect(50, 60, 200, 100));
    ASSERT_EQ(applied.count(), 1);

    // New sizes right after an apply wait; the newest one wins.
    region.setCaptureRegion(QRect(50, 60, 300, 100));
    region.setCaptureRegion(QRect(50, 60, 310, 120));
    region.setCaptureRegion(QRect(50, 60, 320, 130));
    EXPECT_TRUE(region.isApplyPending());
    EXPECT_EQ(region.appliedRegion(), QRect(50, 60, 200, 100));
    EXPECT_EQ(applied.count(), 1);
    ASSERT_TRUE(applied.wait(1000));
    EXPECT_EQ(region.appliedRegion(), QRect(50, 60, 320, 130));
    EXPECT_EQ(applied.count(), 2);

    // Long after the last apply a new size applies at once; odd sizes round
    // down, the part off the desktop is cut.
    QTest::qWait(QtRegionCapture::applyIntervalMs + 5);
    region.setCaptureRegion(QRect(1200, 1000, 201, 99));
    EXPECT_EQ(region.appliedRegion(), QRect(1200, 1000, 80, 24));
    EXPECT_FALSE(region.isApplyPending());

    // The same request again, and regions without area, change nothing.
    const int before = applied.count();
    for (const QRect& ignored : { QRect(1200, 1000, 201, 99), QRect(), QRect(10, 10, -50, 40), QRect(5, 5, 0, 0) })
        region.setCaptureRegion(ignored);
    EXPECT_EQ(applied.count(), before);
    EXPECT_EQ(region.requestedRegion(), QRect(1200, 1000, 201, 99));
}

TEST_F(ScreenCaptureTest, WithoutScreensTheAppliedRegionIsKept)
{
    QtRegionCapture region(0, false, QRect(10, 10, 200, 100));
    region.setScreenLayout({});
    QSignalSpy applied(&region, &QtRegionCapture::captureRegionChanged);
    region.setCaptureRegion(QRect(30, 30, 200, 100));
    EXPECT_EQ(region.requestedRegion(), QRect(30, 30, 200, 100));
    EXPECT_EQ(region.appliedRegion(), QRect(10, 10, 200, 100));
    EXPECT_EQ(applied.count(), 0);
    // A request larger than the desktop would be cut once screens are back;
    // with none it is not taken as it stands either.
    region.setCaptureRegion(QRect(0, 0, 9000, 9000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !region.isApplyPending(); }, 1000));
    EXPECT_EQ(region.appliedRegion(), QRect(10, 10, 200, 100));
    EXPECT_EQ(applied.count(), 0);
}

TEST_F(ScreenCaptureTest, InvalidScreenStopsTheRegion)
{
    LogCapture log;
    QtRegionCapture region(0, false, QRect(10, 10, 200, 100));
    QSignalSpy applied(&region, &QtRegionCapture::captureRegionChanged);
    region.setScreen(0);
    EXPECT_EQ(region.status(), CaptureDeviceBase::Starting);
    region.setScreen(5);
    EXPECT_EQ(region.status(), CaptureDeviceBase::Stopped);
    const auto records = log.withMessage("invalid screen index");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].field("func"), "setScreen");
    EXPECT_EQ(records[0].field("screenIndex"), "5");
    // Without a screen a new region is stored but not applied nor signalled.
    region.setCaptureRegion(QRect(5000, 10, 201, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !region.isApplyPending(); }, 1000));
    EXPECT_EQ(region.requestedRegion(), QRect(5000, 10, 201, 100));
    EXPECT_EQ(region.appliedRegion(), QRect(10, 10, 200, 100));
    EXPECT_EQ(applied.count(), 0);
}

TEST_F(ScreenCaptureTest, PointerIsDrawnInsideTheRectangleAndOnItsEdgeOnly)
{
    x.setSolidCursor(green);
    QtRegionCapture region(0, true, QRect(100, 100, 200, 100));
    struct Row {
        QPoint pointer;
        QPoint where; // in the picture; none when nothing is drawn
        bool drawn;
    };
    const Row rows[] = {
        // The picture is 16×16 with its hot spot in the middle.
        { QPoint(150, 150), QPoint(50, 50), true }, // inside
        { QPoint(100, 150), QPoint(3, 50), true }, // left edge
        { QPoint(299, 199), QPoint(197, 97), true }, // bottom-right corner
        { QPoint(99, 150), QPoint(3, 50), false }, // one pixel left of it
        { QPoint(150, 200), QPoint(50, 96), false }, // one pixel below it
    };
    for (const Row& row : rows) {
        x.movePointer(row.pointer);
        const QImage picture = tick(region);
        ASSERT_EQ(picture.size(), QSize(200, 100));
        EXPECT_EQ(nearColor(picture.pixelColor(row.where), green), row.drawn)
            << row.pointer.x() << "," << row.pointer.y();
    }
    // Switched off: never drawn.
    region.setDrawCursor(false);
    x.movePointer(QPoint(150, 150));
    EXPECT_TRUE(nearColor(tick(region).pixelColor(50, 50), rootColor));
}

TEST_F(ScreenCaptureTest, CursorPicturesLargerThanTheLimitAreClipped)
{
    const int side = X11ScreenGrabber::maxCursorSide;
    x.setSolidCursor(green, side + 60, QPoint(0, 0));
    QtRegionCapture region(0, true, QRect(0, 0, 400, 400));
    x.movePointer(QPoint(10, 10));
    const QImage picture = tick(region);
    ASSERT_EQ(picture.size(), QSize(400, 400));
    EXPECT_TRUE(nearColor(picture.pixelColor(12, 12), green));
    EXPECT_TRUE(nearColor(picture.pixelColor(10 + side - 3, 10 + side - 3), green));
    EXPECT_TRUE(nearColor(picture.pixelColor(10 + side + 3, 100), rootColor));
    EXPECT_TRUE(nearColor(picture.pixelColor(100, 10 + side + 3), rootColor));
    EXPECT_TRUE(nearColor(picture.pixelColor(10 + side + 30, 10 + side + 30), rootColor));
}

TEST_F(ScreenCaptureTest, UserInputCaptureFollowsTheCursorSetting)
{
    QtScreenCapture capture(0, false, 0);
    QSignalSpy input(&capture, &QtScreenCapture::enableUserInputCapture);
    capture.setDrawCursor(false);
    EXPECT_EQ(input.count(), 0);
    capture.setDrawCursor(true); // not capturing yet
    ASSERT_EQ(input.count(), 1);
    EXPECT_TRUE(input.takeFirst().at(0).toBool());
    capture.stopCapture();
    ASSERT_EQ(input.count(), 1);
    EXPECT_FALSE(input.takeFirst().at(0).toBool());
}

TEST_F(ScreenCaptureTest, ARegionOffEveryScreenGivesNoFrame)
{
    LogCapture log;
    QtRegionCapture region(0, false, QRect(100, 100, 64, 64));
    EXPECT_FALSE(tick(region).isNull());
    region.setCaptureRegion(QRect(5000, 5000, 64, 64));
    bool delivered = true;
    EXPECT_TRUE(tick(region, &delivered).isNull());
    EXPECT_FALSE(delivered);
    const auto records = log.withMessage("captured image is null");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);

    // A region whose part under a screen is one pixel wide (the rest lies
    // where no screen is): no frame either.
    region.setScreenLayout(layoutOf({ QRect(0, 0, 640, 1024), QRect(640, 0, 640, 512) }));
    region.setCaptureRegion(QRect(639, 600, 2, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !region.isApplyPending(); }, 1000));
    ASSERT_EQ(region.appliedRegion(), QRect(639, 600, 2, 2));
    delivered = true;
    EXPECT_TRUE(tick(region, &delivered).isNull());
    EXPECT_FALSE(delivered);
    EXPECT_EQ(log.withMessage("captured image is null").size(), 1u); // a picture came, too small
}

TEST_F(ScreenCaptureTest, OutsideAnX11SessionTheDeviceStopsWithAnError)
{
    const std::vector<std::function<std::unique_ptr<QtScreenCapture>()>> kinds {
        [] { return std::make_unique<QtScreenCapture>(0, false, 0); },
        [] { return std::make_unique<QtRegionCapture>(0, false, QRect(10, 10, 100, 100)); },
    };
    for (const auto& make : kinds) {
        LogCapture log;
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        const std::unique_ptr<QtScreenCapture> capture = make();
        QSignalSpy errors(capture.get(), &CaptureDeviceBase::error);
        bool delivered = true;
        tick(*capture, &delivered);
        EXPECT_FALSE(delivered);
        tick(*capture, &delivered);
        qunsetenv("WAYLAND_DISPLAY");
        EXPECT_FALSE(delivered);
        EXPECT_EQ(capture->status(), CaptureDeviceBase::Stopped);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
        const auto records = log.withMessage("screen capture needs an X11 session");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, flog::ERRO);
    }
}

TEST_F(ScreenCaptureTest, ARemovedScreenStopsTheDeviceBeforeTheSignalReturns)
{
    auto* capture = new QtScreenCapture(0, false, 0);
    QSignalSpy destroyed(capture, &QObject::destroyed);
    utils::moveToNewThread(capture, QStringLiteral("CaptureThread"));
    const QPointer<QThread> thread = capture->thread();
    QScreen* screen = QGuiApplication::screens().at(0);
    emit qApp->screenRemoved(screen);
    EXPECT_EQ(capture->status(), CaptureDeviceBase::Stopped);
    utils::deleteInItsThread(capture, {});
    // Deleted on its own thread, maybe before this thread waits; the thread
    // then ends and is deleted here, after which the spy, filled on that
    // thread, may be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull() && destroyed.count() == 1; }, 5000));
}

TEST_F(ScreenCaptureTest, TheElementDeliversScreenFramesAndTimesOutOffScreen)
{
    x.window(QRect(100, 100, 200, 200), red);
    VideoDeviceInfo device(regionDevice(), nullptr);
    VideoCapture capture;
    capture.setFps(20);
    capture.setTimeoutInterval(400);
    capture.setCaptureRegion(QRect(120, 120, 100, 80));
    QSignalSpy timedOut(&capture, &VideoCapture::captureTimedOutChanged);
    capture.setDevice(&device);
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.status() == CaptureDeviceBase::Capturing; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.videoFrame().isValid(); }, 5000));
    EXPECT_EQ(capture.videoFrame().size(), QSize(100, 80));
    const QImage picture = imageOf(capture.videoFrame());
    EXPECT_TRUE(nearColor(picture.pixelColor(50, 40), red));
    // Over a second the rate asked is about what arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.actualFps() > 0; }, 3000));
    EXPECT_NEAR(capture.actualFps(), 20, 5);

    capture.setCaptureRegion(QRect(5000, 5000, 100, 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.captureTimedOut(); }, 5000));
    EXPECT_EQ(timedOut.count(), 1);
    EXPECT_TRUE(endCapture(capture));
}
