import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// The product logo beside text of the large size, sitting on its baseline.
Zentra.SVG {
    color: DesignTokens.colorIconPrimary
    colorize: true
    height: DesignTokens.sizeFontLarge
    source: "qrc:/qt/qml/Corvane/Assets/corvane_logo_normal_black.svg"
    // The logo's aspect ratio, 43 to 9.
    width: Math.round(height * 4.8)

    transform: Translate {
        y: -2
    }
}
