import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// Static rich text with accent-coloured links; its users handle linkActivated.
// Text from users or peers must pass through Utils.escapeHtml first.
Zentra.RichText {
    color: DesignTokens.colorFontPrimary
    linkColor: DesignTokens.colorFontLinkAccent
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal
}
