import QtQuick
import QtTest
import Zentra
import Corvane.Components.MiniWindow
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/Components/MiniWindow/MenuPopupPlacement.js" as Placement

// The pop-up windows of the mini window's menu on the Xvfb screen (no window
// manager, so a window stands where it is put): the placement beside the
// opener, the fixed size, the transparent start, what closes a pop-up and the
// loader's freeze after each closing.
TestCase {
    id: testCase

    height: 400
    name: "MenuPopups"
    visible: true
    when: windowShown
    width: 600

    Rectangle {
        id: opener

        color: "steelblue"
        height: 40
        width: 60
        x: 270
        y: 40
    }
    Component {
        id: openerComponent

        Rectangle {
            color: "orange"
            height: 30
            width: 30
        }
    }
    WindowMenuPopupLoader {
        id: loader

        property int preferredHeight: 120
        property int preferredWidth: 200
        property var screenOfOpener: ZentraUtils.primaryScreen
        property Item target: opener

        sourceComponent: WindowMenuPopup {
            name: "Reaction options"
            parentScreen: loader.screenOfOpener
            preferredHeight: loader.preferredHeight
            preferredWidth: loader.preferredWidth
            targetItem: loader.target

            Rectangle {
                color: "white"
                height: 120
                objectName: "popup content"
                width: 200
            }
        }
    }

    function init() {
        loader.preferredWidth = 200;
        loader.preferredHeight = 120;
        loader.target = opener;
        loader.screenOfOpener = ZentraUtils.primaryScreen;
        testCase.Window.window.x = 0;
        testCase.Window.window.y = 0;
    }

    function cleanup() {
        loader.active = false;
        wait(350);
    }

    function test_placement_data() {
        const screen = Qt.rect(0, 0, 1280, 1024);
        return [
            { tag: "centred under the opener", item: Qt.rect(600, 100, 40, 40), w: 300, h: 200, screen: screen,
              at: [470, 148] },
            { tag: "odd half rounds", item: Qt.rect(600, 100, 41, 40), w: 300, h: 200, screen: screen, at: [471, 148] },
            { tag: "no room below: above the opener", item: Qt.rect(600, 950, 40, 40), w: 300, h: 200, screen: screen,
              at: [470, 742] },
            { tag: "at the left edge", item: Qt.rect(0, 100, 40, 40), w: 300, h: 200, screen: screen, at: [8, 148] },
            { tag: "at the right edge", item: Qt.rect(1260, 100, 20, 40), w: 300, h: 200, screen: screen, at: [972, 148] },
            { tag: "on a second screen", item: Qt.rect(1300, 100, 40, 40), w: 300, h: 200,
              screen: Qt.rect(1280, 0, 1920, 1080), at: [1288, 148] },
            { tag: "higher than the room above and below", item: Qt.rect(600, 500, 40, 40), w: 300, h: 1000,
              screen: screen, at: [470, 8] },
            { tag: "no width", item: Qt.rect(600, 100, 40, 40), w: 0, h: 200, screen: screen, at: null },
            { tag: "no height", item: Qt.rect(600, 100, 40, 40), w: 300, h: 0, screen: screen, at: null },
        ];
    }
    function test_placement(data) {
        const rect = Placement.place(data.item, data.w, data.h, data.screen, 8);
        if (data.at === null) {
            compare(rect, null);
            return;
        }
        compare([rect.x, rect.y, rect.width, rect.height], data.at.concat([data.w, data.h]));
    }

    function openPopup() {
        loader.open();
        verify(loader.active);
        const popup = loader.menuPopup;
        verify(popup);
        return popup;
    }

    function test_window_takes_its_place_and_shows() {
        const popup = openPopup();
        compare(popup.width, 1);
        compare(popup.height, 1);
        compare(findChild(popup.contentItem, "MenuPopup KeyboardControl").opacity, 0);
        const origin = opener.mapToGlobal(0, 0);
        const expected = Placement.place(Qt.rect(origin.x, origin.y, opener.width, opener.height), 200, 120,
                                         popup.parentScreen.availableGeometry, 8);
        tryCompare(popup, "x", expected.x, 3000);
        compare([popup.y, popup.width, popup.height], [expected.y, 200, 120]);
        compare([popup.minimumWidth, popup.maximumWidth, popup.minimumHeight, popup.maximumHeight], [200, 200, 120, 120]);
        tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        verify(popup.windowFlagStaysOnTop);
        compare(popup.title, "Reaction options - " + App.appInfo.productDisplayName);
        tryVerify(() => popup.windowHasFocus, 3000, "the pop-up takes the focus");
        // A new preferred size moves it once more.
        loader.preferredHeight = 150;
        tryCompare(popup, "height", 150, 3000);
        verify(loader.isOpen);
    }

    function test_never_placed_data() {
        return [
            { tag: "no screen", screen: null, message: "invalid parent screen! screen is null." },
            { tag: "preferred size 0", width: 0, message: "invalid window target geometry!" },
        ];
    }
    function test_never_placed(data) {
        TestHelper.startMessageCapture();
        if ("screen" in data)
            loader.screenOfOpener = data.screen;
        if ("width" in data)
            loader.preferredWidth = data.width;
        const popup = openPopup();
        wait(200);
        compare([popup.width, popup.height], [1, 1]);
        compare(findChild(popup.contentItem, "MenuPopup KeyboardControl").opacity, 0);
        const messages = TestHelper.takeMessages();
        verify(messages.some(message => message.indexOf(data.message) !== -1), messages.join("\n"));
    }

    function test_closings_data() {
        return [
            { tag: "back key", close: popup => TestHelper.keyClick(popup, Qt.Key_Escape) },
            { tag: "focus taken by another window", close: popup => testCase.Window.window.requestActivate() },
            { tag: "the window's own close", close: popup => popup.close() },
            { tag: "the loader's close", close: popup => loader.close() },
        ];
    }
    function test_closings(data) {
        const popup = openPopup();
        tryVerify(() => popup.windowHasFocus, 3000, "the pop-up takes the focus");
        data.close(popup);
        tryCompare(loader, "isOpen", false, 3000);
        verify(!loader.active);
        // The freeze keeps it closed for a while.
        verify(loader.openFreezeTimer.running);
        loader.open();
        verify(!loader.active);
        loader.toggle();
        verify(!loader.active);
        tryCompare(loader.openFreezeTimer, "running", false, 1000);
        loader.open();
        verify(loader.isOpen);
    }

    // The click on the opener takes the focus from the pop-up first (which
    // closes it), then toggles: the pop-up stays closed.
    function test_opener_clicked_while_open_closes_it() {
        const popup = openPopup();
        tryVerify(() => popup.windowHasFocus, 3000, "the pop-up takes the focus");
        testCase.Window.window.requestActivate();
        tryCompare(loader, "isOpen", false, 3000);
        loader.toggle();
        verify(!loader.active);
    }

    // Each click on an open pop-up's opener takes its focus first, as above.
    function test_opener_clicked_twenty_times_within_a_second() {
        const events = [];
        const started = Date.now();
        for (let i = 0; i < 20; ++i) {
            if (loader.isOpen) {
                loader.menuPopup.focusLost();
                events.push(["closed", Date.now()]);
            }
            const wasActive = loader.active;
            loader.toggle();
            if (!wasActive && loader.active)
                events.push(["opened", Date.now()]);
            wait(45);
        }
        verify(Date.now() - started < 1500);
        const openings = events.filter(event => event[0] === "opened").length;
        verify(openings >= 2 && openings <= 4, events.map(event => event[0]).join(" "));
        for (let i = 1; i < events.length; ++i) {
            if (events[i][0] === "opened" && events[i - 1][0] === "closed")
                verify(events[i][1] - events[i - 1][1] >= 300, "opened " + (events[i][1] - events[i - 1][1]) + " ms after closing");
        }
    }

    function test_opener_destroyed_closes_it() {
        const other = createTemporaryObject(openerComponent, testCase, { x: 40, y: 200 });
        loader.target = other;
        const popup = openPopup();
        tryCompare(findChild(popup.contentItem, "MenuPopup KeyboardControl"), "opacity", 1, 3000);
        other.destroy();
        tryCompare(loader, "isOpen", false, 3000);
    }
}
