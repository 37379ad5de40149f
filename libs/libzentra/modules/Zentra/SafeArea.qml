import QtQuick
import Zentra

// Fills its parent less the safe-area margins. The hidden background spans the
// whole parent, insets included; declared content is drawn above it.
Item {
    id: root

    readonly property alias fullscreenBackgroundItem: fullscreenBackgroundItem
    readonly property bool hasBottomMargin: anchors.bottomMargin > 0
    readonly property bool hasLeftMargin: anchors.leftMargin > 0
    readonly property bool hasRightMargin: anchors.rightMargin > 0
    readonly property bool hasTopMargin: anchors.topMargin > 0

    anchors.fill: parent
    anchors.bottomMargin: Platform.mobileDeviceUtils.safeArea.marginBottom
    anchors.leftMargin: Platform.mobileDeviceUtils.safeArea.marginLeft
    anchors.rightMargin: Platform.mobileDeviceUtils.safeArea.marginRight
    anchors.topMargin: Platform.mobileDeviceUtils.safeArea.marginTop

    Rectangle {
        id: fullscreenBackgroundItem

        anchors.fill: parent
        anchors.bottomMargin: -root.anchors.bottomMargin
        anchors.leftMargin: -root.anchors.leftMargin
        anchors.rightMargin: -root.anchors.rightMargin
        anchors.topMargin: -root.anchors.topMargin
        visible: false
    }
}
