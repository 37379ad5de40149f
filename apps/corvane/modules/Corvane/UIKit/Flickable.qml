import QtQuick
import QtQuick.Templates as T
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A scrollable area with the design system's scroll bar; an item brought into
// view keeps sizeSpacingMedium of space around it.
Zentra.Flickable {
    T.ScrollBar.vertical: UIKit.ScrollBarStyled {}
    scrollToItemPadding: DesignTokens.sizeSpacingMedium
}
