import QtQuick
import QtQuick.Window
import QtTest
import Corvane.Components.AdvancedSettings
import CorvaneTest
import ruzazu

// The network page and the proxy credentials window over the main window,
// with the test App's proxy manager, whose state the tests move on.
TestCase {
    id: testCase

    property var app: null
    readonly property var manager: App.proxyManager

    when: windowShown

    function init() {
        manager.state = ProxyManager.Finished;
        manager.statusCode = ProxyManager.NoError;
        manager.testingMode = ProxyManager.AutoDetectMode;
        manager.mode = ProxyManager.AutoDetectMode;
        manager.manualHostname = "";
        manager.manualPort = 0;
        manager.manualUsername = "";
        manager.manualPassword = "";
        App.appState.state = AppState.StatePostLogin;
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        manager.clearCalls();
    }
    function cleanup() {
        app.advancedSettingsOpen = false;
        app.destroy();
        app = null;
        wait(0);
    }

    function openPage() {
        app.helpers.showAdvancedSettings(Category.Network);
        let page = null;
        tryVerify(() => {
            const w = app.advancedSettingsWindow;
            page = w && w.pageLoader.item;
            return !!page && w.visible;
        }, 5000);
        waitForRendering(page);
        return page;
    }
    function testManual(page) {
        manager.testingMode = ProxyManager.ManualMode;
        tryVerify(() => page.editorVisible);
    }
    function manualCalls() {
        return manager.callsOf("applyManualProxy");
    }

    // The manual card the first time, with nothing stored, shows no error marks.
    function test_first_manual_card_has_no_marks() {
        const page = openPage();
        mouseClick(findChild(page, "SettingsNetwork manual"));
        compare(manualCalls().length, 1);
        testManual(page);
        verify(!page.hostInput.displayError);
        verify(!page.portInput.displayError);
    }

    function test_bad_ports_and_hosts_data() {
        const longHost = "h".repeat(300);
        return [
            { "tag": "port 0", "host": "proxy.test", "port": "0", "tests": false, "hostMark": false, "portMark": true },
            { "tag": "port 65536", "host": "proxy.test", "port": "65536", "tests": false, "hostMark": false, "portMark": true },
            { "tag": "port 70000", "host": "proxy.test", "port": "70000", "tests": false, "hostMark": false, "portMark": true },
            { "tag": "port -1", "host": "proxy.test", "port": "-1", "tests": false, "hostMark": false, "portMark": true },
            { "tag": "port 80a", "host": "proxy.test", "port": "80a", "tests": false, "hostMark": false, "portMark": true },
            { "tag": "port of 10 digits", "host": "proxy.test", "port": "1234567890", "tests": false, "hostMark": false,
                "portMark": true },
            { "tag": "host with blanks", "host": "proxy test", "port": "8080", "tests": false, "hostMark": true, "portMark": false },
            { "tag": "host with scheme", "host": "http://proxy.test", "port": "8080", "tests": false, "hostMark": true,
                "portMark": false },
            { "tag": "host of 300 characters", "host": longHost, "port": "8080", "tests": true, "hostMark": false, "portMark": false,
                "shownHost": longHost.slice(0, 253) },
            // User information is the manager's to refuse, with its own error.
            { "tag": "host with user information", "host": "user:pw@proxy.test", "port": "8080", "tests": true,
                "hostMark": false, "portMark": false },
            { "tag": "good", "host": "proxy.test", "port": "8080", "tests": true, "hostMark": false, "portMark": false }
        ];
    }
    function test_bad_ports_and_hosts(data) {
        const page = openPage();
        testManual(page);
        manager.clearCalls();
        page.hostInput.text = data.host;
        page.portInput.text = data.port;
        mouseClick(findChild(page, "SettingsNetwork connect"));
        compare(manualCalls().length, data.tests ? 1 : 0);
        compare(page.hostInput.displayError, data.hostMark);
        compare(page.portInput.displayError, data.portMark);
        if (data.tests) {
            const args = manualCalls()[0].arguments;
            compare(args[0], data.shownHost !== undefined ? data.shownHost : data.host);
            compare(args[1], parseInt(data.port, 10));
        }
    }

    // User names and passwords are bounded; the password is masked and never an accessible value.
    function test_credential_fields() {
        const page = openPage();
        testManual(page);
        page.userInput.text = "u".repeat(1000);
        page.passwordInput.text = "p".repeat(1000);
        compare(page.userInput.text.length, 255);
        compare(page.passwordInput.text.length, 255);
        compare(page.passwordInput.input.echoMode, TextInput.Password);
        const texts = TestHelper.accessibleTexts(page);
        verify(!texts.some(t => t.indexOf("ppp") !== -1), texts.join("|"));
    }

    // Editing the host during a manual test cancels it at the first key.
    function test_typing_cancels_a_running_test() {
        const page = openPage();
        testManual(page);
        page.hostInput.input.forceActiveFocus();
        manager.state = ProxyManager.PortChecker;
        verify(page.busy);
        manager.clearCalls();
        TestHelper.keyClick(app.advancedSettingsWindow, Qt.Key_X);
        compare(manager.callsOf("cancel").length, 1);
    }

    // After a failed test "Edit configuration" shows the editor; the next state change hides it again.
    function test_edit_over_error() {
        const page = openPage();
        manager.manualHostname = "proxy.test";
        manager.manualPort = 3128;
        testManual(page);
        manager.statusCode = ProxyManager.Error;
        manager.state = ProxyManager.Finished;
        manager.stateChanged(ProxyManager.Finished);
        verify(page.error);
        verify(!page.editorVisible);
        const notice = findChild(page, "SettingsNetwork error notice");
        verify(notice.visible);
        mouseClick(findChild(notice, "SettingsNetwork edit configuration"));
        verify(page.editorVisible);
        manager.state = ProxyManager.PortChecker;
        manager.stateChanged(ProxyManager.PortChecker);
        manager.state = ProxyManager.Finished;
        manager.stateChanged(ProxyManager.Finished);
        verify(!page.editorVisible);
        verify(notice.visible);
    }

    // Closing the window while the network check shows its proxy error keeps that error.
    function test_closing_during_network_check_keeps_the_error_data() {
        return [{ "tag": "network check", "state": AppState.StateNetworkCheck, "reverts": 0 },
                { "tag": "home", "state": AppState.StatePostLogin, "reverts": 1 }];
    }
    function test_closing_during_network_check_keeps_the_error(data) {
        openPage();
        App.appState.state = data.state;
        manager.clearCalls();
        app.advancedSettingsWindow.close();
        tryVerify(() => !app.advancedSettingsWindow);
        compare(manager.callsOf("revert").length, data.reverts);
    }

    // The credentials window: the address as plain text, one submit, a refusal keeps it open and marked.
    function test_credentials_window() {
        manager.askProxyCredentials("<i>proxy</i>.test", 3128);
        manager.state = ProxyManager.ProxyAuth;
        let popup = null;
        tryVerify(() => {
            popup = app.proxyCredentialsWindow;
            return !!popup && popup.visible;
        }, 5000);
        const description = findChild(popup.contentItem, "ProxyCredentialsPopup description");
        verify(description.text.indexOf("&lt;i&gt;proxy&lt;/i&gt;.test:3128") !== -1, description.text);
        // A frame along every edge, corners included, sets the popup off from a
        // window of its own colour beneath.
        waitForRendering(popup.contentItem);
        const picture = grabImage(popup.contentItem);
        const w = picture.width, h = picture.height;
        const inside = picture.pixel(w / 2, 2);
        for (const [x, y] of [[0, 0], [w - 1, 0], [w - 1, h / 2], [w - 1, h - 1], [0, h - 1], [w / 2, 0]])
            verify(!Qt.colorEqual(picture.pixel(x, y), inside), "no frame at " + x + "," + y);
        popup.usernameInput.text = "jane";
        popup.passwordInput.text = "wrong";
        manager.clearCalls();
        popup.submitCredentials();
        popup.submitCredentials();
        compare(manager.callsOf("applyAuthInfo").length, 1);
        verify(popup.busy);
        manager.askProxyCredentials("<i>proxy</i>.test", 3128);
        verify(popup.credentialError);
        verify(!popup.busy);
        verify(popup.usernameInput.displayError && popup.passwordInput.displayError);
        verify(popup.visible);
        popup.close();
        compare(manager.callsOf("cancelAuthInfo").length, 1);
        tryVerify(() => !app.proxyCredentialsWindow);
    }
}
