import QtQuick
import Zentra as Zentra
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The names of the people in a directory room, in a small pop-up below its parent.
QQC.Popup {
    id: root

    property var flatPlatformUserProxyModel: null
    readonly property bool isOpen: opened
    property var room: null

    closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutsideParent
    padding: DesignTokens.sizeSpacingXSmall
    y: parent ? parent.height + DesignTokens.sizeSpacingXxSmall : 0

    background: Rectangle {
        border.color: DesignTokens.colorBorderTooltipBase
        color: DesignTokens.colorBackgroundTooltipBase
        radius: DesignTokens.sizeRadiusTooltipMedium
    }
    contentItem: Column {
        Repeater {
            model: root.opened ? root.flatPlatformUserProxyModel : null

            Text {
                required property var userWithRoom

                color: DesignTokens.colorFontTooltipBase
                elide: Text.ElideRight
                size: DesignTokens.sizeFontSmall
                text: userWithRoom && userWithRoom.user ? Zentra.Utils.shownName(userWithRoom.user.name) : ""
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, 320)
            }
        }
    }
}
