// The global key listener against a real X server, with keys injected
// through XTest.
#include "log_capture.h"
#include "keys/global_key_listener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>

// clang-format off
// X11 headers last: they define macros that clash with other names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

namespace {

// Processes events until |condition| holds, or gives up after 10 seconds so that a missing signal
// fails the test instead of hanging it. The condition is tested first, so one that already holds
// returns at once.
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// File descriptors of this process's sockets.
QSet<int> openSockets()
{
    QSet<int> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed between the listing and this call; with |error| given, that
        // entry is skipped instead of throwing.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        // On Linux the link of a socket reads "socket:" followed by its inode, and the name of the
        // entry is the descriptor number.
        if (!error && target.string().starts_with("socket:"))
            sockets.insert(std::stoi(entry.path().filename().string()));
    }
    return sockets;
}

QList<int> keysOf(const QSignalSpy& spy)
{
    QList<int> keys;
    for (const QList<QVariant>& args : spy)
        keys.append(args.at(0).toInt());
    return keys;
}

class GlobalKeyListenerX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With either variable naming Wayland the listener ends up Failed, so a desktop session's
        // values must not leak into the tests.
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        // The test's own connection, separate from the listener's, so injected keys travel through
        // the server like those of another client.
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int eventBase, errorBase, major, minor;
        ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, and then |display| may be null.
        if (display)
            XCloseDisplay(display);
    }

    // Injects a key event and waits until the server has taken it.
    void key(KeySym keysym, bool press)
    {
        // Gives 0 when no key of the current keyboard map produces |keysym|.
        const KeyCode keycode = XKeysymToKeycode(display, keysym);
        ASSERT_NE(keycode, 0);
        XTestFakeKeyEvent(display, keycode, press, CurrentTime);
        // The server has handled the event after this, but the listener may not have read it yet;
        // hence the tests use waitUntil before they look at the spies.
        XSync(display, False);
    }

    Display* display = nullptr;
};

TEST_F(GlobalKeyListenerX11Test, XTestPressAndReleaseGiveOneDownAndOneUp)
{
    GlobalKeyListener listener;
    QSignalSpy down(&listener, &GlobalKeyListener::keyDown);
    QSignalSpy up(&listener, &GlobalKeyListener::keyUp);
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_A, Qt::Key_B }));
    ASSERT_EQ(listener.status(), GlobalKeyListener::Listening);

    key(XK_a, true);
    key(XK_a, true); // pressed again while held, like an auto-repeat
    // This can already hold after the first press. A second key-down caused by the repeat would
    // show up in the full lists compared at the end.
    ASSERT_TRUE(waitUntil([&] { return down.size() == 1; }));
    key(XK_a, false);
    ASSERT_TRUE(waitUntil([&] { return up.size() == 1; }));

    // Keys not registered are not reported; B marks the end of the sequence.
    key(XK_c, true);
    key(XK_c, false);
    key(XK_b, true);
    key(XK_b, false);
    // Events arrive in order, so once B's release is in, a wrongly reported C would be in the
    // lists as well.
    ASSERT_TRUE(waitUntil([&] { return up.size() == 2; }));
    EXPECT_EQ(keysOf(down), (QList<int> { Qt::Key_A, Qt::Key_B }));
    EXPECT_EQ(keysOf(up), (QList<int> { Qt::Key_A, Qt::Key_B }));
}

TEST_F(GlobalKeyListenerX11Test, ModifierKeysAreReportedOnce)
{
    GlobalKeyListener listener;
    QSignalSpy down(&listener, &GlobalKeyListener::keyDown);
    QSignalSpy up(&listener, &GlobalKeyListener::keyUp);
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_Shift, Qt::Key_Control }));

    key(XK_Shift_L, true);
    ASSERT_TRUE(waitUntil([&] { return down.size() == 1; }));
    key(XK_Shift_R, true); // Shift stays held while either key is
    key(XK_Shift_L, false);
    key(XK_Control_L, true);
    // The second key-down must be Control. Had the right Shift key been reported separately, it
    // would have come before it.
    ASSERT_TRUE(waitUntil([&] { return down.size() == 2; }));
    // The last Shift key goes up, and only now is Shift released.
    key(XK_Shift_R, false);
    key(XK_Control_L, false);
    ASSERT_TRUE(waitUntil([&] { return up.size() == 2; }));
    EXPECT_EQ(keysOf(down), (QList<int> { Qt::Key_Shift, Qt::Key_Control }));
    EXPECT_EQ(keysOf(up), (QList<int> { Qt::Key_Shift, Qt::Key_Control }));
}

TEST_F(GlobalKeyListenerX11Test, ModifierHeldBeforeStartCountsFromTheNextChange)
{
    // Pressed before the listener exists, so it sees no change for this key itself.
    key(XK_Control_L, true);
    GlobalKeyListener listener;
    QSignalSpy down(&listener, &GlobalKeyListener::keyDown);
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_Shift, Qt::Key_Control }));

    key(XK_Shift_L, true);
    // The Shift press is the first change seen, and its state includes Control, so both are
    // reported. Shift comes first although Control was pressed earlier.
    ASSERT_TRUE(waitUntil([&] { return down.size() == 2; }));
    EXPECT_EQ(keysOf(down), (QList<int> { Qt::Key_Shift, Qt::Key_Control }));
    // The server keeps key state between tests, so keys pressed here must be let go.
    key(XK_Shift_L, false);
    key(XK_Control_L, false);
}

TEST_F(GlobalKeyListenerX11Test, LostConnectionReleasesHeldKeysAndIsReported)
{
    LogCapture log;
    // The fixture's connection is already open and thus in this set, which leaves the tap's socket
    // as the only new one.
    const QSet<int> socketsBefore = openSockets();
    GlobalKeyListener listener;
    QSignalSpy down(&listener, &GlobalKeyListener::keyDown);
    QSignalSpy up(&listener, &GlobalKeyListener::keyUp);
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    ASSERT_EQ(listener.status(), GlobalKeyListener::Listening);
    const QSet<int> tapSockets = openSockets() - socketsBefore;
    // There must be exactly one, or the wrong connection could be cut. Shutting it down ends the
    // traffic but leaves the descriptor open for its owner to close.
    ASSERT_EQ(tapSockets.size(), 1);

    key(XK_a, true);
    ASSERT_TRUE(waitUntil([&] { return down.size() == 1; }));

    // The connection breaks while the key is held.
    ::shutdown(*tapSockets.begin(), SHUT_RDWR);
    ASSERT_TRUE(waitUntil([&] { return listener.status() == GlobalKeyListener::Failed; }));
    EXPECT_EQ(keysOf(up), QList<int> { Qt::Key_A });
    EXPECT_TRUE(log.contains(flog::ERRO, "key event tap was disabled by the system and cannot be enabled again"));
    // The server still holds A down; without this release the press below would not be a fresh
    // one.
    key(XK_a, false);

    // Once stopped, the next registration connects again.
    listener.unregisterAllKeys();
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    key(XK_a, true);
    key(XK_a, false);
    ASSERT_TRUE(waitUntil([&] { return up.size() == 2; }));
    // One key-down came from each connection. Of the two key-ups, the first was made up when the
    // connection broke.
    EXPECT_EQ(keysOf(down), (QList<int> { Qt::Key_A, Qt::Key_A }));
}

TEST_F(GlobalKeyListenerX11Test, NoGlobalKeysInWaylandOrWithoutDisplay)
{
    // Kept because the last case overwrites DISPLAY, which has to be put back.
    const QByteArray x11Display = qgetenv("DISPLAY");
    const std::pair<const char*, const char*> environments[] = {
        { "XDG_SESSION_TYPE", "wayland" },
        { "WAYLAND_DISPLAY", "wayland-0" },
        { "DISPLAY", "" },
    };
    for (const auto& [name, value] : environments) {
        LogCapture log;
        // Set before the listener is made, so that it starts in the changed environment.
        qputenv(name, value);
        GlobalKeyListener listener;
        // These are EXPECT and not ASSERT: an ASSERT would leave the function on failure and skip
        // restoring the environment below.
        EXPECT_TRUE(listener.registerKey(Qt::Key_A)) << name;
        EXPECT_EQ(listener.status(), GlobalKeyListener::Failed) << name;
        // The message names CGEventTap on X11 as well, so changing its text affects the tests of
        // both platforms.
        EXPECT_TRUE(log.contains(flog::ERRO, "failed to create CGEventTap")) << name;
        qunsetenv("XDG_SESSION_TYPE");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", x11Display);
    }
}

} // namespace
