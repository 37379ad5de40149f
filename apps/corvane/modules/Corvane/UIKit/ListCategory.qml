import QtQuick
import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A category heading inside a list, announced as a heading.
ListItemSingleLine {
    preferredHeight: DesignTokens.sizeHeightListItemXxxSmall
    primaryText.color: DesignTokens.colorFontPrimary
    primaryText.heading: true
    primaryText.weight: DesignTokens.weightFontMedium
    primaryText.wrapMode: QtQuick.Text.Wrap
}
