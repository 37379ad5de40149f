import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The first choice of the sign-in panel: join a meeting by its invitation
// link, or sign in with an account.
ListSubView {
    id: root

    signal goToGuestJoinInfo
    signal goToLoginForm

    showHeader: false

    Column {
        SpacingLarge {}
        Logo {
            anchors.horizontalCenter: parent.horizontalCenter
            height: DesignTokens.sizeFontXLarge
        }
        SpacingMedium {}
        ButtonAccent {
            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            objectName: "JoinOptionsView join button"
            preferredWidth: Math.min(DesignTokens.sizeWidthDialogMedium, parent.width - 2 * DesignTokens.sizeSpacingLarge)
            text: I18n.dTr("control", "tr_join_with_inivitation")

            Component.onCompleted: forceActiveFocus()
            onClicked: root.goToGuestJoinInfo()
        }
        SpacingSmall {}
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            objectName: "JoinOptionsView sign-in button"
            preferredWidth: Math.min(DesignTokens.sizeWidthDialogMedium, parent.width - 2 * DesignTokens.sizeSpacingLarge)
            text: I18n.dTr("control", "tr_sign_in_with_account")

            onClicked: root.goToLoginForm()
        }
        SpacingLarge {}
    }
}
