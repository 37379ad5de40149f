import QtQuick

// An outlined frame with a tick mark across the middle of each edge, half of it
// inside the frame and half outside. At zero size it draws a plus sign.
Rectangle {
    id: root

    property color crosshairColor: Qt.rgba(1, 0, 1, 1)
    property int length: 20
    property int lineWidth: 1

    color: Qt.rgba(0, 0, 0, 0)
    border.color: crosshairColor
    border.width: lineWidth

    Rectangle {
        objectName: "leftTick"
        width: root.length
        height: root.lineWidth
        x: -width / 2
        y: (root.height - height) / 2
        color: root.border.color
    }

    Rectangle {
        objectName: "rightTick"
        width: root.length
        height: root.lineWidth
        x: root.width - width / 2
        y: (root.height - height) / 2
        color: root.border.color
    }

    Rectangle {
        objectName: "topTick"
        width: root.lineWidth
        height: root.length
        x: (root.width - width) / 2
        y: -height / 2
        color: root.border.color
    }

    Rectangle {
        objectName: "bottomTick"
        width: root.lineWidth
        height: root.length
        x: (root.width - width) / 2
        y: root.height - height / 2
        color: root.border.color
    }
}
