import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A highlighted row that informs: an icon and a small text.
ListItemTwoLine {
    readonly property alias icon: iconItem

    contentLeftMargin: 0
    contentVerticalPadding: DesignTokens.sizeSpacingXSmall
    highlight: true
    interactive: false
    preferredHeight: DesignTokens.sizeHeightListItemSmall
    primaryText.size: DesignTokens.sizeFontSmall

    primary.children: IconListItem {
        id: iconItem

        anchors.centerIn: parent
        name: Icons.iconInfoOutline
    }
}
