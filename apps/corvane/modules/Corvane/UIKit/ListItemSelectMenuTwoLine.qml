import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// A two-line row of a select menu: a Tab stop, highlighted while checked, each
// line on one line.
ListItemTwoLine {
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    activeFocusOnTab: true
    column.spacing: 0
    contentLeftMargin: 0
    highlightWhenChecked: true
    interactive: true
    keyboardInteractionEnabled: true
    multilineText: false
    preferredHeight: Platform.deviceDesktop ? DesignTokens.sizeHeightListItemXxSmall : DesignTokens.sizeHeightListItemSmall
    primaryText.color: enabled ? DesignTokens.colorFontPrimary : DesignTokens.colorFontHint
}
