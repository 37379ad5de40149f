// The library's windows against a bare X server (no window manager): the
// screen-share frame seen on the screen but not in the client's own capture
// of it, clicks through the frame's border and the cut-out window's hole, and
// the "every desktop" wishes the windows leave for a window manager.
// Pointer motion and clicks are injected through XTest.
#include "capture/qt_screen_capture.h"
#include "zentra_cutout_window.h"
#include "zentra_floating_window.h"
#include "zentra_screen_frame.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

// clang-format off
// X11 headers last: they define macros that clash with other names.
#include "cutout_clicks.h"
#include <X11/Xutil.h>
// clang-format on

namespace {

// Runs during static initialization, so the variable is set before main and before a Qt Quick
// window can choose its renderer.
const bool softwareRenderer = qputenv("QT_QUICK_BACKEND", "software");

// True only when both wishes are on the window: the sticky atom among its states and the desktop
// number for all desktops. With no window manager to answer them, the test reads the properties
// straight from the window.
bool stickyOnAllDesktops(QWindow& window)
{
    const unsigned long sticky = XInternAtom(x11Display(), "_NET_WM_STATE_STICKY", False);
    bool hasSticky = false;
    for (unsigned long atom : x11Property(x11Id(window), "_NET_WM_STATE", XA_ATOM))
        hasSticky = hasSticky || atom == sticky;
    // The list must hold exactly one value, 0xFFFFFFFF, which the EWMH standard reads as every
    // desktop; an empty or longer list compares unequal.
    return hasSticky && x11Property(x11Id(window), "_NET_WM_DESKTOP", XA_CARDINAL) == std::vector<unsigned long> { 0xFFFFFFFF };
}

// What the screen shows: the root window, read by the test itself.
QImage rootPicture()
{
    const Window root = DefaultRootWindow(x11Display());
    XWindowAttributes attributes {};
    XGetWindowAttributes(x11Display(), root, &attributes);
    // Reading the root window takes in the windows mapped on it, so this is the picture a user
    // sees, borders and all.
    XImage* x = XGetImage(x11Display(), root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    // A failed read gives a null image, in which redPixels counts 0.
    if (!x)
        return {};
    // The pixel value is taken as 0xRRGGBB, which needs a true colour screen with red in the high
    // byte; the alpha byte is filled in because Format_RGB32 expects 0xFF there.
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int xx = 0; xx < attributes.width; ++xx)
            picture.setPixel(xx, y, QRgb(XGetPixel(x, xx, y)) | 0xFF000000u);
    // Frees the pixels along with the structure; the copy in the returned picture does not depend
    // on them.
    XDestroyImage(x);
    return picture;
}

// Leaves some room around pure red (255, 0, 0), while the backdrop's grey (235, 235, 235) fails on
// green and blue.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

int redPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += isRed(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

// Where the pictures go when the run asks for them (ZENTRA_SCREENSHOT_DIR).
void keep(const QImage& picture, const char* name)
{
    const QByteArray folder = qgetenv("ZENTRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// Gives the pixel checks a known ground: neither the grey nor the dark blue counts as red, so red
// pixels come from the frame.
class PaintedBackdrop : public Backdrop {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(235, 235, 235));
        painter.setPen(Qt::darkBlue);
        painter.setFont(QFont("DejaVu Sans", 28));
        painter.drawText(QRect(QPoint(), size()), Qt::AlignCenter, "The shared screen");
    }
};


// Each test gets its own backdrop covering the primary screen, so press counts start afresh and
// every click outside the tested window has somewhere to land. A failed assertion in SetUp keeps
// the test body from running.
class BareX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        backdrop.setFlags(Qt::FramelessWindowHint);
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    }

    // Outlives the windows a test creates in its body, so it stays beneath them until they are
    // gone.
    PaintedBackdrop backdrop;
};

} // namespace

TEST_F(BareX11Test, TheScreenShowsTheFrameAndTheClientsCaptureLeavesItOut)
{
    ZentraScreenFrame frame;
    frame.setBorderSize(2);
    frame.setColor(Qt::red);
    frame.setScreenIndex(0);
    // The native window must exist already: nothing here calls show, the setters above have to
    // bring the frame up.
    QWindow* window = frame.frame()->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Exposed does not yet mean painted, so the screen is read again until the left and right
    // edges are red. The last picture is kept for the checks below.
    QImage screen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = rootPicture();
            return isRed(screen.pixel(0, screen.height() / 2)) && isRed(screen.pixel(screen.width() - 1, 10));
        },
        5000))
        << "no red border on the screen";
    keep(screen, "frame_on_screen.png");
    // Top and bottom count over the full width, the sides without the corners: on a 1000 x 800
    // screen 4000 + 3184 = 7184 red pixels.
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    // Two pixels on every side, and nothing red inside them.
    EXPECT_EQ(redPixels(screen), 2 * 2 * geometry.width() + 2 * 2 * (geometry.height() - 4));
    // Columns 0 and 1 are border, column 2 is the first one inside.
    EXPECT_TRUE(isRed(screen.pixel(1, 300)));
    EXPECT_FALSE(isRed(screen.pixel(2, 300)));

    // The last argument has to match the border size set above; a 1000 x 800 screen is then
    // captured as 996 x 796 from (2, 2).
    QtScreenCapture capture(0, false, 2);
    EXPECT_EQ(capture.captureGeometry(), geometry.adjusted(2, 2, -2, -2));
    const ScreenPicture picture = capture.captureFrameX11(capture.captureGeometry());
    ASSERT_FALSE(picture.image.isNull());
    keep(picture.image, "frame_in_capture.png");
    EXPECT_EQ(picture.image.size(), geometry.adjusted(2, 2, -2, -2).size());
    EXPECT_EQ(redPixels(picture.image), 0);
    // A blank picture would have no red either, so this point above the centred text proves that
    // the backdrop was captured.
    EXPECT_EQ(QColor(picture.image.pixel(picture.image.width() / 2, 5)), QColor(235, 235, 235));
}

TEST_F(BareX11Test, AClickOnTheFramesBorderReachesTheWindowBelow)
{
    ZentraScreenFrame frame;
    frame.setBorderSize(10);
    frame.setScreenIndex(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frame()->windowHandle()));
    // With a border of 10 the columns 0 to 9 belong to it, so x = 4 is on the border and x = 400
    // below is well inside.
    clickAt(QPoint(4, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 1; }, 5000)) << "a click on the border";
    clickAt(QPoint(400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 2; }, 5000)) << "a click inside the frame";
    EXPECT_NE(QGuiApplication::focusWindow(), frame.frame()->windowHandle());
}

TEST_F(BareX11Test, TheWindowsOnEveryDesktopCarryTheWishOnceMapped)
{
    ZentraFloatingWindow floating;
    floating.setGeometry(QRect(100, 100, 200, 150));
    ZentraCutoutWindow cutout;
    cutout.setGeometry(QRect(400, 100, 200, 150));
    // The element type is spelled out because the two pointers differ in type and a plain braced
    // list could not deduce one.
    for (QWindow* window : std::initializer_list<QWindow*> { &floating, &cutout }) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(stickyOnAllDesktops(*window)) << window->metaObject()->className();
    }
    ZentraScreenFrame frame;
    frame.setScreenIndex(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frame()->windowHandle()));
    EXPECT_TRUE(stickyOnAllDesktops(*frame.frame()->windowHandle()));
}

TEST_F(BareX11Test, ClicksInTheCutoutsHoleReachTheWindowBelow)
{
    ZentraCutoutWindow cutout;
    cutout.setColor(QColor(40, 90, 160));
    // Without a window manager there is nothing more to settle once the poll has seen the pointer,
    // hence the constant true.
    expectClicksThroughTheHole(
        cutout, backdrop, [](bool) { return true; },
        [&] {
            // Runs after the hole is switched on and before the first click; the pause gives the
            // window time to be painted for the picture.
            QTest::qWait(100);
            keep(rootPicture(), "cutout_window.png");
        });
}
