import QtQuick
import Zentra.Utils as ZentraUtils
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A folder tab of TabBarTabs, as wide as the bar's share; checked, it merges
// with the panel below it.
UIKit.Button {
    id: root

    // The nearest enclosing bar that shares out its width.
    readonly property var parentTabBar: ZentraUtils.TraversalTools.getParentWithProperty(root, "preferredTabBarItemWidth")

    // Below the tab by its radius, so that only the top corners show rounded.
    backgroundRectangle.anchors.bottomMargin: -radius
    boldLabel: checked
    checkable: true
    clip: true
    colorBackgroundChecked.flat: DesignTokens.colorFontSecondary
    colorBackgroundChecked.hover: DesignTokens.colorBackgroundPanelBase
    colorBackgroundChecked.pressed: DesignTokens.colorBackgroundPanelBase
    colorBackgroundChecked.up: DesignTokens.colorBackgroundPanelBase
    colorContentChecked: DesignTokens.colorFontPrimary
    enableFocusScaleAnimation: false
    enableGradient: false
    flat: !checked
    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
    leftPadding: DesignTokens.sizeSpacingXSmall
    preferredWidth: 0
    radius: DesignTokens.sizeRadiusLarge
    rightPadding: DesignTokens.sizeSpacingXSmall
    shape: UIKit.ComponentStyle.ButtonShape.Custom
    type: UIKit.ComponentStyle.ButtonType.Base
    visualFocusIndicator.anchors.margins: 0
    width: parentTabBar ? parentTabBar.preferredTabBarItemWidth : 0
}
