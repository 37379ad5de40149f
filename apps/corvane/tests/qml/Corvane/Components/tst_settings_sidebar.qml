import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The settings overlay over the main window's home view and the settings
// panel on its own: opening and closing, the page stack's pushes and back
// paths, the small-screen layout, quick toggles and the focus hand-back, the
// narrow window, the dialog count, and pictures of the open overlay.
TestCase {
    id: testCase

    property var app: null

    name: "SettingsSidebar"
    when: windowShown

    Component {
        id: standalonePanel

        PanelSidebarSettings {
            height: 700
            width: 400
        }
    }
    Component {
        id: narrowOverlay

        OverlaySidebarSettings {
            height: 600
            width: 300
        }
    }
    Component {
        id: focusTarget

        Rectangle {
            activeFocusOnTab: true
            color: "transparent"
            height: 10
            width: 10
        }
    }

    function init() {
        AppFixtures.setCompanies([{ "id": "c-1", "displayName": "Northwind Studios" }]);
        App.clientService.companyId = "c-1";
        App.clientService.company = App.clientService.companyModel.get(0);
        App.platformManager.initialFetchCompleted = true;
        App.meetingManager.initialFetchCompleted = true;
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null, { width: 1280, height: 800 });
        tryCompare(app, "mainWindowStartupComplete", true);
        // (The window takes the size it had last.)
        app.width = 1280;
        app.height = 800;
        tryCompare(overlay(), "isSmallScreenLayout", false);
        app.autoShowCompanySwitchDialog = false;
        App.appState.viewState = AppState.Home;
        // At home means the home view made and shown: its loader builds it
        // asynchronously, and the view's focus settles only once it is done,
        // which would otherwise take the focus from a test already running.
        tryVerify(() => {
            for (let item = findNamed(app.contentItem, "HomeView room list"); item; item = item.parent) {
                if (item.hasOwnProperty("_show"))
                    return item.status === Loader.Ready && item._show;
            }
            return false;
        }, 10000, "the home view made and shown");
        app.requestActivate();
        tryCompare(app, "active", true, 10000);
    }

    function cleanup() {
        App.appState.viewState = AppState.None;
        App.updateStatus = Updater.NoUpdateAvailable;
        App.devMode = false;
        app.settings.darkTheme.value = false;
        app.settings.a11yTheme.value = false;
        app.destroy();
        wait(0);
        app = null;
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function overlay() {
        return findNamed(app.contentItem, "OverlaySidebarSettings");
    }
    function panel() {
        return findNamed(app.contentItem, "OverlaySidebarSettings panel");
    }
    function stackOf(owner) {
        tryVerify(() => findNamed(owner, "PanelSidebarSettings stack") !== null, 5000);
        return findNamed(owner, "PanelSidebarSettings stack");
    }
    function openOverlay() {
        app.toggleAppStateSettingsSidebar();
        tryCompare(overlay(), "isOpen", true);
        tryCompare(panel(), "closedPct", 0);
        const stack = stackOf(panel());
        tryVerify(() => !!stack.currentView && stack.currentView.objectName === "ListSubViewSettings");
        tryVerify(() => !!stack.currentView.contentItem);
        return stack;
    }
    function closeOverlay() {
        app.toggleAppStateSettingsSidebar();
        tryCompare(overlay(), "isOpen", false);
        tryCompare(panel(), "visible", false);
    }
    function clickEntry(stack, name) {
        const row = findNamed(stack.currentView, name);
        verify(row, name);
        tryVerify(() => row.visible && row.width > 0);
        // The rows of a page just made are laid out at the next polish; a
        // focused row is scrolled into view.
        waitForRendering(stack.currentView.contentItem);
        row.forceActiveFocus();
        waitForRendering(stack.currentView.contentItem);
        // A scroll into view may still move it: click once it stands still in the window.
        let last = null;
        tryVerify(() => {
            const at = row.mapToItem(null, 0, 0);
            const still = last !== null && at.x === last.x && at.y === last.y;
            last = at;
            return still && at.y >= 0 && at.y + row.height <= app.height;
        }, 5000, "the row stands still in view");
        mouseClick(row);
    }
    // The back key, once the focus is on the current page.
    function backKey(stack) {
        const view = stack.currentView;
        tryVerify(() => {
            for (let item = app.activeFocusItem; item; item = item.parent) {
                if (item === view)
                    return true;
            }
            return false;
        }, 5000, "the focus is on " + view.objectName);
        AppFixtures.keyClick(app, ZentraAccessibility.keyBack[0]);
    }
    function currentName(stack) {
        return stack.currentView ? stack.currentView.objectName : "";
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("settings_sidebar");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(app.contentItem);
        wait(400);
        waitForRendering(app.contentItem);
        verify(TestHelper.grabWindow(app, path), path);
        return path;
    }

    function test_pushes_of_the_pages_data() {
        return [
            { tag: "audio", path: ["ListItemEnterSubviewAudioSettings"], page: "ListSubViewAudioSettings" },
            { tag: "expert audio", path: ["ListItemEnterSubviewAudioSettings", "ListSubViewAudioSettings advanced settings"], page: "ListSubViewExpertAudioSettings" },
            { tag: "signal processing", path: ["ListItemEnterSubviewAudioSettings", "ListSubViewAudioSettings advanced settings", "ListSubViewExpertAudioSettings signal processing"], page: "ListSubViewExpertAudioProcessingSettings" },
            { tag: "video", path: ["ListItemEnterSubviewVideoSettings"], page: "ListSubViewVideoSettings" },
            { tag: "general", path: ["ListItemEnterSubViewGeneralSettings"], page: "ListSubViewGeneralSettings" },
            { tag: "feature settings", path: ["ListItemEnterSubViewGeneralSettings", "ListSubViewGeneralSettings feature settings"], page: "ListSubViewGeneralFeatureSettings" },
            { tag: "accessibility", path: ["ListItemEnterSubviewAccessibility"], page: "ListSubViewAccessibilitySettings" },
            { tag: "shortcuts", path: ["ListItemEnterSubviewAccessibility", "ListItemEnterKeyboardShortcuts"], page: "ListSubViewKeyboardShortcuts" },
            { tag: "previews", path: ["ListItemEnterSubViewFeaturePreviews"], page: "ListSubViewFeaturePreviews" },
            { tag: "news", path: ["ListItemEnterSubViewNewsFeed"], page: "ListSubViewNewsFeed" }
        ];
    }
    function test_pushes_of_the_pages(data) {
        const stack = openOverlay();
        for (let i = 0; i < data.path.length; ++i) {
            clickEntry(stack, data.path[i]);
            tryVerify(() => stack.currentIndex === i + 1);
        }
        compare(currentName(stack), data.page);
        // Back key by back key to the root page, and once more closes the overlay.
        for (let i = data.path.length; i > 0; --i) {
            backKey(stack);
            tryCompare(stack, "currentIndex", i - 1);
        }
        compare(currentName(stack), "ListSubViewSettings");
        backKey(stack);
        tryCompare(overlay(), "isOpen", false);
    }

    function test_benchmark_and_developer_pages_are_pushed() {
        App.devMode = true;
        const stack = openOverlay();
        clickEntry(stack, "ListItemEnterSubViewDeveloperSettings");
        tryCompare(stack, "currentIndex", 1);
        compare(currentName(stack), "ListSubViewDeveloperSettings");
        tryVerify(() => !!stack.currentView.contentItem);
        verify(findNamed(stack.currentView, "ListSubViewDeveloperSettings facts").visible);
        backKey(stack);
        tryCompare(stack, "currentIndex", 0);
        clickEntry(stack, "ListItemEnterSubViewGeneralSettings");
        tryCompare(stack, "currentIndex", 1);
        const about = findNamed(stack.currentView, "ListItemAboutCorvane");
        about.goToBenchmark();
        tryCompare(stack, "currentIndex", 2);
        compare(currentName(stack), "ListSubViewBenchmark");
        App.devMode = false;
    }

    function test_closing_returns_to_the_root_page() {
        let stack = openOverlay();
        clickEntry(stack, "ListItemEnterSubviewAccessibility");
        tryCompare(stack, "currentIndex", 1);
        clickEntry(stack, "ListItemEnterKeyboardShortcuts");
        tryCompare(stack, "currentIndex", 2);
        closeOverlay();
        // A closed overlay holds no pages.
        compare(panel().contentItem, null);
        stack = openOverlay();
        compare(stack.currentIndex, 0);
        compare(currentName(stack), "ListSubViewSettings");
    }

    function test_a_press_outside_or_a_state_change_closes_it() {
        openOverlay();
        verify(overlay().showModalOverlay);
        mouseClick(app.contentItem, 100, 400);
        tryCompare(overlay(), "isOpen", false);
        tryCompare(panel(), "visible", false);
        openOverlay();
        App.appState.state = AppState.Connecting;
        tryCompare(overlay(), "isOpen", false);
    }

    function test_small_screen_layout_shows_the_root_header() {
        let stack = openOverlay();
        const header = () => findNamed(stack.currentView, "ListSubView header");
        verify(!header().visible);
        closeOverlay();
        app.width = 400;
        tryCompare(overlay(), "isSmallScreenLayout", true);
        stack = openOverlay();
        verify(!overlay().showModalOverlay);
        tryCompare(panel(), "width", overlay().width);
        compare(panel().height, overlay().height);
        verify(header().visible);
        compare(header().text, "Settings");
        const back = findNamed(header(), "ListSubView back button");
        verify(back.visible);
        mouseClick(back);
        tryCompare(overlay(), "isOpen", false);
    }

    function test_toggling_twice_ends_closed_with_the_focus_back() {
        const target = focusTarget.createObject(app.contentItem);
        target.forceActiveFocus();
        verify(target.activeFocus);
        app.toggleAppStateSettingsSidebar();
        tryVerify(() => panel().closedPct < 1);
        // The slide turns back from where it is, without a jump.
        const before = panel().closedPct;
        app.toggleAppStateSettingsSidebar();
        compare(panel().closedPct, before);
        verify(panel().visible);
        tryCompare(panel(), "visible", false);
        compare(overlay().isOpen, false);
        tryVerify(() => target.activeFocus);
        target.destroy();
    }

    function test_fifty_toggles_end_as_the_last() {
        for (let i = 0; i < 50; ++i)
            app.toggleAppStateSettingsSidebar();
        compare(overlay().isOpen, false);
        tryCompare(panel(), "visible", false);
        for (let i = 0; i < 51; ++i)
            app.toggleAppStateSettingsSidebar();
        compare(overlay().isOpen, true);
        tryCompare(panel(), "closedPct", 0);
        closeOverlay();
    }

    function test_a_focus_item_gone_while_open() {
        const target = focusTarget.createObject(app.contentItem);
        target.forceActiveFocus();
        openOverlay();
        target.destroy();
        wait(0);
        closeOverlay();
        verify(!overlay().isOpen);
    }

    function test_it_counts_as_a_dialog_while_open() {
        const before = app.dialogCount;
        openOverlay();
        compare(app.dialogCount, before + 1);
        closeOverlay();
        tryCompare(app, "dialogCount", before);
    }

    function test_tab_can_leave_the_panel() {
        openOverlay();
        const panelItem = panel();
        let left = false;
        for (let i = 0; i < 200 && !left; ++i) {
            keyClick(Qt.Key_Tab);
            let inside = false;
            for (let item = app.activeFocusItem; item; item = item.parent) {
                if (item === panelItem)
                    inside = true;
            }
            left = !inside && app.activeFocusItem !== null;
        }
        verify(left, "the focus left the panel by Tab");
        closeOverlay();
    }

    function test_a_narrow_overlay_keeps_its_margins() {
        const narrow = narrowOverlay.createObject(app.contentItem);
        app.toggleAppStateSettingsSidebar();
        const inner = findNamed(narrow, "OverlaySidebarSettings panel");
        tryCompare(inner, "closedPct", 0);
        compare(narrow.isSmallScreenLayout, false);
        compare(inner.width, 300 - 2 * DesignTokens.sizeSpacingSmall);
        app.toggleAppStateSettingsSidebar();
        tryCompare(inner, "visible", false);
        narrow.destroy();
    }

    function test_the_panel_returns_to_its_root_when_hidden() {
        const standalone = standalonePanel.createObject(app.contentItem);
        let wentBack = 0;
        standalone.goBack.connect(() => ++wentBack);
        const stack = stackOf(standalone);
        tryVerify(() => currentName(stack) === "ListSubViewSettings" && !!stack.currentView.contentItem);
        clickEntry(stack, "ListItemEnterSubViewGeneralSettings");
        tryCompare(stack, "currentIndex", 1);
        standalone.show = false;
        standalone.show = true;
        tryCompare(stack, "currentIndex", 0);
        compare(stackOf(standalone), stack, "the content stayed loaded");
        stack.currentView.focusFirstInContent();
        backKey(stack);
        compare(wentBack, 1);
        standalone.destroy();
    }

    // The settings pop-out window holds a panel of its own without rounded
    // corners; a push and the back key work in it, and each opening starts
    // on the root page.
    function test_the_pop_out_window() {
        const popout = app.popoutWindows.settings;
        for (let round = 0; round < 2; ++round) {
            popout.open();
            tryVerify(() => !!popout.window && popout.window.visible, 10000, "the pop-out window shows");
            const window = popout.window;
            const inner = findNamed(window.contentItem, "PanelSidebarSettings");
            verify(inner, "the settings panel in the pop-out window");
            compare(inner.radius, 0);
            const stack = stackOf(window.contentItem);
            tryVerify(() => currentName(stack) === "ListSubViewSettings" && !!stack.currentView.contentItem);
            compare(stack.currentIndex, 0);
            window.requestActivate();
            tryCompare(window, "active", true, 10000);
            const enterGeneral = () => {
                tryVerify(() => {
                    const row = findNamed(stack.currentView, "ListItemEnterSubViewGeneralSettings");
                    return !!row && row.visible && row.width > 0;
                }, 5000, "the general entry");
                waitForRendering(stack.currentView.contentItem);
                mouseClick(findNamed(stack.currentView, "ListItemEnterSubViewGeneralSettings"));
                tryCompare(stack, "currentIndex", 1);
            };
            enterGeneral();
            compare(currentName(stack), "ListSubViewGeneralSettings");
            const view = stack.currentView;
            tryVerify(() => {
                for (let item = window.activeFocusItem; item; item = item.parent) {
                    if (item === view)
                        return true;
                }
                return false;
            }, 5000, "the focus on the general page");
            AppFixtures.keyClick(window, ZentraAccessibility.keyBack[0]);
            tryCompare(stack, "currentIndex", 0);
            // Left on a sub-page: the next opening still starts at the root page.
            enterGeneral();
            popout.close();
            tryVerify(() => !popout.isOpen, 10000, "the pop-out window closed");
        }
    }

    function test_pictures_data() {
        return [
            { tag: "light", dark: false, width: 1280 },
            { tag: "dark", dark: true, width: 1280 },
            { tag: "light_small", dark: false, width: 400 },
            { tag: "dark_small", dark: true, width: 400 }
        ];
    }
    function test_pictures(data) {
        app.settings.darkTheme.value = data.dark;
        App.updateStatus = Updater.UpdateReady;
        app.width = data.width;
        openOverlay();
        grab("overlay_" + data.tag);
        const unnamed = TestHelper.unnamedControls(panel());
        compare(unnamed, [], unnamed.join("\n"));
        closeOverlay();
    }
}
