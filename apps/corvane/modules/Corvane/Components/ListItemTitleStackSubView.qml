import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The header row of a sub-page: a round back button at its start, the title
// (centred with `centeredTitle`, the end area as wide as the start area), a
// divider below while `showDivider`, and a `secondary` area on the right. The back button and an interaction key on the row emit goBack.
ZentraControls.KeyboardControl {
    id: root

    property alias buttonBack: backButton
    property bool centeredTitle: false
    property real preferredHeight: DesignTokens.sizeHeightListItemMedium
    default property alias secondary: secondaryRow.data
    property alias secondaryItem: secondaryRow
    property bool showDivider: true
    property string text: ""

    signal goBack

    implicitHeight: preferredHeight
    implicitWidth: parent ? parent.width : 0

    onKeyInteractPressed: event => {
        event.accepted = true;
        root.goBack();
    }

    Item {
        id: startArea

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.top: parent.top
        width: backButton.visible ? backButton.width + 2 * DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingSmall

        ButtonRoundBack {
            id: backButton

            anchors.centerIn: parent

            onClicked: root.goBack()
        }
    }
    Text {
        id: title

        anchors.left: startArea.right
        anchors.right: endArea.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        horizontalAlignment: root.centeredTitle ? Text.AlignHCenter : Text.AlignLeft
        size: DesignTokens.sizeFontMedium
        text: root.text
        textFormat: Text.PlainText
        weight: DesignTokens.weightFontMedium
    }
    Item {
        id: endArea

        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.top: parent.top
        width: root.centeredTitle ? startArea.width : Math.max(secondaryRow.implicitWidth, DesignTokens.sizeSpacingSmall)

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
    Divider {
        anchors.bottom: parent.bottom
        visible: root.showDivider
        width: parent.width
    }
}
