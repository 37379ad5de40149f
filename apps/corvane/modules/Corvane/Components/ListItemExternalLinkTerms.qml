import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// "Terms and Conditions", opened in the browser.
ListItemAccordionSingleLine {
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemExternalLinkTerms"
    preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    text: I18n.dTr("setting", "tr_terms_of_use")
    width: parent ? parent.width : implicitWidth

    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: ExternalLink.terms()
}
