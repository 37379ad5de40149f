import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.Util

// Static rich text with accent-coloured links; activated links go through
// ExternalLink.openUrl, which opens web and mail links only. Text from users
// or peers must pass through Utils.escapeHtml first.
Zentra.RichText {
    color: DesignTokens.colorFontPrimary
    linkColor: DesignTokens.colorFontLinkAccent
    size: DesignTokens.sizeFontMedium
    weight: DesignTokens.weightFontNormal

    onLinkActivated: link => ExternalLink.openUrl(link)
}
