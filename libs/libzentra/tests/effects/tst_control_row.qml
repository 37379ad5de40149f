import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// The control row as a navigation group in both keyboard schemes, its counts
// as controls come and go, its clipping and scrolling.
Item {
    id: root

    width: 400
    height: 300

    component RowButton: Button {
        enableTooltipSupport: false
        height: 30
        width: 80
    }

    Component {
        id: buttonComponent

        RowButton {}
    }

    Component {
        id: dialogCounter

        DialogRefCounter {}
    }

    ZentraWindow {
        id: window

        height: 300
        visible: true
        width: 400

        // Sees every key the controls leave unaccepted.
        Item {
            id: outer

            property var unaccepted: []

            anchors.fill: parent

            Keys.onPressed: event => outer.unaccepted.push(event.key)

            Column {
                spacing: 4

                RowButton {
                    id: before

                    text: "Before"
                }
                ControlRow {
                    id: controlRow

                    height: 30
                    spacing: 4
                    width: 300

                    RowButton {
                        id: first

                        text: "First"
                    }
                    RowButton {
                        id: second

                        text: "Second"
                    }
                    RowButton {
                        id: third

                        text: "Third"
                    }
                }
                RowButton {
                    id: after

                    text: "After"
                }
                ControlRow {
                    id: emptyRow

                    height: 30
                    width: 200
                }
                Item {
                    id: dialogContent

                    height: 1
                    width: 1
                }
            }
        }
    }

    TestCase {
        name: "ControlRow"
        when: windowShown

        function init() {
            ZentraAccessibility.fullTabNavigation = true;
            first.visible = true;
            second.visible = true;
            third.visible = true;
            controlRow.enabled = true;
            controlRow.width = 300;
            controlRow.visible = true;
            // The row lays its controls out (and so learns its implicit width) when polished.
            controlRow.row.forceLayout();
            outer.unaccepted = [];
            verify(TestHelper.activateWindow(window));
        }

        function cleanup() {
            ZentraAccessibility.fullTabNavigation = true;
        }

        function tap(key, modifiers) {
            TestHelper.sendKey(window, key, modifiers || 0, true, false);
            TestHelper.sendKey(window, key, modifiers || 0, false, false);
        }

        function flickableOf(row) {
            return row.row.parent.parent;
        }

        function test_oneVisibleOfThreeIsInert_data() {
            return [
                { tag: "smart navigation", full: false },
                { tag: "full Tab navigation", full: true }
            ];
        }
        function test_oneVisibleOfThreeIsInert(data) {
            ZentraAccessibility.fullTabNavigation = data.full;
            second.visible = false;
            third.visible = false;
            compare(controlRow.itemCount, 3);
            compare(controlRow.visibleItemCount, 1);
            verify(!controlRow.includeInKeyNavigation);
            verify(!controlRow.activeFocusOnTab);
            verify(!controlRow.keyboardInteractionEnabled);
            verify(!controlRow.allowTabShielding);
            verify(controlRow.Accessible.ignored);
            // The one control keeps its own Tab stop.
            before.forceActiveFocus(Qt.TabFocusReason);
            tap(Qt.Key_Tab);
            verify(first.activeFocus);
            tap(Qt.Key_Right);
            verify(first.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Right]);
        }

        function test_smartNavigation() {
            ZentraAccessibility.fullTabNavigation = false;
            third.visible = false;
            verify(controlRow.includeInKeyNavigation);
            verify(controlRow.activeFocusOnTab);
            verify(controlRow.allowTabShielding);
            verify(!controlRow.Accessible.ignored);
            compare(controlRow.Accessible.role, Accessible.List);
            compare(TestHelper.accessibleRole(controlRow), 0x21 /* QAccessible::List */);
            // Tab lands on the row once, then leaves it.
            before.forceActiveFocus(Qt.TabFocusReason);
            tap(Qt.Key_Tab);
            verify(controlRow.activeFocus);
            tap(Qt.Key_Tab);
            verify(after.activeFocus);
            // From the row itself Right enters it.
            tap(Qt.Key_Tab, Qt.ShiftModifier);
            verify(controlRow.activeFocus);
            tap(Qt.Key_Right);
            verify(first.activeFocus);
            // Right walks the buttons and stops at the last; the key then reaches the parent.
            first.forceActiveFocus(Qt.TabFocusReason);
            tap(Qt.Key_Right);
            verify(second.activeFocus);
            compare(outer.unaccepted, []);
            tap(Qt.Key_Right);
            verify(second.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Right]);
            tap(Qt.Key_Left);
            verify(first.activeFocus);
            // Up and Down are not the row's.
            tap(Qt.Key_Down);
            verify(first.activeFocus);
            compare(outer.unaccepted, [Qt.Key_Right, Qt.Key_Down]);
        }

        function test_fullTabNavigation() {
            third.visible = false;
            verify(controlRow.includeInKeyNavigation);
            verify(!controlRow.activeFocusOnTab);
            before.forceActiveFocus(Qt.TabFocusReason);
            tap(Qt.Key_Tab);
            verify(first.activeFocus);
            tap(Qt.Key_Tab);
            verify(second.activeFocus);
            tap(Qt.Key_Tab);
            verify(after.activeFocus);
            // Down on a control in the row moves along the window's focus chain.
            first.forceActiveFocus(Qt.TabFocusReason);
            tap(Qt.Key_Down);
            verify(second.activeFocus);
            tap(Qt.Key_Down);
            verify(after.activeFocus);
        }

        function test_ignoredWhenDisabledOrBehindADialog() {
            verify(!controlRow.Accessible.ignored);
            controlRow.enabled = false;
            verify(controlRow.Accessible.ignored);
            controlRow.enabled = true;
            const counter = createTemporaryObject(dialogCounter, window.contentItem, { item: dialogContent });
            tryVerify(() => controlRow.Accessible.ignored);
            counter.destroy();
            tryVerify(() => !controlRow.Accessible.ignored);
        }

        function test_countsFollowTheChildren() {
            ZentraAccessibility.fullTabNavigation = false;
            compare([emptyRow.itemCount, emptyRow.visibleItemCount], [0, 0]);
            verify(!emptyRow.activeFocusOnTab);
            const buttons = [];
            for (let i = 0; i < 100; ++i) {
                buttons.push(createTemporaryObject(buttonComponent, emptyRow.row, { text: "Button " + i, visible: i < 1 }));
                compare(emptyRow.itemCount, i + 1);
                compare(emptyRow.visibleItemCount, 1);
                verify(!emptyRow.activeFocusOnTab);
            }
            for (let i = 0; i < 100; ++i)
                buttons[i].visible = true;
            compare(emptyRow.visibleItemCount, 100);
            verify(emptyRow.activeFocusOnTab);
            for (let i = 0; i < 99; ++i)
                buttons[i].visible = false;
            compare(emptyRow.visibleItemCount, 1);
            verify(!emptyRow.activeFocusOnTab);
            buttons[0].visible = true;
            verify(emptyRow.activeFocusOnTab);
            buttons[99].destroy();
            tryCompare(emptyRow, "itemCount", 99);
            compare(emptyRow.visibleItemCount, 1);
            verify(!emptyRow.activeFocusOnTab);
            for (let i = 0; i < 99; ++i)
                buttons[i].destroy();
            tryCompare(emptyRow, "itemCount", 0);
            compare(emptyRow.visibleItemCount, 0);
        }

        function test_narrowRowClipsAndFlicks() {
            const flickable = flickableOf(controlRow);
            // Three buttons of 80 with two gaps of 4: 248 wide.
            tryCompare(controlRow, "implicitWidth", 248);
            verify(!flickable.clip);
            compare(controlRow.row.width, 300);
            controlRow.width = 100;
            verify(flickable.clip);
            compare(flickable.contentWidth, 248);
            mouseDrag(flickable, 90, 15, -80, 0);
            tryVerify(() => flickable.contentX > 0 && !flickable.moving, 5000);
        }

        function test_hiddenAndShownAgainStartsAtTheBeginning() {
            const flickable = flickableOf(controlRow);
            controlRow.width = 100;
            flickable.contentX = 120;
            compare(flickable.contentX, 120);
            controlRow.visible = false;
            controlRow.visible = true;
            compare(flickable.contentX, 0);
            compare(flickable.contentY, 0);
        }
    }
}
