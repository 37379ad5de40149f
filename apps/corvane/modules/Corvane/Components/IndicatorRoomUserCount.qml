import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The number of people in a directory room, above 999 as "999+"; hovering
// (or a tap on touch devices) shows who they are.
Rectangle {
    id: root

    property var flatPlatformUserProxyModel: null
    property alias icon: iconItem
    property alias labelColor: label.color
    property alias labelFontWeight: label.weight
    property var room: null
    property bool showIcon: false
    property int size: DesignTokens.sizeHeightButtonMedium

    color: DesignTokens.colorBackgroundButtonDefaultBase
    enabled: !DialogCheck.isBehindDialog || tooltip.isOpen
    height: size
    radius: DesignTokens.sizeRadiusButtonMedium
    width: size

    gradient: GradientControlBackground {
        color: root.color
    }

    QtObject {
        id: internal

        readonly property int count: root.flatPlatformUserProxyModel ? root.flatPlatformUserProxyModel.size : 0
        readonly property string countText: count > 999 ? "999+" : String(count)
    }

    Text {
        id: label

        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 0.2
        color: DesignTokens.colorFontHint
        size: DesignTokens.sizeFontSmall
        text: internal.countText
        visible: !root.showIcon
    }
    Icon {
        id: iconItem

        anchors.centerIn: parent
        visible: root.showIcon
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: Platform.primaryInputDeviceMouse

        onClicked: {
            if (!Platform.primaryInputDeviceMouse) {
                if (tooltip.isOpen)
                    tooltip.close();
                else
                    tooltip.open();
            }
        }
        onContainsMouseChanged: {
            if (!Platform.primaryInputDeviceMouse)
                return;
            if (containsMouse)
                tooltip.open();
            else
                tooltip.close();
        }
    }
    TooltipRoomParticipantList {
        id: tooltip

        flatPlatformUserProxyModel: root.flatPlatformUserProxyModel
        room: root.room
    }
}
