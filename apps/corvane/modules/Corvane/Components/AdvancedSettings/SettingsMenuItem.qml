import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// One category entry of the advanced settings window's menu: selected
// (checked) in the page colour, hovered only while unselected.
ListItemSingleLine {
    id: root

    activeFocusOnTab: true
    background.anchors.leftMargin: -DesignTokens.sizeRadiusInputMedium
    background.anchors.rightMargin: DesignTokens.sizeSpacingSmall
    background.border.width: 0
    background.radius: DesignTokens.sizeRadiusInputMedium
    colorBackground.highlight: checked ? DesignTokens.colorBackgroundPanelBase
                                       : DesignTokens.colorBackgroundPanelListItemHover
    colorBackground.hover: checked ? DesignTokens.colorBackgroundPanelBase
                                   : DesignTokens.colorBackgroundPanelListItemHover
    colorBackground.pressed: checked ? DesignTokens.colorBackgroundPanelBase
                                     : DesignTokens.colorBackgroundPanelListItemHover
    colorBackground.up: checked ? DesignTokens.colorBackgroundPanelBase : DesignTokens.colorBackgroundPanelListItemUp
    contentLeftMargin: DesignTokens.sizeSpacingMedium
    interactive: true
    primaryText.color: checked || isHovered ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary
    text: "EMPTY"

    Accessible.name: text
    Accessible.role: Accessible.PageTab
}
