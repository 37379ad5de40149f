import QtQuick
import Zentra

// The track and sliding handle of a switch. The track (indicatorHeight high,
// vertically centred between the margins) is filled with the control
// gradient of its state colour; the handle is a square of handleHeight with
// the same gap to the track's edge on every side, and moves through
// animatorHandle (without one it jumps).
Item {
    id: root

    property XAnimator animatorHandle
    property real backgroundRadius: 0
    property bool checked: false
    property color colorBackground
    property color colorBackgroundChecked
    property color colorBackgroundDisabled
    property color colorHandle
    property color colorHandleChecked
    property color colorHandleDisabled
    property real handleHeight: 8
    property real handleRadius: 0
    property real indicatorBottomMargin: 0
    property real indicatorHeight: 10
    property real indicatorTopMargin: 0

    implicitWidth: background.implicitWidth
    implicitHeight: indicatorHeight + indicatorTopMargin + indicatorBottomMargin

    states: [
        State {
            name: "disabled"
            when: !root.enabled

            PropertyChanges {
                color: root.colorBackgroundDisabled
                target: background
            }
            PropertyChanges {
                color: root.colorHandleDisabled
                target: handle
            }
        },
        State {
            name: "checked"
            when: root.checked

            PropertyChanges {
                color: root.colorBackgroundChecked
                target: background
            }
            PropertyChanges {
                color: root.colorHandleChecked
                target: handle
            }
        }
    ]

    Rectangle {
        id: background

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        color: root.colorBackground
        implicitWidth: 2 * height - (root.indicatorHeight - root.handleHeight)
        implicitHeight: root.indicatorHeight
        radius: root.backgroundRadius

        gradient: GradientControlBackground {
            color: background.color
        }

        Rectangle {
            id: handle

            readonly property real horizontalInset: (background.height - height) / 2

            anchors.verticalCenter: parent.verticalCenter
            color: root.colorHandle
            height: root.handleHeight
            radius: root.handleRadius
            width: root.handleHeight
            x: root.checked ? background.width - width - horizontalInset : horizontalInset

            Behavior on x {
                animation: root.animatorHandle
                enabled: root.animatorHandle !== null
            }
        }
    }
}
