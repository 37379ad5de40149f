// The library's windows against a real X server with a window manager
// (openbox, started here): clicks through the cut-out window's hole and its
// pointer poll, the floating
// and cut-out windows and the screen-share frame shown on every desktop, and
// the frame kept above, never activated, letting clicks through.
// Pointer motion and clicks are injected through XTest.
#include "zentra_cutout_window.h"
#include "zentra_floating_window.h"
#include "zentra_screen_frame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <vector>

// X11 headers last: they define macros that clash with other names.
#include "cutout_clicks.h"
#include <X11/extensions/shape.h>

namespace {

// The hints and the input shape do not depend on the renderer; Qt Quick's
// software renderer keeps Mesa's drivers out of the leak check.
const bool softwareRenderer = qputenv("QT_QUICK_BACKEND", "software");


// The window manager keeps the window on every desktop (it shows the "all
// desktops" state through _NET_WM_DESKTOP alone).
bool onAllDesktops(QWindow& window)
{
    return x11Property(x11Id(window), "_NET_WM_DESKTOP", XA_CARDINAL) == std::vector<unsigned long> { 0xFFFFFFFF };
}

bool viewable(QWindow& window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(x11Display(), x11Id(window), &attributes) && attributes.map_state == IsViewable;
}

unsigned long currentDesktop()
{
    const auto desktop = x11Property(DefaultRootWindow(x11Display()), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    return desktop.empty() ? 0 : desktop.front();
}

// Asks the window manager to show another desktop.
bool switchToDesktop(unsigned long desktop)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = DefaultRootWindow(x11Display());
    event.xclient.message_type = XInternAtom(x11Display(), "_NET_CURRENT_DESKTOP", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(desktop);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x11Display(), DefaultRootWindow(x11Display()), False, SubstructureRedirectMask | SubstructureNotifyMask,
        &event);
    XFlush(x11Display());
    return QTest::qWaitFor([&] { return currentDesktop() == desktop; }, 5000);
}

// On another desktop the window stays shown while a plain one is hidden.
void expectShownOnAnotherDesktop(QWindow& window, QWindow& plain)
{
    ASSERT_TRUE(switchToDesktop(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewable(plain); }, 5000)) << "the plain window stays";
    EXPECT_TRUE(viewable(window)) << window.metaObject()->className();
    ASSERT_TRUE(switchToDesktop(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(plain); }, 5000));
}

unsigned long activeWindow()
{
    const auto active = x11Property(DefaultRootWindow(x11Display()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}



// Whether the window manager frames a window of |display| of its own within ten
// seconds. It announces itself early in its start, and a window mapped before it
// has taken over the existing ones is never framed: its map request is lost, so
// the probe asks again every quarter of a second.
bool framesNewWindows(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    bool framed = false;
    for (int wait = 0; wait < 200 && !framed; ++wait) {
        if (wait % 5 == 0)
            XMapWindow(display, probe);
        XSync(display, False);
        Window treeRoot = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, probe, &treeRoot, &parent, &children, &count))
            framed = parent != root;
        if (children)
            XFree(children);
        if (!framed)
            usleep(50 * 1000);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

// The window manager for the whole program, started before the application
// connects to the X server (openbox started beside a connected Qt client
// could hang at its start with the server grabbed) and ended at exit.
class WindowManager {
public:
    WindowManager()
    {
        Display* own = XOpenDisplay(nullptr);
        if (!own)
            return;
        char program[] = "openbox";
        char option[] = "--sm-disable";
        char* arguments[] = { program, option, nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, program, &actions, nullptr, arguments, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        const Atom check = XInternAtom(own, "_NET_SUPPORTING_WM_CHECK", False);
        for (int wait = 0; m_pid > 0 && wait < 200 && !m_running; ++wait) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long remaining = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(own, DefaultRootWindow(own), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                    &remaining, &data)
                    == Success
                && data)
                m_running = count == 1;
            if (data)
                XFree(data);
            if (!m_running)
                usleep(50 * 1000);
        }
        m_running = m_running && framesNewWindows(own);
        XCloseDisplay(own);
    }
    ~WindowManager()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_running; }

private:
    pid_t m_pid = 0;
    bool m_running = false;
};

const WindowManager windowManager;

class X11WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(windowManager.running()) << "openbox (scripts/packages.txt) did not start";
        backdrop.setFlags(Qt::FramelessWindowHint);
        backdrop.setGeometry(0, 0, 800, 600);
        backdrop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    }

    Backdrop backdrop;
};

} // namespace

// The input shape of the frame the window manager puts around |window|: it
// follows the window's own, shortly after each change.
int frameInputRectangles(QWindow& window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(x11Display(), x11Id(window), &root, &parent, &children, &count);
    if (children)
        XFree(children);
    int rectangles = 0;
    int ordering = 0;
    XRectangle* shape = XShapeGetRectangles(x11Display(), parent, ShapeInput, &rectangles, &ordering);
    if (shape)
        XFree(shape);
    return rectangles;
}

TEST_F(X11WindowsTest, ClicksInTheHoleReachTheWindowBelowUnderAWindowManager)
{
    ZentraCutoutWindow cutout;
    // A click through the hole raises the window below: the selection window stays on top.
    cutout.setWindowFlagStaysOnTop(true);
    // The window manager carries the window's input shape over to its frame shortly after.
    expectClicksThroughTheHole(
        cutout, backdrop, [&](bool inHole) { return (frameInputRectangles(cutout) == 0) == inHole; });
}

TEST_F(X11WindowsTest, TransparencyFollowsThePointerAcrossTheHoleWithinAPoll)
{
    ZentraCutoutWindow cutout;
    cutout.setGeometry(QRect(50, 50, 400, 300));
    cutout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cutout));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutout.geometry() == QRect(50, 50, 400, 300); }, 5000));
    pointerTo(QPoint(70, 70));
    QTest::qWait(50);
    cutout.setInputCutout(QRect(100, 50, 150, 150));
    cutout.setInputCutoutEnabled(true);
    ASSERT_FALSE(cutout.transparentToInput());

    QSignalSpy changed(&cutout, &ZentraCutoutWindow::transparentToInputChanged);
    std::vector<qint64> delays;
    for (int crossing = 0; crossing < 6; ++crossing) {
        const bool intoHole = crossing % 2 == 0;
        QElapsedTimer clock;
        clock.start();
        pointerTo(intoHole ? QPoint(200, 150) : QPoint(70, 70));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutout.transparentToInput() == intoHole; }, 2000)) << crossing;
        delays.push_back(clock.elapsed());
    }
    EXPECT_EQ(changed.count(), 6);
    std::string shown;
    for (const qint64 delay : delays)
        shown += std::to_string(delay) + " ms ";
    std::cout << "pointer crossing to transparency change: " << shown << std::endl;
    // One poll is 33 ms; the bound leaves room for a loaded machine.
    for (const qint64 delay : delays)
        EXPECT_LT(delay, 4 * ZentraCutoutWindow::pollInterval) << shown;
}

TEST_F(X11WindowsTest, FloatingAndCutoutWindowsAreOnEveryDesktopOnceMapped)
{
    ZentraFloatingWindow floating;
    floating.setGeometry(QRect(100, 100, 200, 150));
    ZentraCutoutWindow cutout;
    cutout.setGeometry(QRect(400, 100, 200, 150));
    for (QWindow* window : std::initializer_list<QWindow*> { &floating, &cutout }) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return onAllDesktops(*window); }, 5000)) << window->metaObject()->className();
        expectShownOnAnotherDesktop(*window, backdrop);
    }
    // Withdrawn and shown again: asked again.
    floating.hide();
    QTest::qWait(100);
    floating.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&floating));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onAllDesktops(floating); }, 5000));
    expectShownOnAnotherDesktop(floating, backdrop);
}

TEST_F(X11WindowsTest, TheFrameIsOnEveryDesktopAboveOthersLetsClicksThroughAndIsNeverActive)
{
    backdrop.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&backdrop));
    ZentraScreenFrame frame;
    frame.setBorderSize(10);
    frame.setColor(Qt::red);
    frame.setScreenIndex(0);
    QWindow* window = frame.frame()->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onAllDesktops(*window); }, 5000));
    expectShownOnAnotherDesktop(*window, backdrop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.frame()->geometry() == QGuiApplication::primaryScreen()->geometry(); }, 5000));

    // The window manager's own frame around the border window takes clicks on
    // the border pixels themselves (the test without a window manager in
    // frame_capture_x11_widgets_xvfb_test.cpp shows those going through: openbox
    // does not carry over an input shape that a window had before it was managed);
    // everything inside the border reaches the window below.
    clickAt(QPoint(400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 1; }, 5000)) << "a click inside the frame";
    QTest::qWait(200);
    EXPECT_NE(QGuiApplication::focusWindow(), window);
    EXPECT_NE(activeWindow(), x11Id(*window));
    EXPECT_FALSE(frame.frame()->isActiveWindow());
    const unsigned long above = XInternAtom(x11Display(), "_NET_WM_STATE_ABOVE", False);
    const auto states = x11Property(x11Id(*window), "_NET_WM_STATE", XA_ATOM);
    EXPECT_NE(std::find(states.begin(), states.end(), above), states.end()) << "kept above other windows";
    // Asked to, the window manager still does not activate it.
    frame.frame()->activateWindow();
    QTest::qWait(300);
    EXPECT_NE(activeWindow(), x11Id(*window));
}
