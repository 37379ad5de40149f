import QtQuick
import Zentra

// Hover from the global cursor position: true while the cursor lies strictly
// inside this item's rectangle on the desktop, even when another window holds
// the pointer.
Item {
    id: root

    readonly property bool hovered: internal.hovered
    property point windowPos: Window.window ? Qt.point(Window.window.x, Window.window.y) : Qt.point(0, 0)

    QtObject {
        id: internal

        property bool hovered: false

        // Read through an untyped reference: Qt 6.4's type descriptions lack
        // the integer point type of cursorPos.
        function cursorOf(utils) {
            return utils.cursorPos;
        }

        function refresh() {
            const topLeft = root.mapToItem(null, 0, 0);
            const left = topLeft.x + root.windowPos.x;
            const top = topLeft.y + root.windowPos.y;
            const cursor = cursorOf(ZentraUtils);
            hovered = cursor.x > left && cursor.x < left + root.width && cursor.y > top && cursor.y < top + root.height;
        }
    }

    Connections {
        function onCursorPosChanged() {
            internal.refresh();
        }

        target: ZentraUtils
    }
}
