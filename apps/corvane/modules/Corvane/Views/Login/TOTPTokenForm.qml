import QtQuick
import Corvane.Components
import Corvane.UIKit
import Corvane.Views
import ruzazu

// The second factor as the six-digit code of an authentication app.
ListSubView {
    id: root

    signal goToTotpRecoveryCodeForm

    showTitleInHeader: false

    BaseLayoutTOTPForm {
        id: layout

        property int error: LoginView.ErrorType.NoError

        function verify() {
            if (busy)
                return;
            error = LoginView.ErrorType.NoError;
            busy = true;
            if (codeField.text === "") {
                error = LoginView.ErrorType.NoCredentials;
                busy = false;
            } else if (codeField.invalidTokenLength) {
                error = LoginView.ErrorType.InvalidLengthCredentials;
                busy = false;
            } else {
                App.clientService.requestMultiFactorAuthentication(codeField.text, MultiFactorCode.Totp);
            }
        }

        description: I18n.dTr("entry", "tr_login_form_totp_description")
        errorMessage: {
            switch (error) {
            case LoginView.ErrorType.NoError:
                return "";
            case LoginView.ErrorType.NoCredentials:
                return I18n.dTr("entry", "tr_totp_error_empty_input");
            case LoginView.ErrorType.InvalidLengthCredentials:
                return I18n.dTr("entry", "tr_totp_error_input_characters_missing");
            case LoginView.ErrorType.WrongCredentials:
                return I18n.dTr("entry", "tr_verification_error_provide_valid_code");
            case LoginView.ErrorType.Timeout:
                return I18n.dTr("entry", "tr_verification_error_timeout");
            default:
                return I18n.dTr("entry", "tr_verification_error_unknown");
            }
        }
        primaryButtonLabel: I18n.dTr("entry", "tr_verify_code")
        secondaryButtonLabel: I18n.dTr("entry", "tr_use_recovery_code")
        title: I18n.dTr("entry", "tr_login_form_totp_title")

        onButtonPrimaryClicked: verify()
        onButtonSecondaryClicked: root.goToTotpRecoveryCodeForm()
        onErrorChanged: {
            if (error !== LoginView.ErrorType.NoError)
                codeField.input.forceActiveFocus();
        }

        Connections {
            function onAuthenticationCodeChanged(code) {
                const answer = layout.errorForAnswer(code);
                if (answer === -1)
                    return;
                layout.error = answer;
                layout.busy = false;
            }

            target: App.clientService
        }

        TextFieldTOTP {
            id: codeField

            displayError: layout.errorMessage !== ""
            objectName: "TOTPTokenForm code field"
            width: parent.width

            Component.onCompleted: input.forceActiveFocus()
            onTextInputKeyPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true;
                    layout.primaryButton.clicked();
                }
            }
        }
    }
}
