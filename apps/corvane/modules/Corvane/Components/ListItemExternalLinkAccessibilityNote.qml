import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// "Information on Accessibility", opened in the browser.
ListItemAccordionSingleLine {
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemExternalLinkAccessibilityNote"
    preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    text: I18n.dTr("setting", "tr_accessibility_note")
    width: parent ? parent.width : implicitWidth

    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: ExternalLink.accessibilityNote()
}
