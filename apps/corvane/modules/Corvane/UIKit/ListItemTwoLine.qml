import QtQuick
import QtQuick.Controls as QQC
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import "ListItemColors.js" as ListItemColors

// A row of the primary text above the description, in the list colours of its
// style; its text shows as tooltip while it is elided.
Zentra.ListItemTwoLine {
    id: root

    property bool boldLabel: false
    property int style: ComponentStyle.ListItem.Base

    QQC.ToolTip.text: text
    QQC.ToolTip.visible: text !== "" && isHovered && primaryText.truncated
    background.anchors.leftMargin: DesignTokens.sizeSpacingXSmall
    background.anchors.rightMargin: DesignTokens.sizeSpacingXSmall
    background.border.color: DesignTokens.colorBorderListItemBase
    background.border.width: DesignTokens.sizeBorderListItemBase
    background.radius: DesignTokens.sizeRadiusMedium
    colorBackground.hover: internal.colors.hover
    colorBackground.pressed: internal.colors.pressed
    colorBackground.up: internal.colors.up
    column.spacing: DesignTokens.sizeSpacingXxSmall
    contentLeftMargin: DesignTokens.sizeSpacingSmall
    contentRightMargin: DesignTokens.sizeSpacingXSmall
    contentVerticalPadding: DesignTokens.sizeSpacingSmall
    divider.color: ListItemColors.divider(DesignTokens, style)
    divider.height: DesignTokens.sizeHeightListItemDividerBase
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredHeight: DesignTokens.sizeHeightListItemMedium
    primarySize: DesignTokens.sizeWidthListItemPrimarySmall
    primaryText.color: DesignTokens.colorFontPrimary
    primaryText.size: DesignTokens.sizeFontMedium
    primaryText.weight: checked || boldLabel ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    rightPadding: DesignTokens.sizeSpacingSmall
    secondaryText.color: DesignTokens.colorFontSecondary
    secondaryText.size: DesignTokens.sizeFontSmall
    secondaryText.weight: DesignTokens.weightFontNormal

    QtObject {
        id: internal

        readonly property var colors: ListItemColors.background(DesignTokens, root.style)
    }
}
