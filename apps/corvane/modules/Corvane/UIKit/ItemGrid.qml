import QtQuick
import QtQuick.Templates as T
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A grid of cards with the design system's scroll bar, clipped to its area,
// one pixel between the cards.
Zentra.ItemGrid {
    T.ScrollBar.vertical: UIKit.ScrollBarStyled {}
    clip: true
    scrollToItemPadding: DesignTokens.sizeSpacingMedium
    spacing: 1
}
