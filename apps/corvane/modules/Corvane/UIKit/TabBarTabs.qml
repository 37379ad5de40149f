import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// Folder tabs: TabBarTabsItems of equal width on a flap whose top corners are
// rounded; the checked tab takes the colour of the panel below. Tabs never get
// narrower than minimumItemWidth: past that the bar clips. Without a visible
// tab it takes no width.
Zentra.ControlRow {
    id: root

    property real minimumItemWidth: DesignTokens.sizeWidthButtonMinWidthSmall
    readonly property real preferredTabBarItemWidth: visibleItemCount > 0
                                                     ? Math.max(minimumItemWidth, (width - spacing * (visibleItemCount - 1)) / visibleItemCount)
                                                     : minimumItemWidth

    // Below the bar by its radius, so that only the top corners show rounded.
    background.anchors.bottomMargin: -background.radius
    background.color: DesignTokens.colorBackgroundTabmenuFlapBase
    background.radius: DesignTokens.sizeRadiusPanelBase
    background.visible: true
    clip: true
    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
    spacing: 0
    width: visibleItemCount > 0 && parent ? parent.width : 0
}
