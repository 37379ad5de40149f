import QtQuick
import QtQuick.Window
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "ProxyInput.js" as ProxyInput

// Asks for the user name and password of a proxy that demands them. The main
// window opens it on the proxy manager's askProxyCredentials and closes it
// once the manager leaves the authentication state; a further request while
// it is open means the credentials were refused.
ZentraShadowWindow {
    id: root

    readonly property alias busy: submitButton.busy
    property bool credentialError: false
    // The main window: the transient parent and, without a settings window, the placement reference.
    property var mainWindow: typeof app !== "undefined" ? app : null
    property string proxyAddress: ""
    property var settingsWindow: null
    readonly property alias passwordInput: passwordField
    readonly property alias usernameInput: usernameField

    signal close

    function submitCredentials() {
        if (submitButton.busy)
            return;
        credentialError = false;
        submitButton.busy = true;
        App.proxyManager.applyAuthInfo(usernameField.text, passwordField.text);
    }

    function __place() {
        const reference = settingsWindow ? settingsWindow : mainWindow;
        if (!Platform.windowSystemX11 || !reference)
            return;
        x = Math.round(reference.x + (reference.width - width) / 2);
        y = Math.round(reference.y + (reference.height - height) / 2);
    }

    color: DesignTokens.colorBackgroundPanelBase
    height: minimumHeight
    minimumHeight: 370
    minimumWidth: 390
    title: I18n.dTr("setting", "tr_proxy_credentials_popup_title")
    transientParent: mainWindow
    width: minimumWidth

    Component.onCompleted: {
        usernameField.text = App.proxyManager ? App.proxyManager.testingUsername : "";
        passwordField.text = App.proxyManager ? App.proxyManager.testingPassword : "";
        __place();
        show();
        raise();
        requestActivate();
        usernameField.input.forceActiveFocus();
    }
    onClosing: close => {
        close.accepted = false;
        root.close();
    }

    Connections {
        function onAskProxyCredentials() {
            root.credentialError = true;
            submitButton.busy = false;
            root.usernameInput.input.forceActiveFocus();
        }

        target: App.proxyManager
    }

    FramelessWindowResizeHelper {
        anchors.fill: parent
        targetWindow: root
    }
    Shortcut {
        sequences: ["Return", "Enter"]

        onActivated: root.submitCredentials()
    }
    Shortcut {
        sequences: [StandardKey.Cancel]

        onActivated: root.close()
    }
    Column {
        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingMedium
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: DesignTokens.sizeSpacingSmall

        Text {
            size: DesignTokens.sizeFontLarge
            text: root.title
            weight: DesignTokens.weightFontBold
            width: parent.width
            wrapMode: Text.Wrap
        }
        RichText {
            objectName: "ProxyCredentialsPopup description"
            // The address comes from the system's settings or auto-detection: escaped before it joins the markup.
            text: I18n.dTr("setting", "tr_proxy_credentials_popup_description").arg("<nobr>"
                                                                                     + Utils.escapeHtml(root.proxyAddress)
                                                                                     + "</nobr>")
            width: parent.width
            wrapMode: Text.Wrap
        }
        TextField {
            id: usernameField

            Accessible.name: I18n.dTr("control", "tr_username")
            displayError: root.credentialError
            input.maximumLength: ProxyInput.maximumCredentialLength
            objectName: "ProxyCredentialsPopup username"
            placeholder.text: I18n.dTr("control", "tr_username")
            width: parent.width
        }
        TextField {
            id: passwordField

            // The field's name only: the password is never an accessible value.
            Accessible.name: I18n.dTr("control", "tr_password")
            displayError: root.credentialError
            input.echoMode: TextInput.Password
            input.maximumLength: ProxyInput.maximumCredentialLength
            objectName: "ProxyCredentialsPopup password"
            placeholder.text: I18n.dTr("control", "tr_password")
            width: parent.width
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.margins: DesignTokens.sizeSpacingMedium
        anchors.right: parent.right
        spacing: DesignTokens.sizeSpacingXSmall

        Button {
            objectName: "ProxyCredentialsPopup cancel"
            text: I18n.dTr("control", "tr_cancel")

            onClicked: root.close()
        }
        ButtonAccent {
            id: submitButton

            objectName: "ProxyCredentialsPopup submit"
            text: I18n.dTr("control", "tr_submit")

            onClicked: root.submitCredentials()
        }
    }
    // The window's frame, as the settings window draws it (macOS draws its own):
    // without it the popup's edge vanished over the settings page of the same
    // colour, and the cards beneath seemed to cut into its corners.
    Rectangle {
        anchors.fill: parent
        border.color: DesignTokens.colorBaseBlack
        border.width: DesignTokens.sizeBorderInputBase
        color: "transparent"
        objectName: "ProxyCredentialsPopup frame"
        opacity: DesignTokens.isDarkTheme ? 0.4 : 0.1
        visible: !Platform.osMacOS
    }
}
