import QtQuick

// Shows |shape| over its area and tells whether the pointer is over it, while
// taking no pointer events from the items below.
Loader {
    id: root

    readonly property bool containsMouse: status === Loader.Ready && internal.hovered
    property int shape: Qt.ArrowCursor

    Accessible.ignored: true

    QtObject {
        id: internal

        property bool hovered: false
    }

    sourceComponent: Item {
        HoverHandler {
            acceptedButtons: Qt.NoButton
            cursorShape: root.shape

            onHoveredChanged: internal.hovered = hovered
            Component.onDestruction: internal.hovered = false
        }
    }
}
