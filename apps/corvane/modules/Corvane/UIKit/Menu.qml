import QtQuick
import QtQuick.Controls as QQC
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The context menu of the design system (not a native one): its entries are
// Actions, each shown as a select-menu row on a panel with a large shadow.
// A press on a row reaches its menu item, which triggers the action.
QQC.Menu {
    id: root

    readonly property real itemHeight: Zentra.Platform.deviceDesktop ? DesignTokens.sizeHeightListItemXxxSmall
                                                                     : DesignTokens.sizeHeightListItemXSmall

    bottomPadding: DesignTokens.sizeSpacingXxSmall
    leftPadding: 0
    margins: 0
    rightPadding: 0
    spacing: 0
    topPadding: DesignTokens.sizeSpacingXxSmall

    background: UIKit.Panel {
        background.color: DesignTokens.colorBackgroundPanelSelectMenu
        borderColor: DesignTokens.colorBorderPanelPopup
        borderWidth: DesignTokens.sizeBorderPanelPopup
        elevation: 3
        implicitHeight: root.itemHeight
        implicitWidth: 100
        radius: DesignTokens.sizeRadiusLarge
    }

    delegate: QQC.MenuItem {
        id: menuItem

        background: null
        implicitHeight: root.itemHeight
        padding: 0

        contentItem: UIKit.ListItemSelectMenuSingleLine {
            acceptedButtons: Qt.NoButton
            background.anchors.leftMargin: root.topPadding
            background.anchors.rightMargin: root.topPadding
            cursorShape: Qt.PointingHandCursor
            preferredHeight: root.itemHeight
            text: menuItem.text
        }
    }
}
