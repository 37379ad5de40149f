import QtQuick
import QtTest
import Zentra
import ZentraTest

// The scroll keys of both views, with every modifier combination: Home and End
// jump within the origin and margins, the page keys flick at the keyboard
// speed (three times with Shift), and every other key reaches the parent.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 800
        height: 600
        visible: true

        Item {
            id: parentHandler

            property var keys: []

            Keys.onPressed: event => keys.push(event.key)
            height: 400
            width: 300

            Flickable {
                id: flickable

                bottomMargin: 10
                contentHeight: 1000
                contentWidth: 300
                height: 400
                topMargin: 10
                width: 300
            }

            Flickable {
                id: recordingFlickable

                property var flicks: []

                function flick(xVelocity, yVelocity) {
                    flicks.push([xVelocity, yVelocity]);
                }

                contentHeight: 1000
                height: 100
                width: 100
                y: 450
            }

            ListView {
                id: recordingListView

                property var flicks: []

                function flick(xVelocity, yVelocity) {
                    flicks.push([xVelocity, yVelocity]);
                }

                height: 100
                model: 10
                width: 100
                x: 150
                y: 450

                delegate: Item {
                    height: 40
                    width: 100
                }
            }

            ListView {
                id: listView

                bottomMargin: 10
                height: 400
                model: 25
                topMargin: 10
                width: 300
                x: 400

                delegate: Rectangle {
                    required property int index

                    color: index % 2 ? "white" : "gray"
                    height: 40
                    width: 300
                }
            }
        }
    }

    TestCase {
        name: "ScrollKeys"
        when: windowShown

        function views() {
            return [{ tag: "Flickable", view: flickable }, { tag: "ListView", view: listView }];
        }

        function init() {
            verify(TestHelper.activateWindow(zentraWindow));
            for (const view of [flickable, listView]) {
                view.cancelFlick();
                view.contentY = 200;
            }
            parentHandler.keys = [];
        }

        function press(view, key, modifiers) {
            view.forceActiveFocus();
            TestHelper.sendKey(zentraWindow, key, modifiers, true, false);
            TestHelper.sendKey(zentraWindow, key, modifiers, false, false);
        }

        function test_homeAndEnd_data() {
            const rows = [];
            const modifiers = [{ name: "plain", value: 0 }, { name: "Shift", value: Qt.ShiftModifier },
                               { name: "Ctrl+Alt", value: Qt.ControlModifier | Qt.AltModifier }];
            for (const view of views()) {
                for (const modifier of modifiers) {
                    rows.push({ tag: view.tag + " Home " + modifier.name, view: view.view, key: Qt.Key_Home,
                                modifiers: modifier.value, end: false });
                    rows.push({ tag: view.tag + " End " + modifier.name, view: view.view, key: Qt.Key_End,
                                modifiers: modifier.value, end: true });
                }
            }
            return rows;
        }

        function test_homeAndEnd(data) {
            const view = data.view;
            press(view, data.key, data.modifiers);
            compare(view.moving, false);
            compare(parentHandler.keys, []);
            if (data.end)
                compare(view.contentY, view.contentHeight - view.height + 10);
            else
                compare(view.contentY, view.originY - 10);
            if (view === flickable)
                compare(view.contentY, data.end ? 610 : -10);
        }

        // The velocity of the flick a page key starts: recorded by views whose
        // flick only notes its arguments (the real views report a smoothed,
        // decaying velocity), then the real views are seen moving that way.
        function test_pageKeys_data() {
            const rows = [];
            const keys = [{ name: "PageUp", key: Qt.Key_PageUp, sign: 1 }, { name: "PageDown", key: Qt.Key_PageDown, sign: -1 }];
            const modifiers = [{ name: "plain", value: 0, speed: 500 }, { name: "Shift", value: Qt.ShiftModifier, speed: 1500 },
                               { name: "Ctrl", value: Qt.ControlModifier, speed: 500 },
                               { name: "Ctrl+Shift", value: Qt.ControlModifier | Qt.ShiftModifier, speed: 1500 },
                               { name: "Alt+Meta", value: Qt.AltModifier | Qt.MetaModifier, speed: 500 }];
            const views = [{ tag: "Flickable", view: flickable, recorder: recordingFlickable },
                           { tag: "ListView", view: listView, recorder: recordingListView }];
            for (const view of views) {
                for (const key of keys) {
                    for (const modifier of modifiers)
                        rows.push({ tag: view.tag + " " + key.name + " " + modifier.name, view: view.view, recorder: view.recorder,
                                    key: key.key, modifiers: modifier.value, velocity: key.sign * modifier.speed });
                }
            }
            return rows;
        }

        function test_pageKeys(data) {
            data.recorder.flicks = [];
            press(data.recorder, data.key, data.modifiers);
            compare(data.recorder.flicks, [[0, data.velocity]]);
            compare(parentHandler.keys, []);

            const view = data.view;
            press(view, data.key, data.modifiers);
            compare(parentHandler.keys, []);
            compare(view.flicking, true);
            // (Positive velocities move toward the beginning.)
            if (data.velocity > 0)
                tryVerify(() => view.contentY < 200);
            else
                tryVerify(() => view.contentY > 200);
        }

        function test_autoRepeatedPageKeyFlicksAgain() {
            recordingFlickable.flicks = [];
            recordingFlickable.forceActiveFocus();
            TestHelper.sendKey(zentraWindow, Qt.Key_PageDown, 0, true, false);
            TestHelper.sendKey(zentraWindow, Qt.Key_PageDown, 0, true, true);
            TestHelper.sendKey(zentraWindow, Qt.Key_PageDown, 0, false, false);
            compare(recordingFlickable.flicks, [[0, -500], [0, -500]]);
        }

        function test_otherKeysReachTheParent_data() {
            const rows = [];
            for (const view of views()) {
                for (const key of [Qt.Key_Up, Qt.Key_Down, Qt.Key_Space, Qt.Key_A, Qt.Key_Escape])
                    rows.push({ tag: view.tag + " " + key, view: view.view, key: key, modifiers: 0 });
                rows.push({ tag: view.tag + " Ctrl+Down", view: view.view, key: Qt.Key_Down, modifiers: Qt.ControlModifier });
            }
            return rows;
        }

        function test_otherKeysReachTheParent(data) {
            press(data.view, data.key, data.modifiers);
            compare(parentHandler.keys, [data.key]);
            compare(data.view.contentY, 200);
            compare(data.view.moving, false);
        }
    }
}
