import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The title row of a stacked sub-page: the back button at its start, the
// title (left-aligned, or centred with `centeredTitle`, when the end slot is
// as wide as the start slot so the title stays in the middle) and a divider
// below while there is a title. Items declared inside go to the end slot,
// laid out from right to left. The back button and an interaction key on the
// row emit goBack.
ListItemTitle {
    id: root

    property alias buttonBack: backButton
    default property alias secondaryContent: secondaryRow.data
    property alias secondaryItem: secondaryRow

    signal goBack

    centeredTitle: false
    contentLeftMargin: 0
    displayPrimaryPreferred: true
    implicitWidth: parent ? parent.width : 0
    keyboardInteractionEnabled: true
    multilineText: false
    preferredHeight: DesignTokens.sizeHeightListItemMedium
    primarySize: backButton.visible ? backButton.width + 2 * DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingSmall
    primaryText.size: DesignTokens.sizeFontMedium
    showDivider: text !== ""

    onKeyInteractPressed: event => {
        event.accepted = true;
        root.goBack();
    }

    primary.children: ButtonRoundBack {
        id: backButton

        anchors.centerIn: parent

        onClicked: root.goBack()
    }
    secondary.children: Item {
        height: root.height
        // As wide as the start slot, so a centred title stays centred.
        width: secondaryRow.visible ? Math.max(root.primarySize, secondaryRow.implicitWidth + DesignTokens.sizeSpacingSmall) : 0

        Row {
            id: secondaryRow

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            layoutDirection: Qt.RightToLeft
            spacing: DesignTokens.sizeSpacingXxSmall
            visible: root.centeredTitle
        }
    }
}
