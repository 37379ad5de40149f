import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// A row of a select menu: a Tab stop that the keyboard activates, highlighted
// while checked.
ListItemSingleLine {
    activeFocusOnTab: true
    contentLeftMargin: 0
    highlightWhenChecked: true
    interactive: true
    keyboardInteractionEnabled: true
    preferredHeight: Platform.deviceDesktop ? DesignTokens.sizeHeightListItemXxSmall : DesignTokens.sizeHeightListItemSmall
    primaryText.color: enabled ? DesignTokens.colorFontPrimary : DesignTokens.colorFontHint
}
