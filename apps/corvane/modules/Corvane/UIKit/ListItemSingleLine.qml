import QtQuick
import QtQuick.Controls as QQC
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import "ListItemColors.js" as ListItemColors

// A row of one line: the primary text with the description beside it, in the
// list colours of its style; its text shows as tooltip while it is elided.
Zentra.ListItemSingleLine {
    id: root

    property bool boldLabel: false
    property bool denseLayout: false
    property int style: ComponentStyle.ListItem.Base

    QQC.ToolTip.text: text
    QQC.ToolTip.visible: text !== "" && isHovered && primaryText.truncated
    background.anchors.leftMargin: DesignTokens.sizeSpacingXSmall
    background.anchors.rightMargin: DesignTokens.sizeSpacingXSmall
    background.border.color: DesignTokens.colorBorderListItemBase
    background.border.width: DesignTokens.sizeBorderListItemBase
    background.radius: DesignTokens.sizeRadiusMedium
    colorBackground.highlight: style === ComponentStyle.ListItem.Stage ? DesignTokens.colorBackgroundPanelBase
                                                                       : colorBackground.hover
    colorBackground.hover: internal.colors.hover
    colorBackground.pressed: internal.colors.pressed
    colorBackground.up: internal.colors.up
    contentLeftMargin: DesignTokens.sizeSpacingSmall
    contentRightMargin: DesignTokens.sizeSpacingSmall
    divider.color: ListItemColors.divider(DesignTokens, style)
    divider.height: DesignTokens.sizeHeightListItemDividerBase
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredHeight: denseLayout ? DesignTokens.sizeHeightListItemXxSmall : DesignTokens.sizeHeightListItemXSmall
    primarySize: DesignTokens.sizeWidthListItemPrimarySmall
    primaryText.color: DesignTokens.colorFontPrimary
    primaryText.size: DesignTokens.sizeFontMedium
    primaryText.weight: checked || boldLabel ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    rightPadding: DesignTokens.sizeSpacingSmall
    secondaryText.color: DesignTokens.colorFontSecondary
    secondaryText.size: DesignTokens.sizeFontMedium
    secondaryText.weight: DesignTokens.weightFontNormal
    textSpacing: DesignTokens.sizeSpacingXSmall

    QtObject {
        id: internal

        readonly property var colors: ListItemColors.background(DesignTokens, root.style)
    }
}
