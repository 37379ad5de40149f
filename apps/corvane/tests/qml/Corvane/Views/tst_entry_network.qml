import QtQuick
import QtTest
import Zentra
import Corvane.Views
import CorvaneTest
import ruzazu

// The network check and network error views against the proxy manager
// stand-in with a scripted port checker.
TestCase {
    id: testCase

    property var window: null

    name: "EntryNetwork"
    when: windowShown

    AppStub {
        id: app

        property alias appStateViews: viewsStub
        property var helpers: null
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
        id: errorView

        NetworkErrorView {
            anchors.fill: parent
        }
    }
    Component {
        id: checkView

        NetworkCheckView {}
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

    // The proxy manager as a check left it: |channels| null for no port
    // checker, else [realtime, video] states.
    function script(state, statusCode, inProgress, channels) {
        const manager = App.proxyManager;
        if (channels) {
            const checker = manager.scriptedPortChecker();
            checker.realtime.state = channels[0];
            checker.video.state = channels[1];
            manager.portChecker = checker;
        } else {
            manager.portChecker = null;
        }
        manager.state = state;
        manager.statusCode = statusCode;
        manager.inProgress = inProgress;
    }

    function parts(view) {
        return {
            title: findChild(view, "NetworkErrorView title"),
            description: findChild(view, "NetworkErrorView description"),
            results: findChild(view, "NetworkErrorView port check results"),
            realtime: findChild(view, "NetworkErrorView realtime channel"),
            video: findChild(view, "NetworkErrorView video channel"),
            retry: findChild(view, "NetworkErrorView retry button"),
            settings: findChild(view, "NetworkErrorView network settings button"),
            anyway: findChild(view, "NetworkErrorView connect anyway link")
        };
    }

    function init() {
        script(ProxyManager.Finished, ProxyManager.NoError, false, null);
        App.proxyManager.clearCalls();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        App.proxyManager.deleteScriptedPortChecker();
        script(ProxyManager.Finished, ProxyManager.NoError, false, null);
    }

    function test_errorView_data() {
        return [
            { tag: "direct connection, video port blocked", state: ProxyManager.Finished, status: ProxyManager.Error,
              channels: [PortCheckerChannel.Passed, PortCheckerChannel.Failed], askCredentials: false,
              title: "Network problems detected",
              description: "Please verify that your network configuration meets the Corvane network requirements.",
              rows: true },
            { tag: "failure without port checker", state: ProxyManager.Finished, status: ProxyManager.Error,
              channels: null, askCredentials: false, title: "Proxy problems detected",
              description: "Please verify that your proxy configuration meets Corvane network requirements.", rows: false },
            { tag: "proxy asks for credentials", state: ProxyManager.ProxyAuth, status: ProxyManager.Error,
              channels: [PortCheckerChannel.Passed, PortCheckerChannel.Passed], askCredentials: true,
              title: "Proxy authentication required",
              description: "The proxy that you are using is requesting authorization credentials.", rows: false },
            { tag: "cancelled check", state: ProxyManager.FindProxy, status: ProxyManager.Cancelled, channels: null,
              askCredentials: false, title: "Network problems detected",
              description: "Please verify that your network configuration meets the Corvane network requirements.",
              rows: false }
        ];
    }

    function test_errorView(data) {
        script(data.state, data.status, false, data.channels);
        const view = createTemporaryObject(errorView, window.contentItem);
        if (data.askCredentials)
            App.proxyManager.askProxyCredentials("proxy.example", 3128);
        const p = parts(view);
        compare(p.title.text, data.title);
        compare(p.description.text, data.description);
        compare(p.results.visible, data.rows);
        if (data.rows) {
            compare(p.realtime.text, "Realtime channel");
            compare(p.realtime.state, data.channels[0]);
            compare(p.video.text, "Video channel");
            compare(p.video.state, data.channels[1]);
            verify(!p.realtime.busy && !p.video.busy);
        }
        verify(p.settings.visible, "a native desktop offers the network settings");
        compare(TestHelper.unnamedControls(window.contentItem), []);
    }

    function test_retryDuringACheckKeepsTheLastResults() {
        script(ProxyManager.Finished, ProxyManager.Error, false, [PortCheckerChannel.Passed, PortCheckerChannel.Failed]);
        const view = createTemporaryObject(errorView, window.contentItem);
        const p = parts(view);
        p.retry.clicked();
        compare(App.proxyManager.callsOf("reapply").length, 1, "a retry after a failure");
        const checker = App.proxyManager.portChecker;
        App.proxyManager.inProgress = true;
        checker.realtime.state = PortCheckerChannel.Checking;
        checker.video.state = PortCheckerChannel.Checking;
        compare(p.title.text, "Your connection is being tested");
        compare(p.description.text, "We are making sure that your network configuration can access our services.");
        verify(p.retry.busy);
        verify(p.results.visible);
        compare(p.realtime.state, PortCheckerChannel.Passed, "the last results stay");
        compare(p.video.state, PortCheckerChannel.Failed);
        verify(p.realtime.busy && p.video.busy);
        p.retry.clicked();
        compare(App.proxyManager.callsOf("reapply").length, 1, "Try again during a check does nothing");
        checker.realtime.state = PortCheckerChannel.Passed;
        checker.video.state = PortCheckerChannel.Passed;
        App.proxyManager.statusCode = ProxyManager.Error;
        App.proxyManager.inProgress = false;
        compare(p.video.state, PortCheckerChannel.Passed, "the new results once the check ends");
        verify(!p.retry.busy);
    }

    function test_connectAnyway() {
        script(ProxyManager.Finished, ProxyManager.Error, false, null);
        const view = createTemporaryObject(errorView, window.contentItem);
        const link = parts(view).anyway;
        compare(link.linkText, "Try to connect anyway");
        link.clicked(null);
        compare(App.proxyManager.callsOf("reapply").length, 1);
        compare(App.proxyManager.callsOf("reapply")[0].arguments, [true]);
    }

    function test_noNetworkSettingsWithoutANativeDesktop() {
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        script(ProxyManager.Finished, ProxyManager.Error, false, null);
        const view = createTemporaryObject(errorView, window.contentItem);
        verify(!parts(view).settings.visible);
    }

    function test_portCheckerThatGoesAway() {
        script(ProxyManager.Finished, ProxyManager.Error, false, [PortCheckerChannel.Failed, PortCheckerChannel.Failed]);
        const view = createTemporaryObject(errorView, window.contentItem);
        const p = parts(view);
        verify(p.results.visible);
        TestHelper.startMessageCapture();
        App.proxyManager.deleteScriptedPortChecker();
        compare(App.proxyManager.portChecker, null);
        verify(!p.results.visible);
        App.proxyManager.inProgress = true;
        App.proxyManager.inProgress = false;
        compare(TestHelper.takeMessages(), []);
        compare(p.title.text, "Proxy problems detected");
    }

    function test_checkViewHoldsTheBusyIndicator() {
        const view = createTemporaryObject(checkView, window.contentItem);
        compare(viewsStub.busyCount, 1);
        view.destroy();
        tryCompare(viewsStub, "busyCount", 0);
    }
}
