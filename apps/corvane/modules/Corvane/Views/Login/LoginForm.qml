import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views
import ruzazu

// E-mail and password. Both fields empty is refused here; everything else is
// for the backend to judge. The password is only ever the text of its field:
// it is not logged, announced or named.
ListSubView {
    id: root

    showTitleInHeader: false

    Column {
        id: form

        // At most what an address or a password can sensibly be; a longer
        // paste is cut here, before it reaches a request.
        readonly property int maximumInputLength: 512
        property bool emailError: false
        property int error: LoginView.ErrorType.NoError
        property TextField lastEnterField: null
        property bool passwordError: false
        readonly property string trimmedEmail: emailField.text.trim()

        function requestSignIn() {
            if (signInButton.busy)
                return;
            if (trimmedEmail === "" && passwordField.text === "") {
                emailError = true;
                passwordError = true;
                error = LoginView.ErrorType.NoCredentials;
                return;
            }
            emailError = false;
            passwordError = false;
            error = LoginView.ErrorType.NoError;
            signInButton.busy = true;
            App.clientService.requestAuthentication(trimmedEmail, passwordField.text);
        }

        function enterPressed(field, event) {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                return;
            event.accepted = true;
            signInButton.clicked();
            lastEnterField = field;
        }

        function userTyped() {
            emailError = false;
            passwordError = false;
            if (error === LoginView.ErrorType.NoCredentials || error === LoginView.ErrorType.WrongCredentials)
                error = LoginView.ErrorType.NoError;
        }

        function errorText() {
            const networkCheck = !!app.platformSupportsNetworkCheck;
            switch (error) {
            case LoginView.ErrorType.NoError:
                return "";
            case LoginView.ErrorType.NoCredentials:
                return I18n.dTr("entry", "tr_login_error_provide_credentials");
            case LoginView.ErrorType.WrongCredentials:
                return I18n.dTr("entry", "tr_login_error_wrong_credentials");
            case LoginView.ErrorType.RefreshTokenExpired:
                return I18n.dTr("entry", "tr_login_error_refresh_token_expired");
            case LoginView.ErrorType.Timeout:
                return networkCheck ? I18n.dTr("entry", "tr_login_error_timeout")
                                    : I18n.dTr("entry", "tr_login_error_timeout_no_network_check");
            default:
                return networkCheck ? I18n.dTr("entry", "tr_login_error_unkown_error")
                                    : I18n.dTr("entry", "tr_login_error_unkown_error_no_network_check");
            }
        }

        readonly property real innerWidth: width - 2 * DesignTokens.sizeSpacingMedium

        // Room for the on-screen keyboard.
        y: Platform.deviceMobile ? -DesignTokens.sizeSpacingMedium : 0

        Component.onCompleted: {
            const urlUsername = App.clientService.urlUsername;
            emailField.text = urlUsername !== "" ? urlUsername
                                                 : (App.username !== "" ? App.username : App.clientService.credentialsLastUsername);
            // Only the initial text of the field; nothing else keeps it.
            passwordField.text = App.password;
            if (Platform.primaryInputDeviceMouse)
                emailField.input.forceActiveFocus();
        }
        onErrorChanged: {
            if (error === LoginView.ErrorType.WrongCredentials) {
                emailError = true;
                passwordError = true;
            }
            if (error !== LoginView.ErrorType.NoError && lastEnterField) {
                lastEnterField.input.forceActiveFocus();
                lastEnterField.input.cursorPosition = lastEnterField.input.text.length;
            }
        }

        Connections {
            // Busy and NoError are passing states; multi-factor and outdated
            // sign-ins are the login view's. Any other code ends the request,
            // and one this form has no text for reads as an unknown error.
            function onAuthenticationCodeChanged(code) {
                if (code === AuthenticationService.Busy || code === AuthenticationService.NoError)
                    return;
                signInButton.busy = false;
                switch (code) {
                case AuthenticationService.MultiFactorCodeRequired:
                case AuthenticationService.TokenOutdated:
                    return;
                case AuthenticationService.Timeout:
                    form.error = LoginView.ErrorType.Timeout;
                    return;
                case AuthenticationService.RefreshTokenExpired:
                    form.error = LoginView.ErrorType.RefreshTokenExpired;
                    return;
                case AuthenticationService.WrongCredentials:
                    form.error = LoginView.ErrorType.WrongCredentials;
                    return;
                default:
                    form.error = LoginView.ErrorType.UnknownError;
                }
            }

            target: App.clientService
        }

        Logo {
            anchors.horizontalCenter: parent.horizontalCenter
            height: DesignTokens.sizeFontXLarge
        }
        SpacingMedium {}
        TextField {
            id: emailField

            displayError: form.emailError
            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            input.maximumLength: form.maximumInputLength
            leadingIcon.source: Icons.iconMail
            objectName: "LoginForm email field"
            placeholder.text: I18n.dTr("control", "tr_email")
            anchors.horizontalCenter: parent.horizontalCenter
            width: form.innerWidth

            input.onActiveFocusChanged: {
                if (input.activeFocus)
                    form.emailError = false;
            }
            input.onTextEdited: form.userTyped()
            onTextInputKeyPressed: event => form.enterPressed(emailField, event)
        }
        SpacingXSmall {}
        TextField {
            id: passwordField

            displayError: form.passwordError
            input.echoMode: TextInput.Password
            input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                                    | (Platform.osAndroid ? Qt.ImhNone : Qt.ImhEmailCharactersOnly)
            input.maximumLength: form.maximumInputLength
            leadingIcon.source: Icons.iconLock
            objectName: "LoginForm password field"
            placeholder.text: I18n.dTr("control", "tr_password")
            anchors.horizontalCenter: parent.horizontalCenter
            width: form.innerWidth

            input.onActiveFocusChanged: {
                if (input.activeFocus)
                    form.passwordError = false;
            }
            input.onTextEdited: form.userTyped()
            onTextInputKeyPressed: event => form.enterPressed(passwordField, event)
        }
        ErrorMessage {
            id: errorMessage

            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "LoginForm error"
            width: form.innerWidth
            text: form.errorText()

            Connections {
                function onLinkActivated(link) {
                    if (link === "network-check")
                        App.appState.gotoNetworkCheck();
                }

                target: errorMessage.errorText
            }
        }
        SpacingSmall {}
        ButtonAccent {
            id: signInButton

            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            objectName: "LoginForm sign-in button"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
            text: I18n.dTr("control", "tr_sign_in")

            onClicked: form.requestSignIn()
        }
        SpacingXSmall {}
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            implicitHeight: DesignTokens.sizeHeightButtonXLarge
            objectName: "LoginForm forgot password button"
            text: I18n.dTr("control", "tr_forgot_password")

            onClicked: ExternalLink.passwordReset()
        }
        SpacingMedium {}
    }
}
