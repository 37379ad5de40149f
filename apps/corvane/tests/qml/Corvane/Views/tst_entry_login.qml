import QtQuick
import QtTest
import Zentra
import Corvane.Views
import CorvaneTest
import ruzazu

// The sign-in views against the client service stand-in: the silent sign-in,
// the sub-view paths, the password form's checks and answers, the second
// factor, the outdated sign-ins and the magic-token view.
TestCase {
    id: testCase

    property var window: null

    name: "EntryLogin"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: viewsStub
        property bool platformSupportsNetworkCheck: true

        signal toggleAppStateSettingsSidebar

        QtObject {
            id: viewsStub

            property int busyCount: 0

            function registerBusyIndicator() {
                busyCount += 1;
            }
            function unregisterBusyIndicator() {
                busyCount -= 1;
            }
        }
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1200
        }
    }
    Component {
        id: loginView

        LoginView {
            anchors.fill: parent
        }
    }
    Component {
        id: magicLoginTokenView

        MagicLoginTokenView {
            anchors.fill: parent
        }
    }

    SignalSpy {
        id: autoLoginSpy

        signalName: "requestAutoLogin"
        target: App.clientService
    }
    SignalSpy {
        id: authenticationSpy

        signalName: "requestAuthentication"
        target: App.clientService
    }
    SignalSpy {
        id: multiFactorSpy

        signalName: "requestMultiFactorAuthentication"
        target: App.clientService
    }

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character);
    }

    function setCode(code) {
        App.clientService.authenticationCode = code;
    }

    function init() {
        App.clientService.authenticationCode = AuthenticationService.NoError;
        App.clientService.urlUsername = "";
        App.clientService.credentialsLastUsername = "";
        App.username = "";
        App.password = "";
        App.appState.clearCalls();
        App.clientService.clearCalls();
        app.platformSupportsNetworkCheck = true;
        for (const spy of [autoLoginSpy, authenticationSpy, multiFactorSpy])
            spy.clear();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    function cleanup() {
        App.clientService.authenticationCode = AuthenticationService.NoError;
    }

    // A login view taken past the failed silent sign-in, at |state|.
    function makeView(state) {
        const view = createTemporaryObject(loginView, window.contentItem);
        App.clientService.autoLoginFailed();
        if (state !== undefined && state !== LoginView.ViewState.JoinOptionsView)
            view.viewState = state;
        tryVerify(() => view.controller.stackView.currentView && view.controller.stackView.currentView.contentItem, 20000);
        tryVerify(() => view.controller.stackView.isAnimationFinished, 20000);
        return view;
    }

    function current(view) {
        return view.controller.stackView.currentView;
    }

    function loginParts(view) {
        const form = current(view);
        compare(form.objectName, "LoginView LoginForm");
        return {
            email: findChild(form, "LoginForm email field"),
            password: findChild(form, "LoginForm password field"),
            button: findChild(form, "LoginForm sign-in button"),
            error: findChild(form, "LoginForm error")
        };
    }

    function test_silentSignInNeverShowsThePanel() {
        const view = createTemporaryObject(loginView, window.contentItem);
        compare(autoLoginSpy.count, 1);
        compare(viewsStub.busyCount, 1, "the busy indicator shows");
        verify(!view.panel.visible);
        verify(!view.footerLegal.visible);
        verify(!view.headerOptionsRight.visible);
        setCode(AuthenticationService.Busy);
        setCode(AuthenticationService.NoError);
        wait(50);
        verify(!view.panel.visible, "a silent sign-in that succeeds keeps the panel hidden");
        compare(view.viewState, LoginView.ViewState.AutoLogin);
        view.destroy();
        tryCompare(viewsStub, "busyCount", 0);
    }

    function test_joinOptionsThenGuestInformationThenBack() {
        const view = makeView();
        verify(view.panel.visible);
        compare(viewsStub.busyCount, 0);
        compare(view.preferredWidth, view.densePreferredWidth);
        const join = findChild(current(view), "JoinOptionsView join button");
        tryVerify(() => join.activeFocus, 20000, "Join a Meeting takes the focus");
        compare(join.text, "Join a Meeting");
        keyClick(Qt.Key_Return);
        tryCompare(view, "viewState", LoginView.ViewState.GuestJoinInfoView);
        tryVerify(() => current(view).objectName === "LoginView GuestJoinInfoView");
        compare(view.preferredWidth, 400 * view.panelWidthScaleFactor, "the guest information is not dense");
        verify(findChild(current(view), "GuestJoinInfoView support link"));
        mouseClick(findChild(current(view), "ListSubView back button"));
        tryCompare(view, "viewState", LoginView.ViewState.JoinOptionsView);
        findChild(current(view), "JoinOptionsView sign-in button").clicked();
        compare(view.viewState, LoginView.ViewState.LoginForm);
    }

    function test_initialTexts_data() {
        return [
            { tag: "url user name first", url: "url@x.io", app: "cli@x.io", last: "last@x.io", expected: "url@x.io" },
            { tag: "then the command line", url: "", app: "cli@x.io", last: "last@x.io", expected: "cli@x.io" },
            { tag: "then the last user", url: "", app: "", last: "last@x.io", expected: "last@x.io" }
        ];
    }

    function test_initialTexts(data) {
        App.clientService.urlUsername = data.url;
        App.username = data.app;
        App.clientService.credentialsLastUsername = data.last;
        App.password = "s3cret pass";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        compare(parts.email.text, data.expected);
        compare(parts.password.text, "s3cret pass");
        compare(parts.password.input.echoMode, TextInput.Password);
    }

    function test_trimmedEmailAndUntrimmedPassword() {
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.email.input.forceActiveFocus();
        keyClick(Qt.Key_Space);
        typeText("ab@cd.io");
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Space);
        typeText("pw");
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        compare(authenticationSpy.count, 1);
        compare(authenticationSpy.signalArguments[0][0], "ab@cd.io");
        compare(authenticationSpy.signalArguments[0][1], " pw ");
        verify(parts.button.busy);
    }

    function test_bothFieldsEmptyThenOneCharacter() {
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.email.input.forceActiveFocus();
        typeText("   ");
        parts.button.clicked();
        compare(authenticationSpy.count, 0, "blanks alone count as empty");
        verify(parts.email.displayError);
        verify(parts.password.displayError);
        compare(parts.error.errorText.richText, "<b>Login failed</b> – please provide your email and password.");
        parts.password.input.forceActiveFocus();
        keyClick(Qt.Key_X);
        verify(!parts.email.displayError);
        verify(!parts.password.displayError);
        compare(parts.error.text, "");
    }

    function test_onlyThePasswordEmptyIsSent() {
        App.username = "who@x.io";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.button.clicked();
        compare(authenticationSpy.count, 1);
        compare(authenticationSpy.signalArguments[0][1], "");
    }

    function test_enterTwiceSendsOneRequest() {
        App.password = "pw";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.password.input.forceActiveFocus();
        keyClick(Qt.Key_Return);
        keyClick(Qt.Key_Enter);
        compare(authenticationSpy.count, 1);
    }

    function test_wrongCredentialsMarkBothAndRefocus() {
        App.username = "who@x.io";
        App.password = "pw";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.email.input.forceActiveFocus();
        parts.email.input.cursorPosition = 0;
        keyClick(Qt.Key_Return);
        parts.button.forceActiveFocus();
        setCode(AuthenticationService.Busy);
        verify(parts.button.busy, "Busy keeps the request running");
        setCode(AuthenticationService.WrongCredentials);
        verify(!parts.button.busy);
        verify(parts.email.input.activeFocus, "the field used with Enter has the focus");
        compare(parts.email.input.cursorPosition, "who@x.io".length);
        verify(parts.password.displayError);
        compare(parts.error.errorText.richText, "<b>Login failed</b> – please check your email and password.");
    }

    function test_answers_data() {
        return [
            { tag: "time-out with network check", code: AuthenticationService.Timeout, check: true,
              text: "<b>Login failed</b> – please check your internet connection or <a href=\"network-check\">run a network check</a>." },
            { tag: "time-out without", code: AuthenticationService.Timeout, check: false,
              text: "<b>Login failed</b> – please check your internet connection." },
            { tag: "expired session", code: AuthenticationService.RefreshTokenExpired, check: true,
              text: "Your session has expired. Please log in." },
            { tag: "unknown failure", code: AuthenticationService.AuthenticationUnknownError, check: false,
              text: "<b>Login failed</b> – an unknown error occurred! Please try again." },
            { tag: "code outside the enumeration", code: 42, check: true,
              text: "<b>Login failed</b> – an unknown error occurred! Please try again or <a href=\"network-check\">run a network check</a>." }
        ];
    }

    function test_answers(data) {
        app.platformSupportsNetworkCheck = data.check;
        App.username = "who@x.io";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.button.clicked();
        verify(parts.button.busy);
        setCode(data.code);
        verify(!parts.button.busy);
        compare(parts.error.errorText.richText, data.text);
    }

    function test_timeoutLinkRunsTheNetworkCheck() {
        App.username = "who@x.io";
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.button.clicked();
        setCode(AuthenticationService.Timeout);
        parts.error.errorText.linkActivated("network-check");
        compare(App.appState.callsOf("gotoNetworkCheck").length, 1);
    }

    function test_boundsOfTheFields() {
        const parts = loginParts(makeView(LoginView.ViewState.LoginForm));
        parts.email.input.forceActiveFocus();
        parts.email.input.insert(0, "x".repeat(10000));
        compare(parts.email.text.length, 512);
        parts.email.text = "";
        parts.email.input.insert(0, "jö\u0007rg@\u0001x.io");
        compare(parts.email.text, "jörg@x.io", "control characters go, other letters stay");
        parts.password.input.forceActiveFocus();
        parts.password.input.insert(0, "p".repeat(10000));
        compare(parts.password.text.length, 512);
    }

    function test_secondFactor() {
        App.username = "who@x.io";
        App.password = "pw";
        const view = makeView(LoginView.ViewState.LoginForm);
        loginParts(view).button.clicked();
        setCode(AuthenticationService.MultiFactorCodeRequired);
        tryVerify(() => current(view).objectName === "LoginView TOTPTokenForm" && current(view).contentItem, 20000);
        const form = current(view);
        const field = findChild(form, "TOTPTokenForm code field");
        const error = findChild(form, "BaseLayoutTOTPForm error");
        field.input.forceActiveFocus();
        typeText("12a345");
        compare(field.text, "12345", "only digits get in");
        keyClick(Qt.Key_Return);
        compare(multiFactorSpy.count, 0);
        compare(error.errorText.richText, "Your verification code must be 6 digits.");
        verify(field.displayError);
        typeText("67");
        compare(field.text, "123456", "six digits at most");
        keyClick(Qt.Key_Return);
        compare(multiFactorSpy.count, 1);
        compare(multiFactorSpy.signalArguments[0][0], "123456");
        compare(multiFactorSpy.signalArguments[0][1], MultiFactorCode.Totp);
        keyClick(Qt.Key_Return);
        compare(multiFactorSpy.count, 1, "busy while the code is checked");
        setCode(AuthenticationService.WrongCredentials);
        compare(error.errorText.richText, "The code entered is invalid. Please try again.");
        findChild(form, "BaseLayoutTOTPForm secondary button").clicked();
        tryVerify(() => current(view).objectName === "LoginView TOTPRecoveryCodeForm" && current(view).contentItem, 20000);
        const recovery = findChild(current(view), "TOTPRecoveryCodeForm code field");
        recovery.input.insert(0, "r".repeat(100));
        compare(recovery.text.length, 64);
        recovery.text = "";
        findChild(current(view), "BaseLayoutTOTPForm primary button").clicked();
        compare(findChild(current(view), "BaseLayoutTOTPForm error").errorText.richText, "Please enter your recovery code.");
        recovery.text = "abcd-efgh";
        findChild(current(view), "BaseLayoutTOTPForm primary button").clicked();
        compare(multiFactorSpy.signalArguments[1][1], MultiFactorCode.Recovery);
        findChild(current(view), "BaseLayoutTOTPForm secondary button").clicked();
        compare(view.viewState, LoginView.ViewState.TOTPTokenForm);
        tryVerify(() => view.controller.stackView.isAnimationFinished && current(view).contentItem, 20000);
        compare(findChild(current(view), "BaseLayoutTOTPForm error").text, "", "the form starts fresh");
        keyClick(Qt.Key_Escape);
        compare(view.viewState, LoginView.ViewState.LoginForm, "back from the code form is the password form");
    }

    function test_outdatedMultiFactorSignIn() {
        const view = makeView(LoginView.ViewState.TOTPTokenForm);
        setCode(AuthenticationService.TokenOutdated);
        tryVerify(() => current(view).objectName === "LoginView TokenOutdatedView" && current(view).contentItem, 20000);
        const primary = findChild(current(view), "BaseLayoutTOTPForm primary button");
        compare(primary.text, "Back to sign in");
        verify(!findChild(current(view), "BaseLayoutTOTPForm secondary button").visible);
        primary.clicked();
        compare(view.viewState, LoginView.ViewState.LoginForm);
    }

    function test_escapeGoesBackOneStep_data() {
        return [
            { tag: "guest information", from: LoginView.ViewState.GuestJoinInfoView, to: LoginView.ViewState.JoinOptionsView },
            { tag: "password form", from: LoginView.ViewState.LoginForm, to: LoginView.ViewState.JoinOptionsView },
            { tag: "one-time code", from: LoginView.ViewState.TOTPTokenForm, to: LoginView.ViewState.LoginForm },
            { tag: "recovery code", from: LoginView.ViewState.TOTPRecoveryForm, to: LoginView.ViewState.TOTPTokenForm },
            { tag: "outdated sign-in", from: LoginView.ViewState.LoginSessionOutdatedView, to: LoginView.ViewState.LoginForm }
        ];
    }

    function test_escapeGoesBackOneStep(data) {
        const view = makeView(data.from);
        findChild(current(view), "ListSubView back button").forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(view.viewState, data.to);
    }

    function test_keyboardOnlySignIn() {
        const view = makeView();
        tryVerify(() => findChild(current(view), "JoinOptionsView join button").activeFocus, 20000);
        keyClick(Qt.Key_Tab);
        verify(findChild(current(view), "JoinOptionsView sign-in button").activeFocus);
        keyClick(Qt.Key_Space);
        tryVerify(() => current(view).objectName === "LoginView LoginForm" && current(view).contentItem, 20000);
        tryVerify(() => view.controller.stackView.isAnimationFinished, 20000);
        const parts = loginParts(view);
        // Tab until the e-mail field, whatever the platform focused first.
        for (let i = 0; i < 6 && !parts.email.input.activeFocus; ++i)
            keyClick(Qt.Key_Tab);
        verify(parts.email.input.activeFocus);
        typeText("me@x.io");
        keyClick(Qt.Key_Tab);
        verify(parts.password.input.activeFocus);
        typeText("secret");
        keyClick(Qt.Key_Return);
        compare(authenticationSpy.count, 1);
        compare(authenticationSpy.signalArguments[0][0], "me@x.io");
        compare(authenticationSpy.signalArguments[0][1], "secret");
    }

    function test_passwordNeverReachesTheScreenReader() {
        App.password = "Pa55word!";
        const view = makeView(LoginView.ViewState.LoginForm);
        const parts = loginParts(view);
        parts.password.input.forceActiveFocus();
        typeText("More");
        compare(parts.password.text, "Pa55word!More");
        parts.button.clicked();
        setCode(AuthenticationService.WrongCredentials);
        const texts = TestHelper.accessibleTexts(window.contentItem);
        verify(texts.length > 5, "the walk found the form");
        for (const text of texts)
            verify(text.indexOf("Pa55word") < 0, "readable: " + text);
        compare(TestHelper.unnamedControls(window.contentItem), []);
    }

    function test_answersAfterTheViewIsGone() {
        const view = makeView(LoginView.ViewState.LoginForm);
        view.destroy();
        wait(0);
        setCode(AuthenticationService.WrongCredentials);
        setCode(AuthenticationService.MultiFactorCodeRequired);
        setCode(AuthenticationService.TokenOutdated);
        verify(true, "nothing thrown");
    }

    function test_magicTokenOutdated() {
        setCode(AuthenticationService.Busy);
        const view = createTemporaryObject(magicLoginTokenView, window.contentItem);
        compare(viewsStub.busyCount, 1);
        verify(!view.panel.visible);
        verify(!view.helpButton.visible);
        setCode(AuthenticationService.TokenOutdated);
        verify(view.panel.visible);
        verify(view.settingsButton.visible);
        compare(viewsStub.busyCount, 0);
        const content = findChild(view, "MagicLoginTokenView error content");
        compare(content.title.text, "Access expired");
        compare(content.secondaryButton.text, "Log in with a Corvane account");
        tryCompare(content, "opacity", 1, 20000);
        content.secondaryButton.clicked();
        compare(App.clientService.callsOf("requestLogout").length, 1);
        compare(App.clientService.callsOf("requestLogout")[0].arguments, [false]);
        setCode(AuthenticationService.Busy);
        verify(!view.panel.visible);
        compare(viewsStub.busyCount, 1);
    }
}
