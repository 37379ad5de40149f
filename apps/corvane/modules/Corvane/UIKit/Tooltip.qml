import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens

// The window's tooltip in the tokens; the main window makes the one instance
// that draws every attached tooltip, as plain text.
ZentraControls.Tooltip {
    bottomPadding: DesignTokens.sizeSpacingXxSmall
    colorBackground: DesignTokens.colorBackgroundTooltipBase
    colorBorder: DesignTokens.colorBorderTooltipBase
    colorFont: DesignTokens.colorFontTooltipBase
    // The token's height, or more where the font's line or a wrapped text needs it.
    implicitHeight: Math.max(DesignTokens.sizeHeightTooltipMedium, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: DesignTokens.sizeSpacingSmall
    radius: DesignTokens.sizeRadiusTooltipMedium
    rightPadding: DesignTokens.sizeSpacingSmall
    sizeFont: DesignTokens.sizeFontSmall
    targetHeight: DesignTokens.sizeHeightTooltipMedium
    topPadding: DesignTokens.sizeSpacingXxSmall
    verticalMargin: DesignTokens.sizeSpacingXSmall
    weightFont: DesignTokens.weightFontNormal
    widthBorder: DesignTokens.sizeBorderTooltipBase
}
