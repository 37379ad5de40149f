import QtQuick
import QtTest
import Zentra
import Corvane.Components
import CorvaneTest
import ruzazu

// The web build's dialog: the opening delay and what restarts it, the
// narrow layouts, the answers that dismiss it for good, and the desktop.
TestCase {
    id: testCase

    property var window: null

    name: "EntryWebToApp"
    when: windowShown

    AppStub {
        id: app

        property QtObject settingsMarketing: QtObject {
            property QtObject webToAppDialogDismissed: QtObject {
                property bool value: false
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
        id: dialogLoader

        DialogMarketingWebToAppConversion {}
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

    function initTestCase() {
        OpenedUrls.install(["https"]);
    }

    function init() {
        OpenedUrls.clear();
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        app.settingsMarketing.webToAppDialogDismissed.value = false;
        App.appState.viewState = AppState.Busy;
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        App.appState.viewState = AppState.None;
    }

    function makeDialog(width, height) {
        window = createTemporaryObject(libraryWindow, testCase, { width: width, height: height });
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
        return createTemporaryObject(dialogLoader, window.contentItem);
    }

    function test_quickSetupWithinTheDelayRestartsIt() {
        const loader = makeDialog(1200, 800);
        App.appState.viewState = AppState.Login;
        wait(1000);
        App.appState.viewState = AppState.QuickSetup;
        const lastChange = Date.now();
        wait(1500);
        // A held-up test thread may have slept past the restarted delay.
        if (Date.now() - lastChange < 1900)
            verify(!loader.isOpen, "the delay started again at the last change");
        tryVerify(() => loader.isOpen, 10000);
        verify(Date.now() - lastChange >= 1950, "opens 2000 ms after the last change");
    }

    function test_otherViewStateKeepsTheDelay() {
        const loader = makeDialog(1200, 800);
        App.appState.viewState = AppState.Login;
        App.appState.viewState = AppState.Home;
        tryVerify(() => loader.isOpen, 10000);
    }

    function test_layouts_data() {
        return [
            { tag: "wide", width: 1200, height: 800, stacked: false, picture: true, features: true },
            { tag: "narrow", width: 500, height: 800, stacked: true, picture: false, features: true },
            { tag: "low", width: 1200, height: 600, stacked: false, picture: true, features: false }
        ];
    }

    function test_layouts(data) {
        const loader = makeDialog(data.width, data.height);
        loader.open();
        tryVerify(() => loader.dialog && loader.dialog.isOpen, 20000);
        const dialog = loader.dialog;
        const actions = findChild(dialog.panel, "DialogMarketingWebToAppConversion actions");
        compare(actions.stacked, data.stacked);
        compare(actions.columns, data.stacked ? 1 : 2);
        compare(findChild(dialog.panel, "DialogMarketingWebToAppConversion picture").visible, data.picture);
        compare(findChild(dialog.panel, "DialogMarketingWebToAppConversion features").visible, data.features);
        compare(TestHelper.unnamedControls(dialog.panel), []);
    }

    function test_eitherButtonDismissesForGood_data() {
        return [
            { tag: "download", button: "DialogMarketingWebToAppConversion download button", opens: 1 },
            { tag: "continue", button: "DialogMarketingWebToAppConversion continue button", opens: 0 }
        ];
    }

    function test_eitherButtonDismissesForGood(data) {
        const loader = makeDialog(1200, 800);
        loader.open();
        tryVerify(() => loader.dialog && loader.dialog.isOpen, 20000);
        findChild(loader.dialog.panel, data.button).clicked();
        verify(app.settingsMarketing.webToAppDialogDismissed.value);
        const urls = OpenedUrls.urls();
        compare(urls.length, data.opens);
        if (data.opens)
            verify(urls[0].indexOf("/download") > 0, urls[0]);
        tryVerify(() => !loader.isOpen, 20000);
        App.appState.viewState = AppState.Login;
        wait(2300);
        verify(!loader.isOpen, "an answered dialog does not come back");
    }

    function test_neverOnTheDesktop() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        const loader = makeDialog(1200, 800);
        App.appState.viewState = AppState.Login;
        wait(2300);
        verify(!loader.isOpen);
    }
}
