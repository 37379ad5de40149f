import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// A card that opens a help article: icon, bold title and description.
ZentraControls.BaseControl {
    id: root

    property string desc: ""
    property string icon: ""
    property string text: ""

    Accessible.description: desc
    Accessible.name: text
    Accessible.role: Accessible.Link
    acceptedButtons: Qt.LeftButton
    height: 120
    hoverEnabled: true

    Keys.onReturnPressed: clicked(null)
    Keys.onSpacePressed: clicked(null)

    Rectangle {
        anchors.fill: parent
        border.color: DesignTokens.colorBackgroundButtonAccentBase
        border.width: root.isHovered || root.isPressed ? DesignTokens.sizeBorderInputFocused : 0
        color: root.isPressed ? DesignTokens.colorBackgroundPanelListItemPressed : DesignTokens.colorBackgroundBase
        radius: DesignTokens.sizeRadiusMedium
    }
    Icon {
        id: iconItem

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingMedium
        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorIconSecondary
        name: root.icon
        size: DesignTokens.sizeIconXLarge
    }
    Column {
        anchors.left: iconItem.right
        anchors.leftMargin: DesignTokens.sizeSpacingMedium
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingMedium
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall

        Text {
            elide: Text.ElideRight
            text: root.text
            weight: DesignTokens.weightFontBold
            width: parent.width

            Accessible.ignored: true
        }
        Text {
            color: DesignTokens.colorFontSecondary
            text: root.desc
            width: parent.width
            wrapMode: Text.Wrap

            Accessible.ignored: true
        }
    }
}
