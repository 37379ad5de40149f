import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views.Login
import ruzazu

// Signs the user in. It first tries the stored credentials without showing
// anything but the busy indicator; only when that fails does the panel come,
// with the way in as a guest or with an account, the password form and the
// second factor. The state machine leaves the view once signed in.
PanelAppStateView {
    id: root

    enum ErrorType {
        NoError = 0,
        NoCredentials = 1,
        WrongCredentials = 2,
        InvalidLengthCredentials = 3,
        RefreshTokenExpired = 4,
        TokenOutdated = 5,
        Timeout = 6,
        UnknownError = 7
    }
    enum ViewState {
        AutoLogin = 0,
        JoinOptionsView = 1,
        GuestJoinInfoView = 2,
        LoginForm = 3,
        TOTPTokenForm = 4,
        TOTPRecoveryForm = 5,
        LoginSessionOutdatedView = 6
    }

    readonly property alias controller: viewController
    readonly property bool dense: viewState === LoginView.ViewState.JoinOptionsView
                                  || viewState === LoginView.ViewState.LoginForm
    readonly property real densePreferredWidth: 384 * panelWidthScaleFactor
    readonly property real panelWidthScaleFactor: Math.max(0.9 * SystemFont.fontScaleFactor, 1)
    property int viewState: LoginView.ViewState.AutoLogin

    footerLegal.showPreferred: true
    footerLegal.visible: panel.visible
    headerOptionsLeft.visible: panel.visible
    headerOptionsRight.visible: panel.visible
    helpButton.visible: true
    logo.visible: false
    panel.visible: viewState !== LoginView.ViewState.AutoLogin
    preferredWidth: dense ? densePreferredWidth : 400 * panelWidthScaleFactor
    showSmallScreenTitle: viewController.atRoot
    viewSupportsXSSmallScreenHeightBreakpoint: true

    Component.onCompleted: App.clientService.requestAutoLogin()

    AppStateBusyIndicatorEnabler {
        active: root.viewState === LoginView.ViewState.AutoLogin
    }

    Connections {
        function onAuthenticationCodeChanged(code) {
            if (code === AuthenticationService.MultiFactorCodeRequired)
                root.viewState = LoginView.ViewState.TOTPTokenForm;
            else if (code === AuthenticationService.TokenOutdated)
                root.viewState = LoginView.ViewState.LoginSessionOutdatedView;
        }
        function onAutoLoginFailed() {
            if (root.viewState === LoginView.ViewState.AutoLogin)
                root.viewState = LoginView.ViewState.JoinOptionsView;
        }

        target: App.clientService
    }

    ViewController {
        id: viewController

        readonly property real subViewMaxHeight: root.screenBreakpointIsSmallScreen ? root.maxContentHeight : Infinity

        height: implicitHeight
        rootView: joinOptionsView
        transitionDuration: DesignTokens.timeDurationFast
        view: {
            switch (root.viewState) {
            case LoginView.ViewState.GuestJoinInfoView:
                return guestJoinInfoView;
            case LoginView.ViewState.LoginForm:
                return loginForm;
            case LoginView.ViewState.TOTPTokenForm:
                return totpTokenForm;
            case LoginView.ViewState.TOTPRecoveryForm:
                return totpRecoveryCodeForm;
            case LoginView.ViewState.LoginSessionOutdatedView:
                return tokenOutdatedView;
            default:
                return joinOptionsView;
            }
        }
        width: parent ? parent.width : 0

        JoinOptionsView {
            id: joinOptionsView

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView JoinOptionsView"

            onGoToGuestJoinInfo: root.viewState = LoginView.ViewState.GuestJoinInfoView
            onGoToLoginForm: root.viewState = LoginView.ViewState.LoginForm
        }
        GuestJoinInfoView {
            id: guestJoinInfoView

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView GuestJoinInfoView"

            onGoBack: root.viewState = LoginView.ViewState.JoinOptionsView
        }
        LoginForm {
            id: loginForm

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView LoginForm"

            onGoBack: root.viewState = LoginView.ViewState.JoinOptionsView
        }
        TOTPTokenForm {
            id: totpTokenForm

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView TOTPTokenForm"

            onGoBack: root.viewState = LoginView.ViewState.LoginForm
            onGoToTotpRecoveryCodeForm: root.viewState = LoginView.ViewState.TOTPRecoveryForm
        }
        TOTPRecoveryCodeForm {
            id: totpRecoveryCodeForm

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView TOTPRecoveryCodeForm"

            onGoBack: root.viewState = LoginView.ViewState.TOTPTokenForm
        }
        TokenOutdatedView {
            id: tokenOutdatedView

            autoSizeHeight: !root.screenBreakpointIsSmallScreen
            // On a small screen a page fills the height the view leaves.
            height: autoSizeHeight ? (active ? implicitHeight : 0) : viewController.subViewMaxHeight
            maxAutoHeight: viewController.subViewMaxHeight
            objectName: "LoginView TokenOutdatedView"

            onGoBack: root.viewState = LoginView.ViewState.LoginForm
        }
    }
}
