import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The fourth heading level, in medium weight.
TextH3 {
    size: DesignTokens.sizeFontLarge
    weight: DesignTokens.weightFontMedium
}
