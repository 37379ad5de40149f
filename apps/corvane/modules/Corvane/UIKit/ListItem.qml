import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import "ListItemColors.js" as ListItemColors

// A generic row with free slots, in the list colours of its style.
Zentra.BaseListItem {
    id: root

    property bool denseLayout: false
    property int style: ComponentStyle.ListItem.Base

    background.anchors.leftMargin: DesignTokens.sizeSpacingXxSmall
    background.anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
    background.radius: DesignTokens.sizeRadiusMedium
    colorBackground.hover: internal.colors.hover
    colorBackground.pressed: internal.colors.pressed
    colorBackground.up: internal.colors.up
    contentLeftMargin: DesignTokens.sizeSpacingSmall
    contentRightMargin: DesignTokens.sizeSpacingSmall
    contentVerticalPadding: denseLayout ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
    divider.color: DesignTokens.colorBackgroundPanelListItemDividerBase
    divider.height: DesignTokens.sizeHeightListItemDividerBase
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredHeight: denseLayout ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
    primarySize: DesignTokens.sizeWidthListItemPrimarySmall
    rightPadding: DesignTokens.sizeSpacingSmall

    QtObject {
        id: internal

        readonly property var colors: ListItemColors.background(DesignTokens, root.style)
    }
}
