import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Show more" under a shortened list, "Show less" while it is expanded. The
// host toggles contentExpanded on click.
ListItem {
    id: root

    property bool contentExpanded: false

    Accessible.name: label.text
    interactive: true
    objectName: "ListItemExpandContent"
    preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    width: parent ? parent.width : implicitWidth

    content.children: Row {
        anchors.centerIn: parent
        spacing: DesignTokens.sizeSpacingXxSmall

        IconListItem {
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorIconSecondary
            name: root.contentExpanded ? Icons.iconExpandLess : Icons.iconExpandMore
            objectName: "ListItemExpandContent icon"
        }
        TextSecondary {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            text: root.contentExpanded ? I18n.dTr("control", "tr_show_less") : I18n.dTr("control", "tr_show_more")
        }
    }
}
