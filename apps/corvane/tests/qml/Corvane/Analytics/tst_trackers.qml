import QtQuick
import QtTest
import Corvane.Analytics
import Corvane.Util
import CorvaneTest
import ruzazu

// What the window and the views report beside the start: the ping, the
// audio transport's fallbacks and jitter warnings, and the page views and
// events of the trackers, against the test collector.
TestCase {
    id: testCase

    property var collector: null

    // Without a parent: the test case itself is an invisible item, and the
    // views inside shall be shown.
    function createApp(component, properties) {
        const created = createTemporaryObject(component, null, Object.assign({
            "endpoint": collector.url
        }, properties || {}));
        verify(created);
        // The reports of the start are out of the way.
        tryVerify(() => collector.posts().some(p => p.body && p.body.name === "Distribution"), 10000);
        return created;
    }
    // The bodies named |name|, once |count| of them have arrived.
    function bodiesNamed(name, count) {
        const of = () => collector.posts().map(p => p.body).filter(b => b && b.name === name);
        tryVerify(() => of().length >= count, 10000, name + ": " + of().length + " of " + count);
        return of();
    }
    // After a marker reached the collector: the bodies named |name|.
    function settledBodiesNamed(analytics, name) {
        const marker = "Marker" + (++internal.markers);
        analytics.trackAppEvent(marker);
        bodiesNamed(marker, 1);
        return collector.posts().map(p => p.body).filter(b => b && b.name === name);
    }

    function init() {
        SettingsFiles.clear();
        App.devMode = false;
        App.streamManager.audioUpstreamHandler.transportType = NetworkStream.Unknown;
        App.streamManager.audioConnectionMode = NetworkStream.Dynamic;
        collector = createTemporaryObject(collectorComponent, testCase);
    }

    function test_ping_at_creation_with_the_view_and_the_transport() {
        App.streamManager.audioUpstreamHandler.transportType = NetworkStream.TCP;
        App.streamManager.audioConnectionMode = NetworkStream.TcpOnly;
        const window = createApp(pingComponent);
        const ping = bodiesNamed("Ping", 1)[0];
        compare(ping.url, "/Event");
        compare(ping.props.AppState, "Home");
        compare(ping.props["Audio.Connection.TransportType"], "tcp");
        compare(ping.props["Audio.Connection.ForceTCP"], true);
        // Every 4.25 minutes, read from the timer rather than waited for.
        compare(window.ping.interval, 255000);
        verify(window.ping.repeat && window.ping.running);
        compare(settledBodiesNamed(window.analytics, "Ping").length, 1, "one at creation");
        App.streamManager.audioUpstreamHandler.transportType = NetworkStream.QUIC;
        App.streamManager.audioConnectionMode = NetworkStream.Dynamic;
        window.helpers.appStateString = "InRoom";
        window.ping.triggered();
        const second = bodiesNamed("Ping", 2)[1];
        compare(second.props.AppState, "InRoom");
        compare(second.props["Audio.Connection.TransportType"], "quic");
        compare(second.props["Audio.Connection.ForceTCP"], false);
    }

    function test_no_transport_entries_without_a_transport_type_data() {
        return [{
                "tag": "no upstream handler",
                "handler": null
            }, {
                "tag": "no transport type",
                "handler": {}
            }];
    }
    function test_no_transport_entries_without_a_transport_type(data) {
        TestHelper.startMessageCapture();
        const window = createApp(pingComponent, {
            "streamManager": {
                "audioUpstreamHandler": data.handler,
                "audioConnectionMode": NetworkStream.TcpOnly
            }
        });
        const ping = bodiesNamed("Ping", 1)[0];
        compare(ping.props.AppState, "Home");
        verify(ping.props["Audio.Connection.TransportType"] === undefined, JSON.stringify(ping.props));
        verify(ping.props["Audio.Connection.ForceTCP"] === undefined);
        App.userModel.jitterBufferDepthWarning(20);
        const jitter = bodiesNamed("AudioJitterBufferDepthWarning", 1)[0];
        verify(jitter.props["Audio.Connection.TransportType"] === undefined, JSON.stringify(jitter.props));
        compare(TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical")), []);
        verify(window);
    }

    function test_jitter_warnings_data() {
        return [{
                "tag": "41",
                "depth": 41,
                "sent": 50,
                "name": "AudioJitterBufferDepthSevere"
            }, {
                "tag": "40",
                "depth": 40,
                "sent": 40,
                "name": "AudioJitterBufferDepthWarning"
            }, {
                "tag": "0",
                "depth": 0,
                "sent": 0,
                "name": "AudioJitterBufferDepthWarning"
            }, {
                "tag": "negative",
                "depth": -15,
                "sent": -10,
                "name": "AudioJitterBufferDepthWarning"
            }, {
                "tag": "-1",
                "depth": -1,
                "sent": 0,
                "name": "AudioJitterBufferDepthWarning"
            }, {
                "tag": "very large",
                "depth": 2147483647,
                "sent": 2147483650,
                "name": "AudioJitterBufferDepthSevere"
            }];
    }
    function test_jitter_warnings(data) {
        App.streamManager.audioUpstreamHandler.transportType = NetworkStream.QUIC;
        createApp(jitterComponent);
        App.userModel.jitterBufferDepthWarning(data.depth);
        const body = bodiesNamed(data.name, 1)[0];
        compare(body.props.AudioJitterBufferDepth, data.sent);
        compare(body.props.AppState, "Home");
        compare(body.props.UserProxyModelSize, 3);
        compare(body.props["Audio.Connection.TransportType"], "quic");
        compare(body.props["Audio.Connection.ForceTCP"], false);
        for (const key of Object.keys(NetworkInformationHelper.netInfo))
            compare(body.props[key], NetworkInformationHelper.netInfo[key], key);
    }

    function test_fallback_attempts_are_counted() {
        const window = createApp(fallbackComponent);
        const handler = App.streamManager.audioUpstreamHandler;
        handler.fallbackAttempted("timeout", 7, "no answer");
        handler.fallbackAttempted("refused", 111, "connection refused");
        handler.fallbackAttempted("timeout", 7, "no answer");
        const found = bodiesNamed("AudioTCPFallback", 3);
        compare(found.map(b => b.props["Audio.Connection.FallbackAttemptCount"]).sort(), [1, 2, 3]);
        const second = found.filter(b => b.props["Audio.Connection.FallbackAttemptCount"] === 2)[0].props;
        compare(second["Audio.Connection.FallbackReason"], "refused");
        compare(second["Audio.Connection.FallbackErrorCode"], 111);
        compare(second["Audio.Connection.FallbackErrorString"], "connection refused");
        compare(second.AppState, "Home");
        compare(second["NetworkInformation.Reachability"], NetworkInformationHelper.netInfo["NetworkInformation.Reachability"]);
        verify(window);
    }

    function test_page_views_of_trackers() {
        const window = createApp(viewsComponent);
        const views = bodiesNamed("pageview", 2).map(b => b.url).sort();
        compare(views, ["/HomeViewAppState/", "/SettingsPageSettings"]);
        // A snackbar's tracker waits for its call.
        compare(settledBodiesNamed(window.analytics, "SettingsPage").length, 0);
        window.snackbarTracker.track();
        const event = bodiesNamed("SettingsPage", 1)[0];
        compare(event.url, "/Event");
        // The default properties alone.
        compare(JSON.stringify(Object.keys(event.props).sort()),
                JSON.stringify(["AffiliatedInstallation", "AppVersion", "BuildEnv", "Mobile", "Web"]));
    }

    function test_shown_again_tracks_again_shown_twice_once() {
        const window = createApp(viewsComponent);
        bodiesNamed("pageview", 2);
        window.home.visible = false;
        window.home.visible = true;
        window.home.visible = true;
        window.homeTracker.track();
        const found = settledBodiesNamed(window.analytics, "pageview").filter(b => b.url === "/HomeViewAppState/");
        compare(found.length, 2);
        window.homeTracker.retrack();
        compare(bodiesNamed("pageview", 4).filter(b => b.url === "/HomeViewAppState/").length, 3, "retrack forgets the mark");
    }

    function test_disabled_and_missing_views() {
        App.devMode = true;
        const window = createApp(viewsComponent);
        bodiesNamed("pageview", 2);
        TestHelper.startMessageCapture();
        window.home.visible = false;
        window.home.enabled = false;
        window.homeTracker.track();
        window.home.enabled = true;
        window.homeTracker.track();
        window.settingsPage.destroy();
        wait(0);
        compare(window.settingsTracker.view, null);
        window.settingsTracker.track();
        window.settingsTracker.enabled = false;
        window.settingsTracker.track();
        const messages = TestHelper.takeMessages();
        const disabled = messages.filter(m => m.indexOf("[DiagnosticCollector] attempted to track disabled view: HomeView") >= 0);
        compare(disabled.length, 1, messages.join("\n"));
        compare(messages.filter(m => m.indexOf("[DiagnosticCollector] attempted to track invisible view: HomeView") >= 0).length,
                1, messages.join("\n"));
        compare(messages.filter(m => m === "warning: [DiagnosticCollector] cannot track null view").length, 1,
                messages.join("\n"));
        compare(settledBodiesNamed(window.analytics, "pageview").length, 2);
        // Outside developer mode the refusals are quiet.
        App.devMode = false;
        TestHelper.startMessageCapture();
        window.home.visible = true;
        window.homeTracker.track();
        compare(TestHelper.takeMessages().filter(m => m.indexOf("[DiagnosticCollector]") >= 0), []);
    }

    // A sidebar panel's activation event, as the panel bases send it: named
    // after the panel, once per showing, from affiliated installations alone.
    function test_sidebar_activation_events_data() {
        return [{ tag: "Production", env: BuildEnv.Production, events: 0 },
                { tag: "ProductionInsider", env: BuildEnv.ProductionInsider, events: 2 },
                { tag: "Dev", env: BuildEnv.Dev, events: 2 },
                { tag: "StagingStable", env: BuildEnv.StagingStable, events: 2 }];
    }
    function test_sidebar_activation_events(data) {
        const window = createApp(panelComponent, { env: data.env });
        compare(window.analytics.enableSidebarActivationEvents, data.events > 0);
        window.panel.visible = false;
        window.panel.visible = true;
        const events = settledBodiesNamed(window.analytics, "PanelSidebarProbe");
        compare(events.length, data.events);
        for (const event of events) {
            compare(event.url, "/Event");
            compare(event.props.BuildEnv, window.analytics.buildEnvName(data.env));
        }
    }

    function test_view_names_without_a_type_name() {
        const window = createApp(oddViewsComponent);
        window.plainTracker.track();
        window.emptyTracker.track();
        window.customTracker.track();
        const urls = settledBodiesNamed(window.analytics, "pageview").map(b => b.url);
        compare(urls.length, 2, JSON.stringify(urls));
        verify(urls.some(u => u.startsWith("/QQuickItem")), JSON.stringify(urls));
        verify(urls.indexOf("/Custom") >= 0, JSON.stringify(urls));
        compare(settledBodiesNamed(window.analytics, "Chosen").length, 1, "a custom event name");
    }

    name: "AnalyticsTrackers"

    QtObject {
        id: internal

        property int markers: 0
    }
    Component {
        id: collectorComponent

        TestCollector {}
    }
    Component {
        id: pingComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""
            readonly property alias ping: pingObject
            property var streamManager: App.streamManager

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
            AnalyticsPing {
                id: pingObject

                streamManager: app.streamManager
            }
            AnalyticsTrackerJitterBuffer {
                streamManager: app.streamManager
            }
        }
    }
    Component {
        id: jitterComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
            AnalyticsTrackerJitterBuffer {}
        }
    }
    Component {
        id: fallbackComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
            AnalyticsTrackerAudioFallback {}
        }
    }
    Component {
        id: viewsComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""
            readonly property alias home: homeView
            readonly property alias homeTracker: homeTrackerObject
            readonly property alias settingsPage: settingsPageView
            readonly property alias settingsTracker: settingsTrackerObject
            readonly property alias snackbarTracker: snackbarTrackerObject

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
            HomeView {
                id: homeView

                AnalyticsTrackerAppState {
                    id: homeTrackerObject

                    view: homeView
                }
            }
            SettingsPage {
                id: settingsPageView
            }
            // (Beside the page: they outlive it when it goes.)
            AnalyticsTracker {
                id: settingsTrackerObject

                url: "settings"
                view: settingsPageView
            }
            AnalyticsTrackerSnackbar {
                id: snackbarTrackerObject

                view: settingsPageView
            }
        }
    }
    Component {
        id: panelComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""
            property int env: BuildEnv.Production
            readonly property alias panel: panelView

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                buildEnv: app.env
                domain: "corvane.test"
            }
            PanelSidebarProbe {
                id: panelView

                AnalyticsTracker {
                    enabled: app.analytics.enableSidebarActivationEvents
                    trackAsEvent: true
                    view: panelView
                }
            }
        }
    }
    Component {
        id: oddViewsComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            readonly property alias customTracker: customTrackerObject
            readonly property alias emptyTracker: emptyTrackerObject
            property string endpoint: ""
            readonly property alias plainTracker: plainTrackerObject

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
            Item {
                id: plainView

                AnalyticsTracker {
                    id: plainTrackerObject

                    trackOnCompleted: false
                    view: plainView
                }
            }
            Item {
                id: emptyNamedView

                function toString() {
                    return "";
                }

                AnalyticsTracker {
                    id: emptyTrackerObject

                    trackOnCompleted: false
                    view: emptyNamedView
                }
            }
            AnalyticsTracker {
                id: customTrackerObject

                customViewName: "Custom"
                trackOnCompleted: false
            }
            AnalyticsTracker {
                customEventName: "Chosen"
                customViewName: "Anything"
                trackOnCompleted: false

                Component.onCompleted: track()
            }
        }
    }
}
