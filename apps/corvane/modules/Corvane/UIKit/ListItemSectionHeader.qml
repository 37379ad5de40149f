import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The collapsible header of a list section with its count. The owner keeps
// isCollapsed and count and answers toggleRequested; collapsed, the header is
// one pixel lower and its background reaches its bottom edge.
ListItemSingleLine {
    id: root

    property int count: 0
    property bool isCollapsed: false
    property bool showCount: count > 0

    signal toggleRequested

    background.anchors.bottomMargin: isCollapsed ? 0 : 1
    background.anchors.topMargin: 1
    background.border.width: 0
    background.radius: DesignTokens.sizeRadiusSmall
    colorBackground.hover: DesignTokens.colorBackgroundPanelSectionHeaderHover
    colorBackground.pressed: DesignTokens.colorBackgroundPanelSectionHeaderPressed
    colorBackground.up: DesignTokens.colorBackgroundPanelSectionHeaderUp
    contentLeftMargin: 0
    contentVerticalPadding: DesignTokens.sizeSpacingXSmall + DesignTokens.sizeSpacingXxxSmall
    implicitHeight: preferredHeight
    interactive: true
    preferredHeight: DesignTokens.sizeHeightListItemXxxSmall + (isCollapsed ? 1 : 2)
    primaryText.color: DesignTokens.colorFontSecondary
    primaryText.weight: DesignTokens.weightFontMedium

    onClicked: root.toggleRequested()

    primary.children: Icon {
        anchors.centerIn: parent
        color: DesignTokens.colorIconSecondary
        name: root.isCollapsed ? Icons.iconArrowDropRight : Icons.iconArrowDropDown
        size: DesignTokens.sizeIconMedium
    }
    secondary.children: SectionCountChip {
        anchors.verticalCenter: parent.verticalCenter
        count: String(root.count)
        visible: root.showCount
    }
}
