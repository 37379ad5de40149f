import QtQuick

// Stand-in: replaced by the real type later.
Item {
    id: root

    property Animation animatorHandle: null
    property real backgroundRadius: height / 2
    property bool checked: false
    property color colorBackground
    property color colorBackgroundChecked
    property color colorBackgroundDisabled
    property color colorHandle
    property color colorHandleChecked
    property color colorHandleDisabled
    property real handleHeight: 16
    property real handleRadius: handleHeight / 2
    property real indicatorBottomMargin: 0
    property real indicatorHeight: 20
    property real indicatorTopMargin: 0

    implicitWidth: indicatorHeight * 2
    implicitHeight: indicatorHeight + indicatorTopMargin + indicatorBottomMargin

    Rectangle {
        id: track

        y: root.indicatorTopMargin
        width: root.width
        height: root.indicatorHeight
        radius: root.backgroundRadius
        color: !root.enabled ? root.colorBackgroundDisabled : root.checked ? root.colorBackgroundChecked : root.colorBackground

        Rectangle {
            readonly property real inset: (track.height - height) / 2

            x: root.checked ? track.width - width - inset : inset
            y: inset
            width: root.handleHeight
            height: root.handleHeight
            radius: root.handleRadius
            color: !root.enabled ? root.colorHandleDisabled : root.checked ? root.colorHandleChecked : root.colorHandle

            Behavior on x {
                enabled: root.animatorHandle !== null
                animation: root.animatorHandle
            }
        }
    }
}
