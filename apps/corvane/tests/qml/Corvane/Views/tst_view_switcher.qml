import QtQuick
import QtTest
import Zentra
import Corvane.Views
import CorvaneTest
import ruzazu

// The view switcher with real timers: the loaders' delays and fades, the
// busy indicator's count and hysteresis, and the layers above the views.
TestCase {
    id: testCase

    property int largeViewParts: 0

    name: "ViewSwitcher"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: viewsStub
        property bool isShuttingDown: false
        property alias screenBreakpointHelper: breakpoints
        property var settingsDev: ({ minimalStage: false })

        signal toggleAppStateSettingsSidebar

        ScreenBreakpointHelper {
            id: breakpoints
        }

        // Counts what the loaders under test register (the switcher below
        // has its own count).
        QtObject {
            id: viewsStub

            property int busyCount: 0

            function registerBusyIndicator() {
                busyCount += 1;
            }
            function unregisterBusyIndicator() {
                busyCount -= 1;
            }
        }
    }

    Component {
        id: view

        Rectangle {
            color: "steelblue"
        }
    }
    Component {
        id: viewLoader

        ViewLoader {
            height: 200
            sourceComponent: view
            width: 200
        }
    }
    // A view made over many frames whatever the build's speed: each of its
    // parts takes a millisecond to complete.
    Component {
        id: largeView

        Item {
            Repeater {
                model: 300

                Rectangle {
                    color: "steelblue"
                    height: 2
                    width: 2
                    x: index

                    Component.onCompleted: {
                        testCase.largeViewParts += 1;
                        const end = Date.now() + 1;
                        while (Date.now() < end) {}
                    }
                }
            }
        }
    }
    Component {
        id: largeViewLoader

        ViewLoader {
            height: 200
            loadDelay: 0
            sourceComponent: largeView
            width: 200
        }
    }
    Component {
        id: switcher

        AppStateViews {
            height: 600
            width: 800
        }
    }
    Component {
        id: missingViewLoader

        ViewLoader {
            height: 600
            load: true
            source: "qrc:/qt/qml/Corvane/Views/NoSuchView.qml"
            width: 800
        }
    }

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function activeLoaders(views) {
        const layer = findChild(views, "AppStateViews views");
        let count = 0;
        for (let i = 0; i < layer.children.length; ++i)
            count += layer.children[i].active ? 1 : 0;
        return count;
    }

    function cleanup() {
        App.appState.viewState = AppState.None;
        App.devMode = false;
        app.isShuttingDown = false;
        tryCompare(viewsStub, "busyCount", 0, 3000);
    }

    // Login to Home: the old view fades out at once, the busy indicator holds
    // the 500 ms delay, the new view is created then and shown 300 ms later.
    function test_switch_delays_and_fades() {
        const shown = testCase.Window.window.contentItem;
        const login = createTemporaryObject(viewLoader, shown, { load: true });
        const home = createTemporaryObject(viewLoader, shown);
        tryCompare(login, "_show", true, 3000);
        tryCompare(login, "opacity", 1, 3000);
        compare(viewsStub.busyCount, 0);

        const switched = Date.now();
        login.load = false;
        home.load = true;
        verify(!login._show, "the old view stops showing at once");
        compare(viewsStub.busyCount, 1, "the delay holds the busy indicator");
        verify(login.item !== null, "the old view lives while it fades");
        compare(home.item, null, "nothing is created before the delay");
        tryVerify(() => login.opacity < 1, 3000, "the old view fades out");
        tryVerify(() => home.item !== null, 3000);
        const created = Date.now() - switched;
        verify(created >= 475, "created after " + created + " ms");
        compare(viewsStub.busyCount, 0);
        verify(!home._show);
        tryCompare(home, "_show", true, 3000);
        const shownAfter = Date.now() - switched;
        verify(shownAfter >= 760, "shown after " + shownAfter + " ms");
        tryCompare(home, "opacity", 1, 3000);
        tryCompare(login, "active", false, 3000);
        compare(login.item, null, "the old view is gone after its fade");
    }

    function test_stage_is_created_after_1000_ms() {
        const stage = createTemporaryObject(viewLoader, testCase.Window.window.contentItem, { loadDelay: 1000 });
        const started = Date.now();
        stage.load = true;
        compare(stage.item, null);
        compare(viewsStub.busyCount, 1);
        tryVerify(() => stage.item !== null, 3000);
        verify(Date.now() - started >= 950, "created after " + (Date.now() - started) + " ms");
    }

    function test_state_flipping_back_within_the_delay_creates_nothing() {
        // A long delay, so that a held-up test thread still turns back within it.
        const loader = createTemporaryObject(viewLoader, testCase.Window.window.contentItem, { loadDelay: 3000 });
        loader.load = true;
        wait(200);
        loader.load = false;
        compare(viewsStub.busyCount, 0);
        wait(3500);
        compare(loader.status, Loader.Null);
        compare(loader.item, null);
        const again = Date.now();
        loader.load = true;
        tryVerify(() => loader.item !== null, 6000);
        verify(Date.now() - again >= 2850, "a new load waits its whole delay again: " + (Date.now() - again) + " ms");
    }

    // A view taken back while it is still being made is finished, then let go:
    // a creation cut short would leave objects the engine never frees.
    function test_a_view_taken_back_while_being_made_is_finished_first() {
        largeViewParts = 0;
        const loader = createTemporaryObject(largeViewLoader, testCase.Window.window.contentItem);
        loader.load = true;
        tryVerify(() => loader.status === Loader.Loading && largeViewParts > 0, 5000, "the view half made");
        verify(largeViewParts < 300, largeViewParts + " parts made");
        loader.load = false;
        compare(largeViewParts, 300);
        compare(loader.active, false);
        compare(loader.status, Loader.Null);
        compare(loader.item, null);
        // A later load is made over frames again.
        largeViewParts = 0;
        loader.load = true;
        tryVerify(() => loader.status === Loader.Loading && largeViewParts > 0, 5000, "the view half made again");
        verify(largeViewParts < 300, largeViewParts + " parts made");
        tryCompare(loader, "status", Loader.Ready, 20000);
        compare(largeViewParts, 300);
    }

    SignalSpy {
        id: busyVisibleSpy

        signalName: "visibleChanged"
    }

    Timer {
        id: retakeTimer

        property bool fired: false
        property var views: null

        interval: 30
        repeat: false

        onTriggered: {
            views.registerBusyIndicator();
            fired = true;
        }
    }

    function test_busy_indicator_count_and_hysteresis() {
        const views = createTemporaryObject(switcher, testCase.Window.window.contentItem);
        const busy = findChild(views, "AppStateViews busy indicator");
        tryCompare(busy, "visible", false, 3000);
        views.registerBusyIndicator();
        tryCompare(busy, "visible", true, 1000);
        tryCompare(busy, "opacity", 1, 3000);
        busyVisibleSpy.target = busy;
        busyVisibleSpy.clear();
        // Released and taken again at once, and again after 30 ms.
        views.unregisterBusyIndicator();
        views.registerBusyIndicator();
        // Taken again by a timer 30 ms after the release: a test thread held
        // up by a frame fires the earlier timer first, as the client would.
        // (QML timers follow the scene's animation clock, which a slow frame
        // holds back: wait for the timer itself rather than for wall time.)
        retakeTimer.views = views;
        retakeTimer.fired = false;
        views.unregisterBusyIndicator();
        retakeTimer.start();
        tryVerify(() => retakeTimer.fired, 5000);
        wait(200);
        compare(busyVisibleSpy.count, 0, "the indicator never hid");
        tryCompare(busy, "opacity", 1, 3000);
        views.unregisterBusyIndicator();
        tryCompare(busy, "visible", false, 3000);
        TestHelper.startMessageCapture();
        views.unregisterBusyIndicator();
        const messages = TestHelper.takeMessages();
        verify(messages.some(m => m.indexOf("without a matching registerBusyIndicator") >= 0), messages.join("\n"));
        wait(100);
        verify(!busy.visible, "an extra release does not drive the count below zero");
    }

    function test_view_states_outside_the_table_load_nothing_and_rapid_changes_leave_nothing() {
        const views = createTemporaryObject(switcher, testCase.Window.window.contentItem);
        const busy = findChild(views, "AppStateViews busy indicator");
        // Past the table: the core's enumeration holds values up to 31 only
        // (99 or -1 would be undefined behaviour in its store).
        for (const state of [17, 31]) {
            App.appState.viewState = state;
            wait(700);
            compare(activeLoaders(views), 0, "state " + state);
            verify(!busy.visible, "no busy indicator for state " + state);
        }
        const states = [AppState.Login, AppState.Home, AppState.Connecting, AppState.Stage, AppState.QuickSetup];
        TestHelper.startMessageCapture();
        for (let i = 0; i < 100; ++i) {
            App.appState.viewState = states[i % states.length];
            wait(9);
            verify(activeLoaders(views) <= 2, "at most two views alive at change " + i);
        }
        App.appState.viewState = AppState.None;
        wait(100);
        TestHelper.takeMessages();
        tryVerify(() => activeLoaders(views) === 0, 3000);
        tryCompare(busy, "visible", false, 3000);
    }

    function test_missing_view_logs_one_warning_naming_its_document() {
        TestHelper.startMessageCapture();
        // Every view of the switcher exists: a loader of the switcher's kind
        // with a document that does not.
        const views = createTemporaryObject(missingViewLoader, testCase.Window.window.contentItem);
        // The debug records of the load delay aside.
        let messages = [];
        // Taking the messages ends the capture: it starts again at once.
        const collect = () => {
            messages = messages.concat(TestHelper.takeMessages().filter(m => m.indexOf("debug") !== 0));
            TestHelper.startMessageCapture();
        };
        tryVerify(() => { collect(); return messages.length > 0; }, 10000);
        // Another warning would follow at once.
        wait(300);
        messages = messages.concat(TestHelper.takeMessages().filter(m => m.indexOf("debug") !== 0));
        compare(messages.length, 1, messages.join("\n"));
        verify(messages[0].indexOf("qrc:/qt/qml/Corvane/Views/NoSuchView.qml") >= 0, messages[0]);
        verify(messages[0].indexOf("warning") === 0, messages[0]);
    }

    function test_layers_over_the_views() {
        const views = createTemporaryObject(switcher, testCase.Window.window.contentItem);
        const layer = findChild(views, "AppStateViews views");
        const overlay = findChild(views, "AppStateViews modal overlay");
        const snackbar = findChild(views, "AppStateViews snackbar area");
        const dot = findChild(views, "AppStateViews environment dot");

        App.appState.viewState = AppState.Login;
        verify(snackbar.active, "a snackbar area outside the stage");
        App.appState.viewState = AppState.Stage;
        verify(!snackbar.active, "none in the stage");
        compare(snackbar.item, null);
        App.appState.viewState = AppState.Login;

        verify(!dot.visible);
        App.devMode = true;
        verify(dot.visible, "the environment dot in developer mode");
        App.devMode = false;

        // A wide window dims the views under the open sidebar.
        verify(!breakpoints.isSmallScreen);
        app.toggleAppStateSettingsSidebar();
        tryCompare(overlay, "opacity", 1, 3000);
        verify(layer.visible);
        app.toggleAppStateSettingsSidebar();
        tryCompare(overlay, "opacity", 0, 3000);

        // On a small screen the sidebar covers the views, which are hidden.
        breakpoints.smallScreenWidthBreakpoint = true;
        app.toggleAppStateSettingsSidebar();
        tryCompare(layer, "visible", false, 3000);
        compare(overlay.opacity, 0);
        app.toggleAppStateSettingsSidebar();
        tryCompare(layer, "visible", true, 3000);
        breakpoints.smallScreenWidthBreakpoint = Qt.binding(() => breakpoints.widthBelowSM);

        app.isShuttingDown = true;
        verify(!layer.visible, "no view during shutdown");
        App.appState.viewState = AppState.Home;
        verify(!layer.visible);
    }
}
