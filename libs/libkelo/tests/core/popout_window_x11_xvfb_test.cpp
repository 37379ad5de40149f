// Pop-out windows against a real X server: the desktop hints they leave for
// the window manager, and mouse input passing through while the cursor is in
// the cut-out. Pointer motion and clicks are injected through XTest.
#include "core/popout_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRasterWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// clang-format off
// X11 headers last: they define macros that clash with other names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
// clang-format on

namespace {

// The hints and the input shape do not depend on the renderer. Qt Quick's
// software renderer keeps Mesa's drivers out: they leave a small allocation
// behind once unloaded, where the leak checker can no longer name them.
const bool softwareRenderer = qputenv("QT_QUICK_BACKEND", "software");

Display* display() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(); }

std::vector<unsigned long> property(QWindow& window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    const Atom atom = XInternAtom(display(), name, False);
    if (XGetWindowProperty(display(), static_cast<Window>(window.winId()), atom, 0, 64, False, type, &actualType,
            &format, &count, &remaining, &data)
            == Success
        && data) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.push_back(items[i] & 0xFFFFFFFFUL);
    }
    if (data)
        XFree(data);
    return values;
}

bool hasStickyState(QWindow& window)
{
    const Atom sticky = XInternAtom(display(), "_NET_WM_STATE_STICKY", False);
    for (unsigned long atom : property(window, "_NET_WM_STATE", XA_ATOM)) {
        if (atom == sticky)
            return true;
    }
    return false;
}

int inputShapeRectangles(QWindow& window)
{
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles
        = XShapeGetRectangles(display(), static_cast<Window>(window.winId()), ShapeInput, &count, &ordering);
    if (rectangles)
        XFree(rectangles);
    return count;
}

void pointerTo(const QPoint& position)
{
    XTestFakeMotionEvent(display(), -1, position.x(), position.y(), CurrentTime);
    XFlush(display());
}

void click()
{
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XFlush(display());
}

class Backdrop : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

} // namespace

TEST(PopoutWindowX11Test, AsksToBeShownOnEveryDesktop)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    PopoutWindow window;
    EXPECT_TRUE(hasStickyState(window)) << "set on the native window at creation";
    EXPECT_EQ(property(window, "_NET_WM_DESKTOP", XA_CARDINAL), std::vector<unsigned long> { 0xFFFFFFFF });

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(hasStickyState(window)) << "kept through the window's own state hints at mapping";
    EXPECT_EQ(property(window, "_NET_WM_DESKTOP", XA_CARDINAL), std::vector<unsigned long> { 0xFFFFFFFF });
}

TEST(PopoutWindowX11Test, ClicksPassThroughWhileTheCursorIsInTheCutout)
{
    Backdrop backdrop;
    backdrop.setFlags(Qt::FramelessWindowHint);
    backdrop.setGeometry(0, 0, 600, 400);
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));

    PopoutWindow popout;
    PressCounter popoutPresses;
    popout.installEventFilter(&popoutPresses);
    popout.setGeometry(QRect(50, 50, 300, 200));
    popout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popout));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popout.geometry() == QRect(50, 50, 300, 200); }, 30000));

    // Over the frame the window takes the mouse.
    pointerTo(QPoint(55, 55));
    popout.setInputCutout(QRect(20, 20, 20, 20));
    popout.setInputCutoutEnabled(true);
    ASSERT_FALSE(popout.transparentToInput());
    EXPECT_GT(inputShapeRectangles(popout), 0);
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popoutPresses.presses == 1; }, 30000));
    EXPECT_EQ(backdrop.presses, 0);

    // In the hole the whole window lets the mouse through to what lies behind.
    pointerTo(QPoint(200, 150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popout.transparentToInput(); }, 30000));
    EXPECT_TRUE(popout.flags().testFlag(Qt::WindowTransparentForInput));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputShapeRectangles(popout) == 0; }, 30000));
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 1; }, 30000));
    EXPECT_EQ(popoutPresses.presses, 1);

    // Back on the frame it takes the mouse again.
    pointerTo(QPoint(55, 55));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popout.transparentToInput(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputShapeRectangles(popout) > 0; }, 30000));
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popoutPresses.presses == 2; }, 30000));
    EXPECT_EQ(backdrop.presses, 1);
}
