import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// "Privacy Policy Statement", opened in the browser.
ListItemAccordionSingleLine {
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemExternalLinkPrivacy"
    preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    text: I18n.dTr("setting", "tr_privacy")
    width: parent ? parent.width : implicitWidth

    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: ExternalLink.privacyStatement()
}
