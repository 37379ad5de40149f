import QtQuick
import QtQuick.Templates as T

// A slim scroll bar: a right-aligned pill that widens while hovered or pressed
// (unless slim mode is off), shown only while its policy and the scrolled
// content call for it. Screen readers scroll the content itself.
T.ScrollBar {
    id: root

    property color colorPressed
    property color colorUp
    property bool disableSlimMode: false
    readonly property bool hoveredOrPressed: pressed || hovered
    property Animation opacityAnimation: null
    property real opacityActive: 0.8
    property real opacitySlim: 0.5
    readonly property bool shouldShow: policy !== T.ScrollBar.AlwaysOff
                                       && (policy === T.ScrollBar.AlwaysOn || active || (size > 0 && size < 1))
    readonly property bool slimMode: !hoveredOrPressed && !disableSlimMode
    property Animation widthAnimation: null
    property real widthDefault: 8
    property real widthDisabled: 2
    property real widthSlim: 4

    Accessible.ignored: true
    // Hover counts only where the scrolled item reacts to the pointer.
    hoverEnabled: {
        const flickable = parent as Flickable;
        return !flickable || flickable.interactive;
    }
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    padding: 0
    visible: shouldShow

    contentItem: handleArea

    Item {
        id: handleArea

        implicitHeight: 6
        implicitWidth: 10

        Rectangle {
            id: handle

            anchors.right: parent.right
            color: root.hoveredOrPressed ? root.colorPressed : root.colorUp
            height: parent.height
            opacity: !root.shouldShow ? 0 : root.slimMode ? root.opacitySlim : root.opacityActive
            radius: width / 2
            width: !root.interactive ? root.widthDisabled : root.slimMode ? root.widthSlim : root.widthDefault

            Behavior on opacity {
                animation: root.opacityAnimation
                enabled: root.opacityAnimation !== null
            }
            Behavior on width {
                animation: root.widthAnimation
                enabled: root.widthAnimation !== null
            }
        }
    }
}
