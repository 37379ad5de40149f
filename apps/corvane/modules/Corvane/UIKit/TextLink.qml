import QtQuick
import Zentra.Controls as Controls
import Corvane.Style.Tokens

// A text link of the design system: underlined while hovered, read by screen
// readers as a link; its users handle clicked.
Controls.TextLink {
    color: DesignTokens.colorFontPrimary
    colorDisabled: DesignTokens.colorFontHint
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal
}
