import QtQuick
import QtTest
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// The video controller over the test App's real device list (test devices
// added through the fixtures), the stream-manager stand-in and a main-window
// stub with the window's real feature access; a fresh controller for every test.
TestCase {
    id: testCase

    // The devices of the list besides the offscreen screen and the region.
    readonly property var injectCamera: ({ type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Inject camera",
                                            uniqueName: "inject-camera" })
    readonly property var brokenCamera: ({ type: VideoDeviceInfo.BrokenDummy, name: "Broken camera",
                                            uniqueName: "broken-camera" })
    readonly property var secondScreen: ({ type: VideoDeviceInfo.Screen, name: "Second screen",
                                            uniqueName: "#1 - second", index: 1 })

    name: "VideoController"
    when: windowShown

    function deviceNamed(uniqueName) {
        return App.videoDeviceManager.getDeviceById(uniqueName);
    }

    // Created outside the stage, so its camera hold finds it as app.video.
    function createVideo() {
        const state = App.appState.viewState;
        App.appState.viewState = AppState.Home;
        const created = videoComponent.createObject(app);
        verify(created, "the controller is created");
        app.video = created;
        App.appState.viewState = state;
        return created;
    }

    // Signed in, connected, in the stage, with one participant besides the self user.
    function enterRoom() {
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, screen: true },
                              { id: "other", name: "Other", audio: true, video: true }]);
        App.clientService.connected = true;
        App.appState.viewState = AppState.Stage;
    }

    function init() {
        // The capture's handlers take the values their signals pass.
        failOnWarning(/Injection of parameters into signal handlers/);
        App.clearCalls();
        App.streamManager.clearCalls();
        App.streamManager.videoFaceUpstreamHandler.clearCalls();
        App.streamManager.videoScreenUpstreamHandler.clearCalls();
        App.streamManager.selfVideoDownstreamEnabled = false;
        App.streamManager.videoFaceUpstreamHandler.state = 0;
        App.streamManager.videoScreenUpstreamHandler.state = 0;
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessAuthorized);
        AppFixtures.setUsers([]);
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen]);
        AppFixtures.injectCameraFrame(0, 0);
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.appState.viewState = AppState.Home;
        app.analytics.events = [];
        app.miniWindowActivations = 0;
        app.regionSelectionWindowOpen = false;
        app.screen = Qt.application.screens[0];
        app.userProxyModelWithSpectators.size = 2;
        room.sixteenByNineVideos = false;
        dialog.opened = 0;
        settings.lastSelectedVideoDevice.value = "";
        settings.showFullScreenShareInfo.value = false;
        settings.enableMiniWindowOnMainAppScreenShare.value = false;
        settings.enableFeatureMiniWindow.value = true;
        settings.mirrorLocalVideo.value = true;
        room.disableMiniWindow = false;
    }

    function cleanup() {
        spinner.running = false;
        if (app.video) {
            app.video.destroy();
            app.video = null;
        }
        AppFixtures.setRelayUpstream("face", "");
        AppFixtures.injectCameraFrame(0, 0);
        App.clientService.connected = false;
        wait(0);
    }

    function test_choosing_the_shared_screen_again_stops_and_another_switches() {
        enterRoom();
        const video = createVideo();
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        const second = deviceNamed("#1 - second");
        verify(screen && second && screen !== second);
        compare(video.toggleMediaDeviceInput(screen), true);
        verify(video.enableScreenInput && video.mediaShareInputEnabled);
        compare(video.screenCapture.device, screen);

        compare(video.toggleMediaDeviceInput(second), true, "another screen switches");
        compare(video.selectedScreenCaptureDevice, second);
        verify(video.enableScreenInput);

        compare(video.toggleMediaDeviceInput(second), false, "the shared screen again stops");
        verify(!video.enableScreenInput && !video.mediaShareInputEnabled);
        compare(video.selectedScreenCaptureDevice, null);
        compare(video.toggleMediaDeviceInput(null), false);
    }

    function test_the_notice_comes_before_a_first_whole_screen_share_only() {
        enterRoom();
        settings.showFullScreenShareInfo.value = true;
        const video = createVideo();
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        compare(video.toggleMediaDeviceInput(screen), true);
        compare(dialog.opened, 1, "the notice is asked for");
        verify(!video.enableScreenInput, "the notice starts the share, not the menu");

        const region = video.regionShareCaptureDeviceProxyModel.getFirstAvailable();
        compare(region.type, VideoDeviceInfo.Region);
        compare(video.toggleMediaDeviceInput(region), true);
        compare(dialog.opened, 1, "a region never asks");
        verify(app.regionSelectionWindowOpen, "the region window starts the capture");
        verify(!video.enableScreenInput);
    }

    // With the window's feature access: the mini window only where the room
    // and the settings allow it.
    function test_sharing_the_main_window_screen_activates_the_mini_window() {
        enterRoom();
        settings.enableMiniWindowOnMainAppScreenShare.value = true;
        const video = createVideo();
        verify(app.uiFeatureAccessManager.featureMediaShareAvailable);
        verify(app.uiFeatureAccessManager.featureMiniWindowAvailable);
        video.toggleMediaDeviceInput(deviceNamed("#1 - second"));
        compare(app.miniWindowActivations, 0, "another screen");
        const ownScreen = () => video.screenCaptureDeviceProxyModel.getFirstAvailable();
        video.toggleMediaDeviceInput(ownScreen());
        compare(app.miniWindowActivations, 1, "the main window's screen");

        const again = reason => {
            video.stopAndResetMediaInput();
            video.toggleMediaDeviceInput(ownScreen());
            verify(video.enableScreenInput, "the share itself starts: " + reason);
            compare(app.miniWindowActivations, 1, reason);
        };
        room.disableMiniWindow = true;
        verify(!app.uiFeatureAccessManager.featureMiniWindowAvailable);
        again("the room forbids the mini window");
        room.disableMiniWindow = false;
        settings.enableFeatureMiniWindow.value = false;
        verify(!app.uiFeatureAccessManager.featureMiniWindowAvailable);
        again("the mini window switched off");
        settings.enableFeatureMiniWindow.value = true;
        settings.enableMiniWindowOnMainAppScreenShare.value = false;
        again("the setting off");
    }

    function test_a_camera_switch_keeps_the_face_upstream_up_for_five_seconds() {
        settings.lastSelectedVideoDevice.value = "inject-camera";
        enterRoom();
        AppFixtures.injectCameraFrame(320, 240);
        const video = createVideo();
        compare(video.selectedFaceVideoCameraCaptureDevice, deviceNamed("inject-camera"));
        // The access controller opens a second after the stage registered.
        tryVerify(() => video.videoCapturingCorrectly, 10000, "the camera captures");
        verify(App.streamManager.videoUpstreamEnabled);

        // To a camera that starts (and then delivers): the upstream never drops.
        upstreamSpy.clear();
        video.setFaceCameraDevice(deviceNamed("broken-camera"));
        compare(settings.lastSelectedVideoDevice.value, "broken-camera");
        tryVerify(() => !video.videoCapturingCorrectly, 5000, "the switch passes through starting");
        tryVerify(() => video.videoCapturingCorrectly, 10000, "the new camera delivers");
        compare(upstreamSpy.count, 0, "the upstream stayed up");

        // To a camera that delivers nothing: up for 5 s, then down.
        AppFixtures.injectCameraFrame(0, 0);
        video.setFaceCameraDevice(deviceNamed("inject-camera"));
        tryVerify(() => !video.videoCapturingCorrectly, 5000);
        const stoppedAt = Date.now();
        verify(App.streamManager.videoUpstreamEnabled, "kept while the new camera starts");
        tryVerify(() => !App.streamManager.videoUpstreamEnabled, 15000);
        verify(Date.now() - stoppedAt >= 4500, "the upstream went after " + (Date.now() - stoppedAt) + " ms");
    }

    function test_room_aspect_switches_reach_the_capture_once_a_second_after_the_last() {
        const video = createVideo();
        const rows = [
            { tag: "three switches", switches: 3, gap: 300 },
            { tag: "ten a second", switches: 11, gap: 90 }
        ];
        // Before the timer first ran, a change passes at once.
        room.sixteenByNineVideos = true;
        verify(video.useHDVideo);
        compare(video.upstreamFaceVideoCapture.preferredResolution, Qt.size(1280, 720));
        compare(video.faceVideoAspectRatio, 16 / 9);
        wait(1200);
        room.sixteenByNineVideos = false;
        tryVerify(() => !video.useHDVideo, 3000);
        for (const row of rows) {
            resolutionSpy.target = video.upstreamFaceVideoCapture;
            resolutionSpy.clear();
            let lastSwitch = 0;
            for (let i = 0; i < row.switches; ++i) {
                room.sixteenByNineVideos = !room.sixteenByNineVideos;
                lastSwitch = Date.now();
                if (i + 1 < row.switches)
                    wait(row.gap);
            }
            verify(room.sixteenByNineVideos, row.tag + ": an odd count ends in 16:9");
            tryCompare(resolutionSpy, "count", 1, 3000, row.tag);
            verify(Date.now() - lastSwitch >= 950, row.tag + ": 1 s after the last switch");
            compare(video.upstreamFaceVideoCapture.preferredResolution, Qt.size(1280, 720));
            wait(1200);
            compare(resolutionSpy.count, 1, row.tag + ": once");
            room.sixteenByNineVideos = false;
            tryVerify(() => !video.useHDVideo, 3000);
        }
    }

    // The render loop moves the animation clock, and the Timers on it, on by
    // one frame's time per frame while something animates, however long the
    // interface thread was busy in between: the quiet time stays 5 s all the same.
    function test_a_busy_interface_thread_keeps_the_quiet_time_at_five_seconds() {
        spinner.running = true;
        createVideo();
        notificationSpy.clear();
        const start = Date.now();
        while (Date.now() - start < 5200) {
            const busyUntil = Date.now() + 300;
            while (Date.now() < busyUntil) {}
            wait(50);
        }
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen,
                                     { type: VideoDeviceInfo.Camera, name: "Late camera", uniqueName: "late" }]);
        compare(notificationSpy.count, 1, "the camera plugged in after 5 s brings its notice");
        compare(notificationSpy.signalArguments[0][0].message, "Late camera");
    }

    function test_cameras_plugged_in_during_the_first_five_seconds_raise_nothing() {
        const video = createVideo();
        notificationSpy.clear();
        const plugged = { type: VideoDeviceInfo.Camera, name: "Early camera", uniqueName: "early" };
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen, plugged]);
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen]);
        compare(notificationSpy.count, 0, "quiet while the first devices come in");
        wait(5200);
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen,
                                     { type: VideoDeviceInfo.Camera, name: "Late camera", uniqueName: "late" }]);
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen]);
        compare(notificationSpy.count, 2);
        const added = notificationSpy.signalArguments[0][0];
        const removed = notificationSpy.signalArguments[1][0];
        compare([added.title, added.message], ["Camera connected", "Late camera"]);
        compare([removed.title, removed.message], ["Camera disconnected", "Late camera"]);
        compare(added.priority, NotificationInfo.Priority_High);
        // The queue shows the message as plain text: a name with markup stays as written.
        const markup = "<img src=http://127.0.0.1:1/>";
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen,
                                     { type: VideoDeviceInfo.Camera, name: markup, uniqueName: "markup" }]);
        AppFixtures.setVideoDevices([injectCamera, brokenCamera, secondScreen]);
        compare(notificationSpy.count, 4);
        compare(notificationSpy.signalArguments[2][0].message, markup);
        compare(notificationSpy.signalArguments[3][0].message, markup);
        // Test sources are no cameras of the system: no notification.
        AppFixtures.setVideoDevices([injectCamera, secondScreen]);
        compare(notificationSpy.count, 4);
    }

    function test_alone_without_own_downstream_the_encoders_stay_off() {
        enterRoom();
        const video = createVideo();
        App.streamManager.videoFaceUpstreamHandler.state = StreamState.Live;
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        const rows = [
            { tag: "alone", size: 1, downstream: false, enabled: false },
            { tag: "alone, own downstream", size: 1, downstream: true, enabled: true },
            { tag: "two", size: 2, downstream: false, enabled: true }
        ];
        for (const row of rows) {
            app.userProxyModelWithSpectators.size = row.size;
            App.streamManager.selfVideoDownstreamEnabled = row.downstream;
            compare(video.faceVideoCaptureEncoder.enabled, row.enabled, row.tag);
            compare(video.screenCaptureEncoder.enabled, row.enabled, row.tag);
        }
        // Both encoders were handed over at the start.
        compare(App.streamManager.videoFaceUpstreamHandler.callsOf("setVideoEncoder")[0].arguments[0],
                video.faceVideoCaptureEncoder);
        compare(App.streamManager.videoScreenUpstreamHandler.callsOf("setVideoEncoder")[0].arguments[0],
                video.screenCaptureEncoder);
    }

    function test_a_relay_socket_error_reports_scheme_and_host_only() {
        enterRoom();
        const video = createVideo();
        const stream = AppFixtures.setRelayUpstream("face", "https://user:key@relay.example:8443/stream/abc?key=secret#x");
        compare(stream.source, video.faceVideoCaptureEncoder, "the new relay stream sends the face encoder");
        stream.errorSocketOccurred(7);
        compare(app.analytics.events.length, 1);
        const event = app.analytics.events[0];
        compare(event.name, "SkarnUpstreamSocketError");
        compare(event.properties["SkarnStreamUrl"], "https://relay.example");
        compare(event.properties["SkarnUpstreamSocketErrorValue"], 7);
        verify("SkarnStreamId" in event.properties && "SkarnName" in event.properties);
        verify(JSON.stringify(event.properties).indexOf("secret") < 0);
        verify(JSON.stringify(event.properties).indexOf("key@") < 0);
    }

    function test_stored_camera_names_that_match_nothing() {
        const rows = [
            { tag: "unknown", stored: "no-such-camera" },
            { tag: "10,000 characters", stored: "x".repeat(10000) },
            { tag: "a screen", stored: "#1 - second" }
        ];
        for (const row of rows) {
            settings.lastSelectedVideoDevice.value = row.stored;
            const video = createVideo();
            compare(video.selectedFaceVideoCameraCaptureDevice, video.cameraDeviceProxyModel.getFirstAvailable(), row.tag);
            video.destroy();
            app.video = null;
        }
    }

    function test_the_shown_camera_vanishes() {
        settings.lastSelectedVideoDevice.value = "inject-camera";
        const video = createVideo();
        compare(video.selectedFaceVideoCameraCaptureDevice, deviceNamed("inject-camera"));
        AppFixtures.setVideoDevices([brokenCamera, secondScreen]);
        compare(video.selectedFaceVideoCameraCaptureDevice, deviceNamed("broken-camera"), "the next camera");
        AppFixtures.setVideoDevices([secondScreen]);
        compare(video.selectedFaceVideoCameraCaptureDevice, null);
        verify(!video.hasVideoInputDevices);
    }

    // Something that animates, as the client's views do: frames keep coming.
    Rectangle {
        height: 20
        width: 20

        RotationAnimation on rotation {
            id: spinner

            duration: 1000
            from: 0
            loops: Animation.Infinite
            running: false
            to: 360
        }
    }
    SignalSpy {
        id: upstreamSpy

        signalName: "videoUpstreamEnabledChanged"
        target: App.streamManager
    }
    SignalSpy {
        id: resolutionSpy

        signalName: "preferredResolutionChanged"
    }
    SignalSpy {
        id: notificationSpy

        signalName: "notificationReceived"
        target: App.notificationManager
    }

    Component {
        id: videoComponent

        Video {}
    }

    DynSettingsApp {
        id: settings
    }

    AppStub {
        id: app

        property QtObject analytics: QtObject {
            property var events: []

            function trackAppEvent(name, properties) {
                events = events.concat([{ name: name, properties: properties }]);
            }
        }
        readonly property var audio: null
        property var currentRoom: room
        property QtObject dialogScreenShareSensitiveInformation: QtObject {
            id: dialog

            property int opened: 0

            function open() {
                opened += 1;
            }
        }
        readonly property var helpers: null
        property int miniWindowActivations: 0
        property bool regionSelectionWindowOpen: false
        property var screen: null
        readonly property var selfUser: App.userModel.self
        readonly property alias settings: settings
        readonly property QtObject settingsDev: QtObject {
            readonly property QtObject developerVideoDevices: QtObject {
                property bool value: false
            }
        }
        property bool showMiniWindow: false
        property QtObject userProxyModelStageVideo: QtObject {
            property int size: 2
        }
        property QtObject userProxyModelWithSpectators: QtObject {
            property int size: 2
        }
        property QtObject vipUserProxyModel: QtObject {
            property int size: 0
        }
        property var video: null

        function activateMiniWindowMode() {
            miniWindowActivations += 1;
        }

        uiFeatureAccessManager: UIFeatureAccessManager {}

        QtObject {
            id: room

            property bool allowSpectators: false
            property bool allowWebviewer: false
            property bool disableMiniWindow: false
            property bool hideCameraOffOption: false
            property string name: "Team room"
            property bool sixteenByNineVideos: false
            property bool useMediaServerVideo: true
        }
    }
}
