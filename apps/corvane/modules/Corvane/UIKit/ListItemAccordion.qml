import QtQuick
import QtQuick as QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import "ListItemColors.js" as ListItemColors

// An expandable row: a two-line title over nested rows, given as children or
// as a model (created only while open). Within one row column one accordion
// is open at a time.
ZentraControls.ListItemAccordion {
    id: root

    readonly property real backgroundMargin: DesignTokens.sizeSpacingXxSmall

    backgroundBottomMargin: backgroundMargin
    backgroundColorCollapsed: DesignTokens.colorBackgroundPanelAccordionListItemBase
    backgroundColorExpanded: DesignTokens.colorBackgroundPanelAccordionListItemExpanded
    backgroundItem.radius: DesignTokens.sizeRadiusMedium
    backgroundLeftMargin: backgroundMargin
    backgroundRightMargin: backgroundMargin
    backgroundTopMargin: backgroundMargin
    contentSpacing: 1
    heightAnimation: QtQuick.NumberAnimation {}
    iconColor: DesignTokens.colorIconSecondary
    iconColorDisabled: DesignTokens.colorIconHint
    iconColorExpanded: DesignTokens.colorIconPrimary
    iconIndicator.name: Icons.iconArrowDropDown
    iconIndicatorColor: DesignTokens.colorIconSecondary
    iconIndicatorColorDisabled: DesignTokens.colorIconHint
    iconIndicatorColorExpanded: DesignTokens.colorIconPrimary
    itemsBottomMargin: DesignTokens.sizeSpacingXxSmall
    itemsTopMargin: 1
    primaryText.size: DesignTokens.sizeFontMedium
    primaryText.weight: DesignTokens.weightFontMedium
    primaryTextColor: DesignTokens.colorFontPrimary
    primaryTextColorDisabled: DesignTokens.colorFontHint
    secondaryText.size: DesignTokens.sizeFontSmall
    secondaryText.weight: DesignTokens.weightFontNormal
    secondaryTextColor: DesignTokens.colorFontSecondary
    secondaryTextColorDisabled: DesignTokens.colorFontHint
    titleListItem.background.anchors.leftMargin: DesignTokens.sizeSpacingXSmall
    titleListItem.background.anchors.rightMargin: DesignTokens.sizeSpacingXSmall
    titleListItem.background.border.color: DesignTokens.colorBorderListItemBase
    titleListItem.background.border.width: DesignTokens.sizeBorderListItemBase
    titleListItem.background.radius: DesignTokens.sizeRadiusMedium
    titleListItem.colorBackground.hover: internal.titleColors.hover
    titleListItem.colorBackground.pressed: internal.titleColors.pressed
    titleListItem.colorBackground.up: internal.titleColors.up
    titleListItem.contentRightMargin: DesignTokens.sizeSpacingSmall
    titleListItem.divider.color: DesignTokens.colorBackgroundPanelListItemDividerBase
    titleListItem.divider.height: DesignTokens.sizeHeightListItemDividerBase
    titleListItem.leftPadding: DesignTokens.sizeSpacingSmall
    titleListItem.preferredHeight: DesignTokens.sizeHeightListItemMedium
    titleListItem.primarySize: DesignTokens.sizeWidthListItemPrimarySmall
    titleListItem.rightPadding: DesignTokens.sizeSpacingSmall

    QtObject {
        id: internal

        // While open the title takes the colours of the rows beneath it.
        readonly property var titleColors: ListItemColors.background(DesignTokens, root.expanded
                                                                     ? ComponentStyle.ListItem.Accordion
                                                                     : ComponentStyle.ListItem.Base)
    }
}
