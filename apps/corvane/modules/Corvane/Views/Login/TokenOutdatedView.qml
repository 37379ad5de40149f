import QtQuick
import Corvane.Components
import Corvane.UIKit

// The multi-factor sign-in took too long and has to start again.
ListSubView {
    id: root

    showTitleInHeader: false

    BaseLayoutTOTPForm {
        description: I18n.dTr("entry", "tr_totp_error_expired_session_description")
        primaryButtonLabel: I18n.dTr("entry", "tr_back_to_signin")
        title: I18n.dTr("entry", "tr_totp_error_expired_session_title")

        onButtonPrimaryClicked: root.goBack()
    }
}
