import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import Corvane.Util

// "Visit support center", opened in the browser.
ListItemTwoLine {
    contentLeftMargin: 0
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemVisitSupportCenter"
    text: I18n.dTr("control", "tr_visit_support_center")
    width: parent ? parent.width : implicitWidth

    primary.children: IconListItem {
        anchors.centerIn: parent
        name: Icons.iconContactSupport
    }
    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: ExternalLink.supportCenter()
}
