import QtQuick

// Stand-in: replaced by the real type later.
// A drag handle on the boundary between two parts of a layout: it reports the
// horizontal distance the mouse travelled since the press; its user turns that
// into a size.
Item {
    id: root

    readonly property alias resizing: internal.resizing

    signal reset
    signal resize(int offset)
    signal start
    signal stopped

    z: 999

    QtObject {
        id: internal

        property real pressX: 0
        property bool resizing: false
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.SplitHCursor
        objectName: "ResizeGrip area"

        onDoubleClicked: {
            internal.resizing = false;
            root.reset();
        }
        onPositionChanged: mouse => {
            if (internal.resizing)
                root.resize(Math.round(mapToGlobal(mouse.x, mouse.y).x - internal.pressX));
        }
        onPressed: mouse => {
            internal.pressX = mapToGlobal(mouse.x, mouse.y).x;
            internal.resizing = true;
            root.start();
        }
        onReleased: {
            internal.resizing = false;
            root.stopped();
        }
    }
}
