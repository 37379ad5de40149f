import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// Read-only rich text that the user can select and copy; links open in the
// system browser. Text from users or peers must pass through Utils.escapeHtml first.
Zentra.SelectableText {
    color: DesignTokens.colorFontPrimary
    linkColor: DesignTokens.colorFontLinkAccent
    textSelectionColor: DesignTokens.colorBackgroundTextSelectionBase
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal
}
