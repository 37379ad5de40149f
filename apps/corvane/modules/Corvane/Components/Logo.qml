import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// Shows the product's stock logo; company logos and the environment badge come
// with the real type.
Loader {
    id: root

    property bool canShowEnvBadge: false
    property color colorStockLogo: DesignTokens.colorFontPrimary
    readonly property bool isCustomLogo: false
    property bool showCustomLogo: true

    sourceComponent: LogoStock {
        color: root.colorStockLogo
        height: root.height
    }
}
