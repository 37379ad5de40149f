import QtQuick
import QtTest
import Zentra
import Corvane.Analytics
import Corvane.Util
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/Util/Deployment.js" as Deployment

// The client's sender against the test collector: the reports of the start in
// their order, what each build reports, the user's consent, the masked crash
// report, and a build without a collector.
TestCase {
    id: testCase

    readonly property var startupEvents: ["ClientEnvironment", "SystemHardware", "NetworkInfo", "AudioSettings",
        "VideoSettings", "Features", "Distribution"]
    property var collector: null

    // (The library's Object type hides the script's own here: keys by hand.)
    function keysOf(map) {
        const keys = [];
        for (const key in map)
            keys.push(key);
        return keys;
    }
    function createApp(properties) {
        const initial = {
            "endpoint": collector.url
        };
        for (const key of keysOf(properties || {}))
            initial[key] = properties[key];
        const created = createTemporaryObject(appComponent, testCase, initial);
        verify(created, "the test window with its analytics");
        return created;
    }
    // The event bodies, once |count| posts have arrived.
    function bodies(count) {
        tryVerify(() => collector.count() >= count, 10000, "posts: " + collector.count() + " of " + count);
        return collector.posts().map(post => post.body);
    }
    function named(list, name) {
        return list.filter(body => body.name === name);
    }
    // The events sent after |marker| reached the collector: all of them.
    function bodiesAfterMarker(analytics, count) {
        analytics.trackAppEvent("Marker");
        const found = bodies(count);
        verify(named(found, "Marker").length === 1, JSON.stringify(found.map(b => b.name)));
        return found;
    }

    function init() {
        SettingsFiles.clear();
        App.devMode = false;
        AppFixtures.setUpdatesAllowed(false);
        App.deployChannel = DeployChannel.Stable;
        AppFixtures.setSpecialDeployChannel("");
        // A reporter that found no report (the hand-over file of a test before was moved aside).
        AppFixtures.readCrashReport();
        collector = createTemporaryObject(collectorComponent, testCase);
        LogRecords.clear();
    }
    function cleanup() {
        App.devMode = false;
        AppFixtures.setAudioDeviceManagerMissing(false);
        AppFixtures.readCrashReport();
    }

    function test_start_reports_in_order_with_their_properties() {
        App.devMode = true;
        verify(AppFixtures.writeCrashHandOver(JSON.stringify({
            "Reason": "segfault",
            "Path": "/home/jane/.local/share/corvane/core",
            "Url": "https://relay.example/stream?token=secret-token&room=1",
            "Frames": ["/home/jane/lib.so", {
                    "Module": "file:///home/jane/x"
                }]
        })));
        AppFixtures.readCrashReport();
        const window = createApp();
        const expected = ["CrashReport"].concat(startupEvents);
        const found = bodies(expected.length);
        // Sent in this order (each post has a connection of its own, so the
        // sender's own records tell the order).
        const sent = LogRecords.withPrefix("[Diagnostics] sending event:").map(r => JSON.parse(r.fields.jsonString).name);
        compare(sent, expected);
        compare(found.map(b => b.name).sort(), expected.slice().sort());

        for (const body of found) {
            compare(body.url, "/Event", body.name);
            compare(body.domain, "corvane.test");
            compare(body.referrer, "/");
            compare(body.props.AppVersion, App.appInfo.version, body.name);
            compare(body.props.BuildEnv, "Production");
            compare(body.props.Web, false);
            compare(body.props.Mobile, false);
            compare(body.props.AffiliatedInstallation, false);
        }
        for (const post of collector.posts())
            compare(post.userAgent, window.analytics.userAgent.userAgentString);

        const crash = named(found, "CrashReport")[0].props;
        compare(crash.Reason, "segfault");
        compare(crash.Path, "/home/.../.local/share/corvane/core");
        verify(crash.Url.indexOf("secret-token") < 0, crash.Url);
        verify(crash.Url.indexOf("room=1") >= 0, crash.Url);
        verify(JSON.stringify(crash.Frames).indexOf("jane") < 0, JSON.stringify(crash.Frames));

        const environment = named(found, "ClientEnvironment")[0].props;
        compare(environment.OSInfo, ZentraUtils.getOSInfo());
        compare(environment.Git, App.appInfo.gitDescribe);
        compare(environment.PlatformEnvironment, App.clientService.platformEnv.environmentDescription);
        verify(environment.UserAgent === undefined, "a production build sends no User-Agent text");

        const hardware = named(found, "SystemHardware")[0].props;
        compare(hardware["System.GpuDriversInstalled"], true);
        compare(hardware["System.GpuDriversOutdated"], false);
        verify(hardware["System.GpuName"] === undefined, "no GPU names from production builds");

        const network = named(found, "NetworkInfo")[0].props;
        for (const key of keysOf(NetworkInformationHelper.netInfo))
            compare(network[key], NetworkInformationHelper.netInfo[key], key);

        const audio = named(found, "AudioSettings")[0].props;
        compare(audio["Audio.PushToTalk"], window.settings.pushToTalk.value);
        compare(audio["Audio.ActivateMicOnJoin"], window.settings.autoActivateMic.value);
        compare(audio["Audio.EchoCancellation"], App.audioDeviceManager.aecEnabled);
        compare(audio["Audio.NoiseCancellation"], App.audioDeviceManager.noiseReductionEnabled);
        compare(audio["Audio.VadModes"], App.audioDeviceManager.vadModes);

        const video = named(found, "VideoSettings")[0].props;
        compare(video["Video.BackgroundImage"], window.settings.enableFaceVideoBackgroundImage.value);
        compare(video["Video.BlurMode"], window.settings.faceVideoBlurMode.value);
        compare(video["Video.BlurStrength"], window.settings.faceVideoBlurStrength.value);

        const features = named(found, "Features")[0].props;
        compare(features["FeaturePreview.RoomlistTreeView"], window.settings.enablePlatformRoomListTreeViewFeaturePreview.value);
        compare(features["FeaturePreview.MacScreenShareWithAudio"], window.settings.macScreenShareWithAudio.value);
        compare(features["Feature.StageEffects"], window.settings.enableStageEffects.value);
        compare(features["Feature.ColorCodeUsers"], window.settings.userColorCodes.value);
        compare(features["Feature.SpeakerViewShowSelfFirst"], window.settings.speakerViewSortSelfFirst.value);
        compare(features["Feature.NextGenVirtualBackground"], window.settings.enableNextGenVirtualBackground.value);
        compare(features.UsageEventsEnabled, false);

        const distribution = named(found, "Distribution")[0].props;
        compare(distribution.UpdateChannel, "N/A");
        compare(distribution.AutoUpdateEnabled, false);
    }

    // Nothing leaves the client while the user keeps the analytics to themselves.
    function test_nothing_without_consent_and_only_new_events_after_it() {
        verify(SettingsFiles.writeValues("app_settings_local.ini", {
            "ShareTechnicalAnalytics": false
        }));
        const window = createApp();
        verify(!window.analytics.enabled);
        window.analytics.trackAppLaunch();
        window.analytics.trackAppEvent("Hidden");
        window.analytics.trackUsageEvent("Hidden");
        window.settings.shareTechnicalAnalytics.value = true;
        verify(window.analytics.enabled);
        const found = bodiesAfterMarker(window.analytics, 1);
        wait(200);
        compare(collector.count(), 1, JSON.stringify(collector.posts().map(p => p.body.name)));
        compare(found[0].name, "Marker");
        window.settings.shareTechnicalAnalytics.value = false;
        window.analytics.trackAppEvent("AfterWithdrawal");
        wait(200);
        compare(collector.count(), 1);
    }

    function test_builds_data() {
        return [{
                "tag": "Production",
                "env": BuildEnv.Production,
                "name": "Production",
                "affiliated": false,
                "development": false,
                "suffix": "",
                "channel": DeployChannel.Stable,
                "channelText": "production/Stable"
            }, {
                "tag": "ProductionInsider",
                "env": BuildEnv.ProductionInsider,
                "name": "Insider",
                "affiliated": true,
                "development": false,
                "suffix": "",
                "channel": DeployChannel.Insider,
                "channelText": "production/Insider"
            }, {
                "tag": "Dev",
                "env": BuildEnv.Dev,
                "name": "Dev",
                "affiliated": true,
                "development": true,
                "suffix": ".dev",
                "channel": DeployChannel.Internal,
                "channelText": "dev/Internal"
            }, {
                "tag": "StagingBeta",
                "env": BuildEnv.StagingBeta,
                "name": "Staging-Beta",
                "affiliated": true,
                "development": true,
                "suffix": "",
                "channel": DeployChannel.Beta,
                "channelText": "staging/Beta"
            }, {
                "tag": "outside the enumeration",
                "env": 17,
                "name": "<undefined>",
                "affiliated": false,
                "development": false,
                "suffix": "",
                "channel": DeployChannel.Stable,
                "channelText": "unknown/Stable"
            }];
    }
    function test_builds(data) {
        AppFixtures.setUpdatesAllowed(true);
        App.deployChannel = data.channel;
        const window = createApp({
            "env": data.env
        });
        const analytics = window.analytics;
        compare(analytics.isAffiliatedInstallation, data.affiliated);
        compare(analytics.isDevelopmentBuild, data.development);
        compare(analytics.enableSidebarActivationEvents, data.affiliated);
        compare(analytics.appUsageEventsEnabled, data.affiliated);
        compare(analytics._analyticsDomainSuffix, data.suffix);
        analytics.trackUsageEvent("Used");
        const found = bodiesAfterMarker(analytics, startupEvents.length + (data.affiliated ? 2 : 1));
        for (const body of found) {
            compare(body.props.BuildEnv, data.name, body.name);
            compare(body.props.AffiliatedInstallation, data.affiliated);
        }
        compare(named(found, "Used").length, data.affiliated ? 1 : 0, "usage events only from affiliated installations");
        const hardware = named(found, "SystemHardware")[0].props;
        compare(hardware["System.GpuName"], data.affiliated ? App.gpuDetector.gpuName : undefined);
        compare(hardware["System.GpuVendor"], data.affiliated ? App.gpuDetector.gpuVendor : undefined);
        compare(hardware["System.GpuDriver"], data.affiliated ? App.gpuDetector.gpuDriver : undefined);
        compare(named(found, "ClientEnvironment")[0].props.UserAgent,
                data.development ? analytics.userAgent.userAgentString : undefined);
        compare(named(found, "Features")[0].props.UsageEventsEnabled, data.affiliated);
        compare(named(found, "Distribution")[0].props.UpdateChannel, data.channelText);
        compare(named(found, "Distribution")[0].props.AutoUpdateEnabled, true);

        // The installation's identifier: made once, kept, and in the User-Agent
        // only of affiliated installations.
        const id = window.settings.uniqueInstallationId.value;
        if (data.affiliated) {
            verify(/^[0-9A-Z]{10}$/.test(id), id);
            compare(analytics.userAgent.customString, id);
            for (const post of collector.posts())
                verify(post.userAgent.endsWith(" [" + id + "]"), post.userAgent);
            // The next start finds it stored and keeps it.
            window.destroy();
            wait(0);
            const again = createApp({
                "env": data.env
            });
            compare(again.settings.uniqueInstallationId.value, id, "made once");
            compare(again.analytics.userAgent.customString, id);
        } else {
            compare(id, "");
            for (const post of collector.posts())
                verify(post.userAgent.indexOf("[") < 0, post.userAgent);
        }

        // The site identifier of the build, with ".dev" for Dev.
        const plain = createTemporaryObject(defaultAppComponent, testCase, {
            "env": data.env
        });
        compare(plain.analytics.domain, Deployment.analyticsSiteId + data.suffix);
    }

    function test_update_channel_texts() {
        const window = createApp();
        const analytics = window.analytics;
        compare(analytics.updateChannelText(), "N/A");
        AppFixtures.setUpdatesAllowed(true);
        App.deployChannel = DeployChannel.Beta;
        compare(analytics.updateChannelText(), "production/Beta");
        AppFixtures.setSpecialDeployChannel("preview-x");
        compare(analytics.updateChannelText(), "preview-x", "a special channel wins");
        AppFixtures.setUpdatesAllowed(false);
        compare(analytics.updateChannelText(), "preview-x");
    }

    // The build's own collector: none in a default build, which then sends nothing.
    function test_default_build_sends_nothing() {
        const window = createTemporaryObject(defaultAppComponent, testCase);
        const analytics = window.analytics;
        verify(analytics.enabled, "analytics allowed");
        if (Deployment.analyticsHost !== "") {
            compare(analytics.apiEndpoint, "https://" + Deployment.analyticsHost + "/api/event");
            skip("this build names a collector");
        }
        compare(analytics.apiEndpoint, "");
        analytics.trackAppLaunch();
        analytics.trackAppEvent("Anything");
        wait(300);
        compare(collector.posts(), []);
    }

    // Objects that are not there give false, the stated default, or no entry, and no error.
    function test_missing_objects() {
        App.crashReporter = null;
        AppFixtures.setAudioDeviceManagerMissing(true);
        TestHelper.startMessageCapture();
        const window = createTemporaryObject(sparseAppComponent, testCase, {
            "endpoint": collector.url
        });
        verify(window);
        const found = bodies(startupEvents.length);
        const problems = TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical"));
        compare(problems, []);
        compare(found.map(b => b.name).sort(), startupEvents.slice().sort(), "no crash report without a reporter");
        const audio = named(found, "AudioSettings")[0].props;
        compare(audio["Audio.PushToTalk"], false);
        compare(audio["Audio.ActivateMicOnJoin"], false);
        compare(audio["Audio.EchoCancellation"], false, "no audio manager");
        compare(audio["Audio.NoiseCancellation"], false);
        compare(audio["Audio.VadModes"], []);
        const features = named(found, "Features")[0].props;
        for (const key of keysOf(features).filter(k => k.startsWith("Feature")))
            compare(features[key], false, key);
        const video = named(found, "VideoSettings")[0].props;
        compare(video["Video.BackgroundImage"], false);
        compare(video["Video.BlurMode"], false, "a setting without a value");
        compare(video["Video.BlurStrength"], false);
    }

    // A report of many keys goes once, with the sender's record of the limit.
    function test_large_crash_report_goes_once() {
        const report = {};
        for (let i = 0; i < 40; ++i)
            report["Key" + i] = "value " + i + " /home/jane/f";
        verify(AppFixtures.writeCrashHandOver(JSON.stringify(report)));
        AppFixtures.readCrashReport();
        createApp();
        const found = bodies(startupEvents.length + 1);
        const crash = named(found, "CrashReport");
        compare(crash.length, 1);
        compare(keysOf(crash[0].props).length, 40 + 5);
        compare(crash[0].props.Key3, "value 3 /home/.../f");
        const limit = LogRecords.withPrefix("[Diagnostics] event exceeds custom properties limit");
        compare(limit.length, 1);
        compare(limit[0].level, "error");
        compare(limit[0].fields.event, "CrashReport");
        compare(limit[0].fields.count, "45");
        compare(limit[0].fields.limit, "30");
    }

    name: "Analytics"

    Component {
        id: collectorComponent

        TestCollector {}
    }
    Component {
        id: appComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""
            property int env: BuildEnv.Production

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                buildEnv: app.env
                domain: "corvane.test"
            }
        }
    }
    // As the build makes it: the build's collector and site identifier.
    Component {
        id: defaultAppComponent

        AnalyticsTestApp {
            id: app

            readonly property alias analytics: analyticsObject
            property int env: BuildEnv.Production

            Analytics {
                id: analyticsObject

                buildEnv: app.env
            }
        }
    }
    // A window whose settings hold only the consent, and that without the others.
    Component {
        id: sparseAppComponent

        AppStub {
            id: app

            readonly property alias analytics: analyticsObject
            property string endpoint: ""
            property QtObject settings: QtObject {
                property QtObject faceVideoBlurMode: QtObject {
                    property var value: undefined
                }
                property QtObject shareTechnicalAnalytics: QtObject {
                    property bool value: true
                }
            }

            Analytics {
                id: analyticsObject

                apiEndpoint: app.endpoint
                domain: "corvane.test"
            }
        }
    }
}
