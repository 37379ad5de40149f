import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// A row that opens a nested page, with a chevron at its end.
ListItemTwoLine {
    id: root

    readonly property alias icon: iconItem

    Accessible.name: I18n.dTr("control", "tr_open") + ": " + text
    boldLabel: true
    contentLeftMargin: 0
    displayPrimaryPreferred: iconItem.sourceIsSet
    interactive: true

    primary.children: IconListItem {
        id: iconItem

        anchors.horizontalCenter: parent.horizontalCenter
    }
    secondary.children: IconListItem {
        name: Icons.iconChevronRight
    }
}
