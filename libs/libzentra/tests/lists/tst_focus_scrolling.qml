import QtQuick
import QtTest
import Zentra
import ZentraTest

// Keyboard focus scrolls a column of rows end to end: each row that Tab reaches
// is shown whole with its padding; focus that only returns with the window's
// activation moves nothing; a flick never presses the rows it passes.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        ListItemColumn {
            id: column

            height: Math.min(implicitHeight, 200)
            width: 300

            Repeater {
                id: rows

                model: 30

                ListItemTwoLine {
                    required property int index

                    property int presses: 0
                    property int clicks: 0

                    description: "Description " + index
                    interactive: true
                    text: "Row " + index

                    onClicked: clicks++
                    onPressed: presses++
                }
            }
        }

        Item {
            id: start

            activeFocusOnTab: true
            y: 500
        }
    }

    ZentraWindow {
        id: otherWindow

        height: 50
        visible: true
        width: 50
        x: 600
    }

    TestCase {
        name: "FocusScrolling"
        when: windowShown

        // Transient for no window: a transient window counts as active while the
        // test's own window is, so activating the other one would not
        // deactivate this one. (Declared, the setting is overridden by the
        // window of the enclosing item.)
        function initTestCase() {
            window.transientParent = null;
            otherWindow.transientParent = null;
        }

        function row(index) {
            return rows.itemAt(index);
        }

        function activate() {
            verify(TestHelper.activateWindow(window));
            // Focus changes right after an activation scroll nothing; let it pass.
            tryVerify(() => !window.wasRecentlyActivated());
        }

        function init() {
            activate();
            column.cancelFlick();
            column.contentY = 0;
            start.forceActiveFocus(Qt.TabFocusReason);
        }

        function shownWhole(item) {
            const top = item.mapToItem(column, 0, 0).y;
            const bottom = top + item.height;
            const padding = column.scrollToItemPadding;
            // The padding stops at the ends of the content.
            const above = Math.min(padding, item.y);
            const below = Math.min(padding, column.contentHeight - item.y - item.height);
            return top >= above && bottom <= column.height - below;
        }

        function test_tabKeepsEachRowInView() {
            compare(column.height, 200);
            verify(column.canScroll);
            for (let i = 0; i < 30; ++i) {
                keyClick(Qt.Key_Tab);
                const item = row(i);
                verify(item.activeFocus, "row " + i);
                tryVerify(() => shownWhole(item), 5000, "row " + i + " at " + item.mapToItem(column, 0, 0).y);
            }
            verify(column.contentY > 1000);
            // And back up with Backtab.
            for (let i = 28; i >= 0; --i) {
                keyClick(Qt.Key_Backtab);
                const item = row(i);
                verify(item.activeFocus, "row " + i);
                tryVerify(() => shownWhole(item), 5000, "row " + i + " at " + item.mapToItem(column, 0, 0).y);
            }
            compare(column.contentY, 0);
        }

        function test_focusBackWithTheWindowScrollsNothing() {
            row(20).forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => shownWhole(row(20)));
            column.contentY = 0;
            verify(TestHelper.activateWindow(otherWindow));
            verify(!row(20).activeFocus);
            verify(TestHelper.activateWindow(window));
            verify(row(20).activeFocus);
            // (The request would come from a zero timer after the focus change.)
            wait(50);
            compare(column.contentY, 0);
        }

        function test_flickPressesNoRow() {
            column.flick(0, -3000);
            verify(column.moving);
            const item = row(3);
            compare(item.mouseInteractionEnabled, false);
            compare(item.mouseArea.enabled, false);
            const y = column.mapToItem(window.contentItem, 0, 100).y;
            mousePress(window.contentItem, 100, y);
            mouseRelease(window.contentItem, 100, y);
            for (let i = 0; i < 30; ++i) {
                compare(row(i).presses, 0, "row " + i);
                compare(row(i).clicks, 0, "row " + i);
            }
            tryCompare(column, "moving", false, 10000);
            compare(item.mouseInteractionEnabled, true);
        }
    }
}
