import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// Body text of the design system: the library's text in the primary text
// colour, medium size, normal weight. Read by screen readers as static text.
Zentra.Text {
    color: DesignTokens.colorFontPrimary
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal
}
