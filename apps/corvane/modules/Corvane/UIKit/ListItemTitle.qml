import QtQuick
import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The title block of a page: a large wrapping title over its description, read
// by screen readers as static texts rather than as a row.
ListItemTwoLine {
    id: root

    property bool centeredTitle: false
    property bool showDivider: true

    Accessible.ignored: true
    divider.height: showDivider ? DesignTokens.sizeHeightDividerBase : 0
    interactive: false
    keyboardInteractionEnabled: false
    preferredHeight: DesignTokens.sizeHeightListItemLarge
    primaryText.accessible: true
    primaryText.horizontalAlignment: centeredTitle ? QtQuick.Text.AlignHCenter : QtQuick.Text.AlignLeft
    primaryText.size: DesignTokens.sizeFontLarge
    primaryText.weight: DesignTokens.weightFontMedium
    primaryText.wrapMode: QtQuick.Text.Wrap
    secondaryText.accessible: true
}
