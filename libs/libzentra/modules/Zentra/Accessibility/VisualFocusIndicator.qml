import QtQuick
import Zentra
import Zentra.Accessibility

// The keyboard focus ring: shown while |target| holds active focus that the
// keyboard gave it, never after a click.
Item {
    id: root

    property color borderColor: ZentraAccessibility.focusIndicatorColor
    property real borderRadius: ZentraAccessibility.focusIndicatorRadius
    property real borderWidth: ZentraAccessibility.focusIndicatorBorderWidth
    property Item target: parent

    anchors.fill: parent
    // FocusTool first: read at creation, the singleton exists before the first
    // focus change whose reason it must have seen.
    visible: FocusTool.isKeyboardLastFocusReason && enabled && !!target && target.activeFocus

    Loader {
        anchors.fill: parent
        active: root.visible

        sourceComponent: Rectangle {
            color: "transparent"
            border.color: root.borderColor
            border.width: root.borderWidth
            radius: root.borderRadius
        }
    }
}
