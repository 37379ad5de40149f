import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// A sign-in by a magic token: only the busy indicator while it runs; when it
// fails, the panel says why and offers the authentication provider or a
// sign-in with an account.
PanelAppStateView {
    id: root

    readonly property int authenticationCode: App.clientService.authenticationCode
    readonly property bool failed: authenticationCode !== AuthenticationService.Busy
                                   && authenticationCode !== AuthenticationService.NoError

    helpButton.visible: errorContent.show
    panel.visible: errorContent.show
    settingsButton.visible: errorContent.show

    AppStateBusyIndicatorEnabler {
        active: !errorContent.show
    }

    BaseAppStateErrorContent {
        id: errorContent

        // States change this flag, never the opacity, so that leaving a state
        // cannot leave a half-faded value behind.
        property bool show: root.failed

        description.text: I18n.dTr("magiclogintokenerror", "tr_generic_error_desc")
        icon.source: Icons.iconSsoLogin
        infoDescription.text: I18n.dTr("control", "tr_need_help")
        infoTextLink.linkText: I18n.dTr("control", "tr_open_support_center")
        objectName: "MagicLoginTokenView error content"
        opacity: show ? 1 : 0
        primaryButton.preferredWidth: secondaryButton.preferredWidth
        primaryButton.text: I18n.dTr("control", "tr_visit_authentication_provider")
        secondaryButton.preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
        secondaryButton.text: I18n.dTr("control", "tr_login_with_corvane_account")
        title.text: {
            switch (root.authenticationCode) {
            case AuthenticationService.TokenOutdated:
                return I18n.dTr("magiclogintokenerror", "tr_token_outdated_title");
            case AuthenticationService.RefreshTokenExpired:
                return I18n.dTr("magiclogintokenerror", "tr_refresh_token_expired_error_title");
            default:
                return I18n.dTr("magiclogintokenerror", "tr_generic_error_title");
            }
        }

        Behavior on opacity {
            NumberAnimation {}
        }

        Connections {
            function onClicked() {
                ExternalLink.supportCenter("");
            }

            target: errorContent.infoTextLink
        }
        Connections {
            function onClicked() {
                ExternalLink.login();
            }

            target: errorContent.primaryButton
        }
        Connections {
            function onClicked() {
                App.clientService.requestLogout(false);
            }

            target: errorContent.secondaryButton
        }
    }
}
