import QtQuick
import QtTest
import Zentra
import ZentraTest

// The column of rows: its height from rows, spacing and padding, its markers
// for containers and accordion groups, and the sections inside it.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800

        ListItemColumn {
            id: column

            width: 300

            BaseListItem {}
            BaseListItem {}
            BaseListItem {}
        }

        ColumnSection {
            id: section

            name: "Rooms"
            x: 400

            ListItemSingleLine {
                text: "Lobby"
            }
        }

        DialogRefCounter {
            id: dialog
        }
    }

    TestCase {
        name: "ListItemColumn"
        when: windowShown

        function cleanup() {
            column.topPadding = 0;
            column.bottomPadding = 0;
            dialog.item = null;
            section.enabled = true;
        }

        function test_height_data() {
            return [
                { tag: "rows and spacing", top: 0, bottom: 0, height: 146 },
                { tag: "top and bottom padding 4", top: 4, bottom: 4, height: 154 },
            ];
        }

        function test_height(data) {
            column.topPadding = data.top;
            column.bottomPadding = data.bottom;
            // (The column lays out its rows when the scene is next polished.)
            tryCompare(column, "contentHeight", data.height);
            compare(column.implicitHeight, data.height);
            compare(column.height, data.height);
            compare(column.contentWidth, 300);
            compare(column.canScroll, false);
            compare(column.columnItem.children[1].y, data.top + 49);
        }

        function test_markers() {
            compare(column.allowTabShielding, true);
            verify(column.exclusiveActiveItemGroup !== null);
            compare(column.exclusiveActiveItemGroup.activeItem, null);
            compare(column.spacing, 1);
            // The rows lie in the column, as wide as the view.
            compare(column.columnItem.children.length, 3);
            compare(column.columnItem.children[0].width, 300);
        }

        function test_section_data() {
            return [
                { tag: "shown", enabled: true, dialog: false, ignored: false },
                { tag: "disabled", enabled: false, dialog: false, ignored: true },
                { tag: "behind a dialog", enabled: true, dialog: true, ignored: true },
            ];
        }

        function test_section(data) {
            section.enabled = data.enabled;
            dialog.item = data.dialog ? dialog : null;
            compare(section.Accessible.ignored, data.ignored);
            compare(section.Accessible.name, "Rooms");
            compare(TestHelper.accessibleRole(section), Accessible.List);
            compare(TestHelper.accessibleName(section), "Rooms");
        }
    }
}
