import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Components.MiniWindow
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The mini window and the media pop-out window under the openbox window
// manager, which stacks, minimises, restores and focuses them and keeps their
// urgency hints, read back from the X server: the mini window above the
// others, its controls after the pointer leaves it inactive, the pop-out
// window's urgency hint for another participant's share (not for the self
// user's) and its restore-and-raise from the minimised state.
TestCase {
    id: testCase

    property var otherWindows: []

    name: "WindowManager"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        App.clientService.coffeeBreak = false;
        app.settings.miniWindowGeometry.reset();
        app.settings.mediaWindowRect.reset();
        app.settings.miniWindowStageLayout.value = StageLayout.SpeakerView;
        app.showMiniWindow = false;
        App.appState.viewState = AppState.Stage;
        TestHelper.setCursorPos(1200, 900);
        tryVerify(() => ZentraUtils.cursorPos.x === 1200, 2000);
        wait(200);
        activateTestWindow();
    }

    function cleanup() {
        for (const other of otherWindows)
            other.destroy();
        otherWindows = [];
        app.showMiniWindow = false;
        App.appState.viewState = AppState.None;
        tryCompare(miniLoader, "item", null, 3000);
        app.reset();
        app.settings.miniWindowGeometry.reset();
        app.settings.mediaWindowRect.reset();
        wait(50);
    }

    function activateTestWindow() {
        testCase.Window.window.requestActivate();
        tryCompare(testCase.Window.window, "active", true, 5000);
    }

    // Another application's window, which takes the focus: a window of no
    // parent, so that none of the test's windows counts as active through it.
    function focusAnotherWindow() {
        const other = otherWindowComponent.createObject(null);
        testCase.otherWindows.push(other);
        tryCompare(other, "visible", true, 5000);
        other.requestActivate();
        tryCompare(other, "active", true, 5000);
        return other;
    }

    function openMini() {
        app.showMiniWindow = true;
        const window = miniLoader.item;
        verify(window);
        tryCompare(window, "visible", true, 5000);
        tryVerify(() => window.windowUtils.windowSettingsRestored, 3000);
        return window;
    }

    function test_mini_window_stays_above_the_others() {
        const window = openMini();
        tryVerify(() => TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_ABOVE") !== -1, 5000,
                  TestHelper.x11WindowStates(window).join(" "));
        // Above the test window, even once that one has the focus again.
        activateTestWindow();
        tryVerify(() => TestHelper.x11StackingIndex(window) > TestHelper.x11StackingIndex(testCase.Window.window), 5000,
                  TestHelper.x11StackingIndex(window) + " " + TestHelper.x11StackingIndex(testCase.Window.window));
        // Its place: the top left of the main window's screen, 384 × 230.
        const area = app.screen.availableGeometry;
        compare([window.width, window.height], [384, 230]);
        tryCompare(window, "x", area.x + DesignTokens.sizeSpacingMedium, 3000);
        compare(window.y, area.y + DesignTokens.sizeSpacingMedium);
    }

    function test_controls_hide_at_once_when_the_pointer_leaves_an_inactive_window() {
        const window = openMini();
        focusAnotherWindow();
        tryCompare(window.mini, "windowHasFocus", false, 3000);
        TestHelper.setCursorPos(window.x + 100, window.y + 100);
        tryCompare(window, "showControls", true, 3000);
        verify(!window.mini.windowHasFocus, "the focus stays where it is (no focus following the pointer)");
        TestHelper.setCursorPos(1200, 900);
        tryCompare(window.mini, "windowContainsMouse", false, 3000);
        tryCompare(window, "showControls", false, 100);
    }

    function openPopout() {
        app.settings.mediaWindowRect.value = Qt.rect(300, 200, 640, 420);
        const window = createTemporaryObject(popoutComponent, testCase);
        verify(window);
        tryCompare(window, "visible", true, 5000);
        tryVerify(() => TestHelper.x11StackingIndex(window) !== -1, 5000, "managed");
        // The window manager gives a new window the focus, and a window's
        // attention request ends when it gets the focus: a focus that came only
        // after a row's share would end that request before it was read.
        tryCompare(window, "active", true, 5000);
        return window;
    }

    function test_urgency_hint_for_another_participants_share_data() {
        return [
            { tag: "another participant", self: false, mainActive: false, urgent: true },
            { tag: "another participant, the main window active", self: false, mainActive: true, urgent: true },
            { tag: "the self user", self: true, mainActive: false, urgent: false },
        ];
    }
    function test_urgency_hint_for_another_participants_share(data) {
        const window = openPopout();
        // The test's window holds the pop-out window as the main window does.
        if (data.mainActive)
            activateTestWindow();
        else
            focusAnotherWindow();
        tryCompare(window, "activeFocusItem", null, 3000);
        verify(!window.active, "the pop-out window counts as active while another window has the focus");
        verify(!TestHelper.x11Urgent(window));
        verify(TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_DEMANDS_ATTENTION") === -1);
        app.addSharer("ada", { name: "Ada", self: data.self });
        tryCompare(app.userMediaSelector, "mediaCount", 1, 3000);
        // (Qt's X11 windows ask for attention through the window state; a
        // window manager may mirror it in the urgency flag of WM_HINTS.)
        const asking = () => TestHelper.x11Urgent(window)
                       || TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_DEMANDS_ATTENTION") !== -1;
        if (data.urgent) {
            tryVerify(asking, 3000, TestHelper.x11WindowStates(window).join(" "));
        } else {
            wait(500);
            verify(!asking(), TestHelper.x11WindowStates(window).join(" "));
        }
    }

    function test_restore_and_raise_from_minimised() {
        const window = openPopout();
        const other = focusAnotherWindow();
        window.showMinimized();
        tryVerify(() => TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_HIDDEN") !== -1, 5000,
                  TestHelper.x11WindowStates(window).join(" "));
        app.restoreAndRaiseMediaViewPopout();
        tryVerify(() => TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_HIDDEN") === -1, 5000,
                  TestHelper.x11WindowStates(window).join(" "));
        tryCompare(window, "visibility", Window.Windowed, 5000);
        tryCompare(window, "active", true, 5000);
        tryVerify(() => TestHelper.x11StackingIndex(window) > TestHelper.x11StackingIndex(other), 5000,
                  TestHelper.x11StackingIndex(window) + " " + TestHelper.x11StackingIndex(other));
        compare([window.width, window.height], [640, 420]);
    }

    MiniWindowTestApp {
        id: app

        readonly property color color: DesignTokens.colorBackgroundBase

        signal hidePopoutMediaView
        signal restoreAndRaiseMediaViewPopout

        MiniWindow {
            id: miniLoader
        }
    }
    Component {
        id: popoutComponent

        MediaPopoutWindow {}
    }
    Component {
        id: otherWindowComponent

        Window {
            color: "gray"
            height: 500
            title: "Another application"
            visible: true
            width: 700
            x: 250
            y: 150
        }
    }
}
