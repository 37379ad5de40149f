import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Views
import ruzazu

// The shared layout of the second-factor forms: title, description, an input
// slot, an error block, a primary and a secondary button. A button without a
// label is hidden.
Column {
    id: root

    property bool busy: false
    property string description: ""
    property string errorMessage: ""
    readonly property alias primaryButton: primaryButtonItem
    property string primaryButtonLabel: ""
    readonly property alias secondaryButton: secondaryButtonItem
    property string secondaryButtonLabel: ""
    property string title: ""
    default property alias userInputContent: inputSlot.data

    signal buttonPrimaryClicked
    signal buttonSecondaryClicked

    // The error a second-factor form shows for the authentication |code|:
    // a time-out, a wrong code and an unknown failure; -1 for the codes that
    // are none of the form's business.
    function errorForAnswer(code) {
        switch (code) {
        case AuthenticationService.Timeout:
            return LoginView.ErrorType.Timeout;
        case AuthenticationService.WrongCredentials:
            return LoginView.ErrorType.WrongCredentials;
        case AuthenticationService.AuthenticationUnknownError:
            return LoginView.ErrorType.UnknownError;
        default:
            return -1;
        }
    }

    width: parent ? parent.width : implicitWidth

    TextH3 {
        id: titleText

        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        width: parent.width - 2 * DesignTokens.sizeSpacingMedium
        wrapMode: Text.Wrap
    }
    SpacingXSmall {}
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorFontSecondary
        horizontalAlignment: Text.AlignHCenter
        text: root.description
        width: parent.width - 2 * DesignTokens.sizeSpacingMedium
        wrapMode: Text.Wrap
    }
    SpacingSmall {}
    Column {
        id: inputSlot

        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * DesignTokens.sizeSpacingMedium
    }
    SpacingSmall {
        visible: root.errorMessage === ""
    }
    Column {
        visible: root.errorMessage !== ""
        width: parent.width

        ErrorMessage {
            id: errorMessageItem

            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "BaseLayoutTOTPForm error"
            text: root.errorMessage
            width: parent.width - 2 * DesignTokens.sizeSpacingMedium

            Connections {
                function onLinkActivated(link) {
                    if (link === "network-check")
                        App.appState.gotoNetworkCheck();
                }

                target: errorMessageItem.errorText
            }
        }
        SpacingSmall {}
    }
    ButtonAccent {
        id: primaryButtonItem

        anchors.horizontalCenter: parent.horizontalCenter
        busy: root.busy
        implicitHeight: DesignTokens.sizeHeightButtonXLarge
        objectName: "BaseLayoutTOTPForm primary button"
        preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
        text: root.primaryButtonLabel
        visible: text !== ""

        onClicked: root.buttonPrimaryClicked()
    }
    SpacingXSmall {
        visible: secondaryButtonItem.visible
    }
    Button {
        id: secondaryButtonItem

        anchors.horizontalCenter: parent.horizontalCenter
        flat: true
        implicitHeight: DesignTokens.sizeHeightButtonXLarge
        objectName: "BaseLayoutTOTPForm secondary button"
        preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
        text: root.secondaryButtonLabel
        visible: text !== ""

        onClicked: root.buttonSecondaryClicked()
    }
    SpacingMedium {}
    SpacingSmall {
        visible: !secondaryButtonItem.visible
    }
}
