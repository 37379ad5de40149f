import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The product's main window and its mini window under the openbox window
// manager: the main window's loader holds the mini window only while in a
// room; minimising the main window there opens the mini window, restoring it
// closes it; the main window's alert asks for attention while the mini window
// has the focus; the setting that keeps it open holds it beside the shown main
// window until its close button; leaving the room ends it.
TestCase {
    id: testCase

    property var window: null

    name: "MainWindowMiniWindow"
    when: windowShown

    function init() {
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.appState.viewState = AppState.None;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one" });
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null);
        verify(window);
        tryCompare(window, "mainWindowStartupComplete", true);
        window.settings.miniWindowGeometry.reset();
        window.settings.enablePersistentMiniWindow.value = false;
        window.settings.enableMiniWindowOnAppMinimize.value = true;
        tryCompare(window, "visible", true, 5000);
        tryVerify(() => TestHelper.x11StackingIndex(window) !== -1, 5000, "the main window managed");
    }

    function cleanup() {
        App.appState.viewState = AppState.None;
        App.clientService.connected = false;
        AppFixtures.setCurrentRoom({});
        if (window) {
            window.settings.enablePersistentMiniWindow.value = false;
            window.settings.miniWindowGeometry.reset();
            window.destroy();
            window = null;
        }
        wait(50);
    }

    function loader() {
        const found = findChild(window.contentItem, "Main mini window");
        verify(found, "the main window's mini-window loader");
        return found;
    }
    // The mini window itself, or null.
    function miniWindow() {
        const outer = loader();
        return outer.item ? outer.item.item : null;
    }
    function enterRoom() {
        App.clientService.connected = true;
        App.appState.viewState = AppState.Stage;
        tryVerify(() => window.uiFeatureAccessManager.featureMiniWindowAvailable, 3000, "the mini window available");
    }
    function minimise() {
        window.showMinimized();
        tryCompare(window, "windowIsMinimized", true, 5000);
    }
    function restore() {
        window.showNormal();
        tryCompare(window, "windowIsMinimized", false, 5000);
    }

    function test_loader_holds_the_mini_window_only_in_a_room() {
        verify(!loader().active, "at no view");
        App.appState.viewState = AppState.Home;
        verify(!loader().active, "at home");
        App.appState.viewState = AppState.Connecting;
        verify(loader().active, "entering a room");
        verify(loader().item);
        verify(!miniWindow(), "no window while the main window shows");
        App.appState.viewState = AppState.Stage;
        verify(loader().active, "on the stage");
        App.appState.viewState = AppState.Home;
        verify(!loader().active, "left the room");
    }

    function test_minimising_in_a_room_opens_it_and_restoring_closes_it() {
        enterRoom();
        verify(!miniWindow());
        minimise();
        verify(window.showMiniWindow);
        tryVerify(() => !!miniWindow() && miniWindow().visible, 5000, "the mini window shows");
        const mini = miniWindow();
        const area = window.screen.availableGeometry;
        tryCompare(mini, "x", area.x + DesignTokens.sizeSpacingMedium, 3000);
        compare([mini.y, mini.width, mini.height], [area.y + DesignTokens.sizeSpacingMedium, 384, 230]);
        tryVerify(() => TestHelper.x11WindowStates(mini).indexOf("_NET_WM_STATE_ABOVE") !== -1, 5000,
                  TestHelper.x11WindowStates(mini).join(" "));
        restore();
        verify(!window.showMiniWindow);
        tryVerify(() => !miniWindow(), 3000, "the mini window closed");
        // Minimised outside a room, nothing opens.
        App.appState.viewState = AppState.Home;
        minimise();
        wait(200);
        verify(!loader().active);
        restore();
    }

    // The mini window takes the focus when it opens; an alert of the
    // minimised main window (a chat message's) still asks for attention.
    function test_main_window_alert_while_the_mini_window_has_the_focus() {
        enterRoom();
        minimise();
        tryVerify(() => !!miniWindow() && miniWindow().visible, 5000, "the mini window shows");
        tryCompare(miniWindow().mini, "windowHasFocus", true, 5000);
        verify(!window.active, "the main window counts as active while the mini window has the focus");
        const asking = () => TestHelper.x11Urgent(window)
                       || TestHelper.x11WindowStates(window).indexOf("_NET_WM_STATE_DEMANDS_ATTENTION") !== -1;
        verify(!asking(), TestHelper.x11WindowStates(window).join(" "));
        verify(window.stageNotificationManager);
        window.stageNotificationManager.triggerMainWindowAlert();
        tryVerify(asking, 3000, TestHelper.x11WindowStates(window).join(" "));
        restore();
    }

    function test_minimising_opens_nothing_with_the_setting_off() {
        window.settings.enableMiniWindowOnAppMinimize.value = false;
        enterRoom();
        minimise();
        wait(300);
        verify(!window.showMiniWindow);
        verify(!miniWindow());
        restore();
    }

    function test_kept_open_beside_the_main_window_until_closed() {
        enterRoom();
        window.settings.enablePersistentMiniWindow.value = true;
        tryVerify(() => !!miniWindow() && miniWindow().visible, 5000, "shown beside the main window");
        verify(!window.windowIsMinimized);
        // Minimising and restoring the main window leaves it open, and shown
        // while the main window is minimised.
        const kept = miniWindow();
        minimise();
        wait(300);
        verify(TestHelper.x11WindowStates(kept).indexOf("_NET_WM_STATE_HIDDEN") === -1,
               TestHelper.x11WindowStates(kept).join(" "));
        verify(TestHelper.x11StackingIndex(kept) !== -1, "still managed");
        restore();
        wait(200);
        verify(!!miniWindow(), "still open");
        miniWindow().menu.closeMiniWindow();
        compare(window.settings.enablePersistentMiniWindow.value, false);
        tryVerify(() => !miniWindow(), 3000, "closed by its close button");
        verify(!window.windowIsMinimized);
        // Leaving the room takes a kept window with it.
        window.settings.enablePersistentMiniWindow.value = true;
        tryVerify(() => !!miniWindow(), 5000);
        App.appState.viewState = AppState.Home;
        verify(!miniWindow());
        verify(!loader().active);
    }
}
