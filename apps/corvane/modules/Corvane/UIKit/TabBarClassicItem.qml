import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A text tab of TabBarClassic: transparent in every state; the selected tab's
// label is heavier (the bar draws its underline).
UIKit.Button {
    property bool selected: false

    colorBackground.flat: DesignTokens.colorBaseTransparent
    colorBackground.hover: DesignTokens.colorBaseTransparent
    colorBackground.pressed: DesignTokens.colorBaseTransparent
    colorBackground.up: DesignTokens.colorBaseTransparent
    colorBackgroundDisabled: DesignTokens.colorBaseTransparent
    flat: true
    implicitHeight: DesignTokens.sizeHeightListItemXxSmall
    leftPadding: DesignTokens.sizeSpacingXSmall
    preferredWidth: 0
    radius: 0
    rightPadding: DesignTokens.sizeSpacingXSmall
    // (No radius rule: the tab keeps its square corners at any height.)
    shape: UIKit.ComponentStyle.ButtonShape.Custom
    weightFont: selected ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
}
