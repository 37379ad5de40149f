import QtQuick
import Zentra

// The right button over its parent, for context menus, where a mouse is the
// primary input device.
MouseArea {
    id: root

    property bool interactive: true

    acceptedButtons: Qt.RightButton
    cursorShape: internal.cursorShapeOf(parent)
    enabled: interactive && Platform.primaryInputDeviceMouse
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    QtObject {
        id: internal

        // A parent may carry a cursor shape (a control), or not (a plain item).
        function cursorShapeOf(item) {
            return item && item.cursorShape !== undefined ? item.cursorShape : Qt.ArrowCursor;
        }
    }
}
