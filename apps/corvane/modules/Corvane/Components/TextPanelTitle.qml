import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The small title of a panel's section.
Text {
    color: DesignTokens.colorFontHint
    size: DesignTokens.sizeFontSmall
    weight: DesignTokens.weightFontMedium
}
