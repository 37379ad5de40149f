import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A notice inside a page of the advanced settings window: an icon, a
// wrapping message and a row of actions.
Panel {
    id: root

    property string icon: Icons.iconWarning
    property alias primaryActions: actions.primary
    property alias secondaryActions: actions.secondary
    property string text: ""

    background.color: DesignTokens.colorBackgroundBase
    borderWidth: 0
    elevation: 0
    height: 160
    radius: DesignTokens.sizeRadiusInputMedium
    width: parent ? parent.width : implicitWidth

    Accessible.name: text
    Accessible.role: Accessible.AlertMessage

    Item {
        height: root.height
        width: root.width

        Icon {
            id: iconItem

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingMedium
            color: DesignTokens.colorIconSecondary
            name: root.icon
            size: DesignTokens.sizeIconXLarge
        }
        Text {
            anchors.left: iconItem.right
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingMedium
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingMedium
            objectName: "DialogInline text"
            text: root.text
            wrapMode: Text.Wrap
        }
        DialogActions {
            id: actions

            anchors.bottom: parent.bottom
        }
    }
}
