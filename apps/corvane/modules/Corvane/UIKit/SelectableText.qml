import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.Util

// Read-only rich text that the user can select and copy; activated links go
// through ExternalLink.openUrl, which opens web and mail links only. Text from
// users or peers must pass through Utils.escapeHtml first.
Zentra.SelectableText {
    color: DesignTokens.colorFontPrimary
    linkColor: DesignTokens.colorFontLinkAccent
    textSelectionColor: DesignTokens.colorBackgroundTextSelectionBase
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal

    // Every link of the interface takes the one path of ExternalLink.
    function _openLink(link) {
        ExternalLink.openUrl(link);
    }
}
