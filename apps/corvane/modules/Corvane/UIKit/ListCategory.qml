import QtQuick
import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A category heading inside a list: screen readers read its text as a heading
// rather than the row.
ListItemSingleLine {
    Accessible.ignored: true
    preferredHeight: DesignTokens.sizeHeightListItemXxxSmall
    primaryText.accessible: true
    primaryText.color: DesignTokens.colorFontPrimary
    primaryText.heading: true
    primaryText.weight: DesignTokens.weightFontMedium
    primaryText.wrapMode: QtQuick.Text.Wrap
}
