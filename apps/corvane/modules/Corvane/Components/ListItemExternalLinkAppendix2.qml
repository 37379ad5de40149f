import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// "Licenses", opened in the browser.
ListItemAccordionSingleLine {
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemExternalLinkAppendix2"
    preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    text: I18n.dTr("app", "tr_terms_appendix2")
    width: parent ? parent.width : implicitWidth

    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: ExternalLink.termsAppendix2()
}
