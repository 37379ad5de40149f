import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The label of a panel section.
Text {
    color: DesignTokens.colorFontPrimary
    elide: Text.ElideRight
    size: DesignTokens.sizeFontMedium
    textFormat: Text.PlainText
    weight: DesignTokens.weightFontMedium
}
