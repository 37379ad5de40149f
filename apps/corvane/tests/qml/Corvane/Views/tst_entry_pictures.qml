import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Util
import Corvane.Views
import CorvaneTest
import ruzazu

// Pictures of the network, room-entry and magic-token views and of the
// web-to-app dialog under Xvfb, into the screenshot folder; each check reads
// the panel's own colour at its top.
TestCase {
    id: testCase

    property var window: null

    name: "EntryPictures"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: viewsStub
        property var contentPanelManager: null
        property bool platformSupportsNetworkCheck: true
        property QtObject settingsMarketing: QtObject {
            property QtObject webToAppDialogDismissed: QtObject {
                property bool value: false
            }
        }

        signal toggleAppStateSettingsSidebar

        QtObject {
            id: viewsStub

            function registerBusyIndicator() {
            }
            function unregisterBusyIndicator() {
            }
        }
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            color: DesignTokens.colorBackgroundBase
            height: 720
            visible: true
            width: 1024
        }
    }
    Component {
        id: networkErrorView

        NetworkErrorView {
            anchors.fill: parent
        }
    }
    Component {
        id: passcodeView

        RoomPasscodeView {
            anchors.fill: parent
        }
    }
    Component {
        id: connectingView

        ConnectingView {
            anchors.fill: parent
        }
    }
    Component {
        id: roomErrorView

        RoomErrorView {
            anchors.fill: parent
        }
    }
    Component {
        id: magicLoginTokenView

        MagicLoginTokenView {
            anchors.fill: parent
        }
    }
    Component {
        id: webToAppDialog

        DialogMarketingWebToAppConversion {}
    }

    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        App.proxyManager.deleteScriptedPortChecker();
        App.proxyManager.statusCode = ProxyManager.NoError;
        App.clientService.errorCode = ServiceError.NoError;
        App.clientService.passcodeBackoffActive = false;
        App.clientService.authenticationCode = AuthenticationService.NoError;
    }

    function grab(name, panel) {
        const folder = TestHelper.screenshotFolder("entry_pictures");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
        if (panel) {
            const top = panel.mapToItem(window.contentItem, panel.width / 2, 4);
            const expected = Qt.color(DesignTokens.colorBackgroundPanelBase).toString().replace("#", "#ff");
            // Under the thread sanitizer a picture once showed the panel's background still
            // unpainted (black, its buttons drawn) just after the panel had taken its size: the
            // picture is taken again, for up to five seconds, until the panel shows its colour.
            let seen = TestHelper.pixel(path, Math.round(top.x), Math.round(top.y));
            for (let attempt = 0; seen !== expected && attempt < 20; ++attempt) {
                wait(250);
                verify(TestHelper.grabWindow(window, path), path);
                seen = TestHelper.pixel(path, Math.round(top.x), Math.round(top.y));
            }
            compare(seen, expected, name);
        }
        return path;
    }

    function test_networkError() {
        const checker = App.proxyManager.scriptedPortChecker();
        checker.realtime.state = PortCheckerChannel.Passed;
        checker.video.state = PortCheckerChannel.Failed;
        App.proxyManager.portChecker = checker;
        App.proxyManager.statusCode = ProxyManager.Error;
        const view = createTemporaryObject(networkErrorView, window.contentItem);
        tryVerify(() => view.panel.height > 200, 20000);
        grab("network_error", view.panel);
    }

    function test_passcode() {
        const view = createTemporaryObject(passcodeView, window.contentItem);
        App.clientService.errorCode = ServiceError.RoomPasscodeInvalid;
        tryVerify(() => view.panel.height > 200, 20000);
        grab("passcode_wrong", view.panel);
        App.clientService.passcodeBackoffRemainingMs = 4200;
        App.clientService.passcodeBackoffActive = true;
        grab("passcode_backoff", view.panel);
    }

    function test_connectingTimeout() {
        const view = createTemporaryObject(connectingView, window.contentItem);
        tryVerify(() => view.panel.visible && view.panel.height > 200, 20000);
        tryVerify(() => view.panel.opacity === 1, 20000);
        grab("connecting_timeout", view.panel);
    }

    function test_roomError() {
        App.clientService.loggedIn = true;
        App.clientService.errorCode = ServiceError.QuotaExceeded;
        const view = createTemporaryObject(roomErrorView, window.contentItem);
        tryVerify(() => view.panel.height > 200, 20000);
        grab("room_error_full", view.panel);
    }

    function test_magicTokenOutdated() {
        App.clientService.authenticationCode = AuthenticationService.TokenOutdated;
        const view = createTemporaryObject(magicLoginTokenView, window.contentItem);
        tryVerify(() => view.panel.height > 200, 20000);
        wait(400);
        grab("magic_token_outdated", view.panel);
    }

    function test_webToApp() {
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        const loader = createTemporaryObject(webToAppDialog, window.contentItem);
        loader.open();
        tryVerify(() => loader.dialog && loader.dialog.isOpen, 20000);
        wait(500);
        grab("web_to_app", null);
        loader.close();
        tryVerify(() => !loader.isOpen, 20000);
    }
}
