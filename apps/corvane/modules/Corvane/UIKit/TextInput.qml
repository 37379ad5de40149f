import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// The bare text input line of the design system.
Zentra.TextInput {
    color: DesignTokens.colorFontPrimary
    size: DesignTokens.sizeFontMedium
    textSelectionColor: DesignTokens.colorFeedbackInfoDark2
    weight: DesignTokens.weightFontNormal
}
