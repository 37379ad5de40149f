import QtQuick
import Zentra

// A spinning ring: a faint full circle and a half ring of |color| turning on the
// render thread, so that it keeps turning while the GUI thread is busy. Its
// items exist only while it is shown.
Loader {
    id: root

    property color backgroundColor: Qt.rgba(color.r, color.g, color.b, 0.08)
    property real borderWidth: 1
    property color color
    property int rotationDuration: 600
    property real size: 48

    active: enabled && visible
    width: size
    height: size

    Accessible.ignored: !active || !visible || DialogCheck.isBehindDialog
    Accessible.role: Accessible.ProgressBar

    sourceComponent: Item {
        id: ring

        width: root.size
        height: root.size

        Rectangle {
            anchors.fill: parent
            border.color: root.backgroundColor
            border.width: root.borderWidth
            color: "transparent"
            radius: width / 2
        }

        Item {
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            clip: true

            Rectangle {
                x: -parent.width
                width: ring.width
                height: ring.height
                border.color: root.color
                border.width: root.borderWidth
                color: "transparent"
                radius: width / 2
            }
        }

        RotationAnimator {
            duration: Math.max(1, root.rotationDuration)
            from: 0
            loops: Animation.Infinite
            running: root.visible
            target: ring
            to: 360
        }
    }
}
