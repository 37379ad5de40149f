// Window capture against a real X server (Xvfb). The test makes the windows
// and gives them process ids as programs would: the captured window's own
// content shows under another program's window, the same program's pop-ups
// are drawn in, its other shareable windows (and all in front of them) stay
// out, sizes round down to even, a closed window stops the capture, and
// outside an X11 session nothing is captured.
#include "capture/application_capture_x11.h"
#include "capture/video_capture.h"
#include "log_capture.h"
#include "x11_test_display.h"

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QColor rootColor(20, 40, 160);
const QColor red(230, 20, 20);
const QColor green(20, 220, 40);
const QColor blue(30, 30, 240);
const QColor yellow(240, 230, 20);
const QColor magenta(230, 30, 230);

constexpr uint32_t program = 4100;
constexpr uint32_t otherProgram = 4200;

class ApplicationCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.connected()) << "no X server";
        x.fillRoot(rootColor);
        x.movePointer(QPoint(1270, 1010));
    }
    // A window of a program, as its toolkit makes a document window.
    xcb_window_t documentWindow(QRect rect, QColor color, uint32_t pid, const QByteArray& name)
    {
        const xcb_window_t w = x.window(rect, color, pid);
        x.setName(w, name);
        x.sync();
        return w;
    }
    X11TestDisplay x;
};

} // namespace

TEST_F(ApplicationCaptureTest, CoveredWindowShowsItsOwnContentWithItsProgramsPopUps)
{
    const xcb_window_t target = documentWindow(QRect(100, 100, 200, 150), red, program, "Doc");
    documentWindow(QRect(150, 120, 100, 100), green, otherProgram, "Other"); // another program over it
    x.window(QRect(120, 130, 40, 30), blue, program, true); // a menu of the program
    ApplicationCaptureX11 capture(target, false);
    bool delivered = false;
    const QImage picture = tick(capture, &delivered);
    ASSERT_TRUE(delivered);
    ASSERT_EQ(picture.size(), QSize(200, 150));
    EXPECT_TRUE(nearColor(picture.pixelColor(100, 60), red)); // under the other program's window
    EXPECT_TRUE(nearColor(picture.pixelColor(10, 10), red));
    EXPECT_TRUE(nearColor(picture.pixelColor(40, 45), blue)); // the menu, at its place
    EXPECT_TRUE(nearColor(picture.pixelColor(62, 45), red)); // next to it
}

TEST_F(ApplicationCaptureTest, AnotherShareableWindowOfTheProgramAndAllInFrontStayOut)
{
    const xcb_window_t target = documentWindow(QRect(100, 100, 200, 150), red, program, "Doc");
    x.window(QRect(110, 110, 30, 30), blue, program, true); // pop-up below the second window: drawn
    documentWindow(QRect(200, 150, 60, 60), yellow, program, "Second"); // shareable: cuts
    x.window(QRect(250, 200, 30, 30), magenta, program, true); // pop-up in front of it: left out
    ApplicationCaptureX11 capture(target, false);
    const QImage picture = tick(capture);
    ASSERT_EQ(picture.size(), QSize(200, 150));
    EXPECT_TRUE(nearColor(picture.pixelColor(25, 25), blue));
    EXPECT_TRUE(nearColor(picture.pixelColor(130, 80), red)); // where the second window lies
    EXPECT_TRUE(nearColor(picture.pixelColor(165, 115), red)); // where the last pop-up lies
}

TEST_F(ApplicationCaptureTest, OddSizesRoundDownToEvenAndThePointerIsDrawnOverTheWindow)
{
    const xcb_window_t target = documentWindow(QRect(10, 20, 801, 601), red, program, "Big");
    ApplicationCaptureX11 capture(target, true);
    x.setSolidCursor(green);
    x.movePointer(QPoint(110, 120));
    const QImage picture = tick(capture);
    EXPECT_EQ(picture.size(), QSize(800, 600));
    EXPECT_TRUE(nearColor(picture.pixelColor(100, 100), green));
    EXPECT_TRUE(nearColor(picture.pixelColor(120, 120), red));

    capture.setDrawCursor(false);
    EXPECT_TRUE(nearColor(tick(capture).pixelColor(100, 100), red));
}

TEST_F(ApplicationCaptureTest, UnmappedWindowGivesNoFrameAndAClosedOneStopsTheCapture)
{
    LogCapture log;
    const xcb_window_t target = documentWindow(QRect(100, 100, 64, 64), red, program, "Doc");
    ApplicationCaptureX11 capture(target, false);
    ASSERT_FALSE(tick(capture).isNull());

    x.unmap(target);
    bool delivered = true;
    tick(capture, &delivered);
    EXPECT_FALSE(delivered);
    EXPECT_NE(capture.status(), CaptureDeviceBase::Stopped);

    x.destroy(target);
    tick(capture, &delivered);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Stopped);
    const auto records = log.withMessage("application window that was captured was closed");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::WARN);
    EXPECT_EQ(records[0].field("windowHandle"), std::to_string(target));
}

// A window being resized (made smaller step by step from another client, as
// a user drags its edge) while frames are taken: a grab that meets a size
// gone since the window was placed gives no frame that tick and no error,
// and the next frames have the new size.
TEST_F(ApplicationCaptureTest, AWindowShrinkingWhileCapturedGivesNoErrors)
{
    const xcb_window_t target = documentWindow(QRect(50, 50, 900, 900), red, program, "Doc");
    ApplicationCaptureX11 capture(target, false);
    LogCapture log;
    std::atomic<bool> done { false };
    // The other client connects here: opening a connection reads the
    // authority file through a library that is not safe on two threads at
    // once, while the connection itself serves the thread below alone.
    X11TestDisplay other;
    std::thread resizer([&] {
        for (uint32_t side = 899; side >= 100 && !done; --side) {
            const uint32_t size[] = { side, side };
            xcb_configure_window(other.c, target, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
            other.sync();
        }
        done = true;
    });
    while (!done)
        tick(capture);
    resizer.join();
    EXPECT_TRUE(log.withMessage("no image captured").empty()) << log.withMessage("no image captured").size();
    bool delivered = false;
    EXPECT_EQ(tick(capture, &delivered).size(), QSize(100, 100));
    EXPECT_TRUE(delivered);
}

TEST_F(ApplicationCaptureTest, OutsideAnX11SessionTheDeviceStopsWithAnError)
{
    const xcb_window_t target = documentWindow(QRect(100, 100, 64, 64), red, program, "Doc");
    LogCapture log;
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    ApplicationCaptureX11 capture(target, false);
    QSignalSpy errors(&capture, &CaptureDeviceBase::error);
    bool delivered = true;
    tick(capture, &delivered);
    EXPECT_FALSE(delivered);
    tick(capture, &delivered);
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(delivered);
    EXPECT_EQ(capture.status(), CaptureDeviceBase::Stopped);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
    const auto records = log.withMessage("screen capture needs an X11 session");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
}

TEST_F(ApplicationCaptureTest, TheElementCapturesTheWindowOnItsThread)
{
    const xcb_window_t target = documentWindow(QRect(300, 300, 120, 90), red, program, "Doc");
    VideoDeviceInfo::Data data;
    data.type = VideoDeviceInfo::Application;
    data.name = QStringLiteral("Doc");
    data.uniqueName = QString::number(target);
    data.index = target;
    VideoDeviceInfo device(data, nullptr);
    VideoCapture capture;
    capture.setFps(15);
    capture.setDevice(&device);
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.videoFrame().isValid(); }, 5000));
    EXPECT_EQ(capture.videoFrame().size(), QSize(120, 90));
    EXPECT_TRUE(nearColor(imageOf(capture.videoFrame()).pixelColor(60, 45), red));

    x.destroy(target);
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.status() == CaptureDeviceBase::Stopped; }, 5000));
    EXPECT_TRUE(endCapture(capture));
}
