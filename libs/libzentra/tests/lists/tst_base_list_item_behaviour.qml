import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// What a row does with the pointer, the keyboard and focus, and what it tells a
// screen reader.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        Item {
            id: keySink

            property var keys: []

            Keys.onPressed: event => keys.push(event.key)
            anchors.fill: parent

            BaseListItem {
                id: row

                property var log: []

                colorBackground: ControlStateColor {
                    highlight: "blue"
                    hover: "yellow"
                    pressed: "red"
                    up: "white"
                }
                width: 300

                onClicked: mouse => log.push("clicked:" + (mouse ? "mouse" : null))
                onPressed: mouse => log.push("pressed:" + (mouse ? "mouse" : null))
                onReleased: mouse => log.push("released:" + (mouse ? "mouse" : null))
            }

            BaseListItem {
                id: buttonRow

                Accessible.name: "Row with buttons"
                interactive: true
                width: 300
                y: 60

                secondary.children: [
                    Button {
                        id: first

                        text: "First"
                    },
                    Button {
                        id: second

                        text: "Second"
                    }
                ]
            }

            BaseListItem {
                id: plainRow

                width: 300
                y: 120
            }

            Item {
                id: elsewhere

                activeFocusOnTab: false
                y: 500
            }
        }

        DialogRefCounter {
            id: dialog
        }
    }

    TestCase {
        name: "BaseListItemBehaviour"
        when: windowShown

        function init() {
            verify(TestHelper.activateWindow(window));
            // (Away from the rows while they still take hover events.)
            mouseMove(window.contentItem, 700, 550);
            row.interactive = false;
            row.isLinkToExternal = false;
            row.highlight = false;
            row.highlightWhenChecked = false;
            row.checked = false;
            row.showPressedBackgroundColor = true;
            row.forceFocusIfChecked = false;
            row.visible = true;
            row.log = [];
            keySink.keys = [];
            dialog.item = null;
            ZentraAccessibility.fullTabNavigation = true;
            elsewhere.forceActiveFocus();
        }

        function cleanupTestCase() {
            ZentraAccessibility.fullTabNavigation = true;
        }

        function tap(key, autoRepeat) {
            TestHelper.sendKey(window, key, 0, true, !!autoRepeat);
            TestHelper.sendKey(window, key, 0, false, !!autoRepeat);
        }

        function test_passiveRow() {
            compare(row.height, 48);
            compare(row.background.color, Qt.color("white"));
            compare(row.Accessible.role, Accessible.ListItem);
            compare(TestHelper.accessibleRole(row), Accessible.ListItem);
            compare(row.acceptedButtons, Qt.NoButton);
            compare(row.cursorShape, Qt.ArrowCursor);
            compare(row.activeFocusOnTab, false);
            compare(row.hoverEnabled, false);
            mouseMove(row, 100, 20);
            compare(row.background.color, Qt.color("white"));
            mouseClick(row, 100, 20);
            compare(row.log, []);
            // Tab passes it by.
            elsewhere.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(!row.activeFocus);
        }

        function test_roles_data() {
            return [
                { tag: "passive", interactive: false, link: false, role: Accessible.ListItem },
                { tag: "passive, external link", interactive: false, link: true, role: Accessible.ListItem },
                { tag: "interactive", interactive: true, link: false, role: Accessible.Button },
                { tag: "interactive, external link", interactive: true, link: true, role: Accessible.Link },
            ];
        }

        function test_roles(data) {
            row.interactive = data.interactive;
            row.isLinkToExternal = data.link;
            compare(row.Accessible.role, data.role);
            compare(row.Accessible.ignored, false);
        }

        function test_ignoredByScreenReaders_data() {
            return [
                { tag: "shown", disable: false, hide: false, dialog: false, ignored: false },
                { tag: "disabled", disable: true, hide: false, dialog: false, ignored: true },
                { tag: "hidden", disable: false, hide: true, dialog: false, ignored: true },
                { tag: "behind a dialog", disable: false, hide: false, dialog: true, ignored: true },
            ];
        }

        function test_ignoredByScreenReaders(data) {
            row.interactive = true;
            row.enabled = !data.disable;
            row.visible = !data.hide;
            dialog.item = data.dialog ? dialog : null;
            compare(row.Accessible.ignored, data.ignored);
            row.enabled = true;
        }

        // The background's colour, first matching state winning, and the cursor.
        function test_colours_data() {
            return [
                { tag: "up", interactive: true, color: "white", cursor: Qt.PointingHandCursor },
                { tag: "hover", interactive: true, hover: true, color: "yellow", cursor: Qt.PointingHandCursor },
                { tag: "highlight", interactive: true, highlight: true, color: "blue", cursor: Qt.PointingHandCursor },
                { tag: "hover beats highlight", interactive: true, hover: true, highlight: true, color: "yellow",
                  cursor: Qt.PointingHandCursor },
                { tag: "pressed beats hover and highlight", interactive: true, hover: true, press: true, highlight: true,
                  color: "red", cursor: Qt.PointingHandCursor },
                { tag: "pressed without the pressed colour", interactive: true, hover: true, press: true,
                  showPressed: false, color: "yellow", cursor: Qt.ArrowCursor },
                { tag: "checked", interactive: true, checked: true, color: "white", cursor: Qt.PointingHandCursor },
                { tag: "checked, highlighted when checked", interactive: true, checked: true, highlightWhenChecked: true,
                  color: "blue", cursor: Qt.PointingHandCursor },
                { tag: "passive row with hover", interactive: false, hover: true, color: "white", cursor: Qt.ArrowCursor },
                { tag: "passive row highlighted", interactive: false, highlight: true, color: "blue", cursor: Qt.ArrowCursor },
            ];
        }

        function test_colours(data) {
            row.interactive = data.interactive;
            row.highlight = !!data.highlight;
            row.highlightWhenChecked = !!data.highlightWhenChecked;
            row.checked = !!data.checked;
            row.showPressedBackgroundColor = data.showPressed !== false;
            if (data.hover)
                mouseMove(row, 100, 20);
            if (data.press)
                mousePress(row, 100, 20);
            compare(row.background.color, Qt.color(data.color));
            compare(row.cursorShape, data.cursor);
            if (data.press)
                mouseRelease(row, 100, 20);
        }

        function test_keyboardFocusShowsHover() {
            row.interactive = true;
            row.highlight = true;
            keyClick(Qt.Key_Tab);
            verify(row.activeFocus);
            verify(row.hasKeyboardFocus);
            compare(row.background.color, Qt.color("yellow"));
            verify(row.visualFocusIndicator.visible);
        }

        function test_unsetHighlightIsTheHoverColour() {
            plainRow.highlight = true;
            plainRow.colorBackground.hover = "green";
            compare(plainRow.colorBackground.highlight, Qt.color("green"));
            compare(plainRow.background.color, Qt.color("green"));
            plainRow.highlight = false;
        }

        function test_clickOfAnInteractiveRow() {
            row.interactive = true;
            mouseClick(row, 100, 20);
            compare(row.log, ["pressed:mouse", "released:mouse", "clicked:mouse"]);
            verify(row.activeFocus);
            compare(FocusTool.lastFocusReason, Qt.MouseFocusReason);
            // (Right after a release the test's first move elsewhere leaves the
            // row hovered; a move inside it first lets the next one leave.)
            mouseMove(row, 150, 30);
            mouseMove(window.contentItem, 700, 550);
            compare(row.mouseArea.containsMouse, false);
        }

        function test_focusRingFollowsTheBackgroundInsets() {
            row.interactive = true;
            row.background.anchors.leftMargin = 12;
            row.background.anchors.rightMargin = 6;
            compare(row.visualFocusIndicator.mapToItem(row, 0, 0).x, 12);
            compare(row.visualFocusIndicator.width, 300 - 18);
            row.background.anchors.leftMargin = 0;
            row.background.anchors.rightMargin = 0;
        }

        function test_spaceInBothSchemes_data() {
            return [{ tag: "full Tab navigation", full: true }, { tag: "smart navigation", full: false }];
        }

        // Space acts once per press: the auto-repeats of a held key do nothing.
        function test_spaceInBothSchemes(data) {
            ZentraAccessibility.fullTabNavigation = data.full;
            row.interactive = true;
            row.forceActiveFocus(Qt.TabFocusReason);
            TestHelper.sendKey(window, Qt.Key_Space, 0, true, false);
            TestHelper.sendKey(window, Qt.Key_Space, 0, true, true);
            TestHelper.sendKey(window, Qt.Key_Space, 0, true, true);
            TestHelper.sendKey(window, Qt.Key_Space, 0, false, false);
            compare(row.log, ["released:null", "clicked:null"]);
            // The first press is taken; the repeats go on unaccepted.
            compare(keySink.keys.filter(k => k === Qt.Key_Space).length, 2);
        }

        function test_tabStops_data() {
            return [
                { tag: "full Tab navigation", full: true, stop: true, direction: KeyboardControl.None },
                { tag: "smart navigation", full: false, stop: false, direction: KeyboardControl.Horizontal },
            ];
        }

        function test_tabStops(data) {
            ZentraAccessibility.fullTabNavigation = data.full;
            row.interactive = true;
            compare(row.activeFocusOnTab, data.stop);
            compare(row.activeFocusOnKeyboardNav, true);
            compare(row.keyboardNavigationDirection, data.direction);
            // A row that holds focus is a Tab stop in either scheme.
            row.forceActiveFocus(Qt.TabFocusReason);
            compare(row.activeFocusOnTab, true);
        }

        // Smart navigation: Left and Right walk the row and its two buttons and
        // never leave it, accepted only when focus moved.
        function test_leftAndRightInsideTheRow() {
            ZentraAccessibility.fullTabNavigation = false;
            buttonRow.forceActiveFocus(Qt.TabFocusReason);
            const steps = [
                { key: Qt.Key_Right, focus: first, accepted: true },
                { key: Qt.Key_Right, focus: second, accepted: true },
                { key: Qt.Key_Right, focus: buttonRow, accepted: false },
                { key: Qt.Key_Right, focus: first, accepted: true },
                { key: Qt.Key_Left, focus: buttonRow, accepted: false },
                { key: Qt.Key_Left, focus: buttonRow, accepted: false },
            ];
            for (let i = 0; i < steps.length; ++i) {
                keySink.keys = [];
                tap(steps[i].key);
                compare(window.activeFocusItem, steps[i].focus, "step " + i);
                compare(keySink.keys.length, steps[i].accepted ? 0 : 1, "step " + i);
            }
        }

        function test_upAndDownReturnToTheRow_data() {
            return [{ tag: "Up", key: Qt.Key_Up }, { tag: "Down", key: Qt.Key_Down }];
        }

        function test_upAndDownReturnToTheRow(data) {
            ZentraAccessibility.fullTabNavigation = false;
            second.forceActiveFocus(Qt.TabFocusReason);
            tap(data.key);
            compare(window.activeFocusItem, buttonRow);
            compare(keySink.keys, [data.key]);
        }

        // Full Tab navigation: the arrow keys move nothing and go on to the parents.
        function test_arrowsWithFullTabNavigation_data() {
            return [{ tag: "Left", key: Qt.Key_Left }, { tag: "Right", key: Qt.Key_Right },
                    { tag: "Up", key: Qt.Key_Up }, { tag: "Down", key: Qt.Key_Down }];
        }

        function test_arrowsWithFullTabNavigation(data) {
            first.forceActiveFocus(Qt.TabFocusReason);
            tap(data.key);
            compare(window.activeFocusItem, first);
            compare(keySink.keys, [data.key]);
        }

        function test_forceFocusIfChecked_data() {
            return [
                { tag: "checked", dialog: false, focus: true },
                { tag: "checked behind a dialog", dialog: true, focus: false },
            ];
        }

        function test_forceFocusIfChecked(data) {
            row.interactive = true;
            row.forceFocusIfChecked = true;
            dialog.item = data.dialog ? dialog : null;
            row.checked = true;
            compare(row.activeFocus, data.focus);

            // Hiding and showing a checked row asks for focus each time.
            elsewhere.forceActiveFocus();
            row.visible = false;
            compare(row.focus, data.focus);
            elsewhere.forceActiveFocus();
            row.visible = true;
            compare(row.activeFocus, data.focus);
        }

        function test_checkedWithoutForceFocus() {
            row.interactive = true;
            row.checked = true;
            verify(!row.activeFocus);
            row.visible = false;
            row.visible = true;
            verify(!row.activeFocus);
        }

        function test_accessibilityPressClicks() {
            row.interactive = true;
            row.Accessible.name = "Row";
            verify(TestHelper.accessibilityAction(row, "press"));
            compare(row.log, ["released:null", "clicked:null"]);
            row.Accessible.name = "";
        }
    }
}
