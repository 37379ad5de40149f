import QtQuick
import QtTest
import Corvane
import Corvane.Components
import Corvane.Components.Snackbar
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The condition-driven messages in their column, in the product's main window
// over the test App's managers, with the return, debounce and time-out
// intervals shortened.
TestCase {
    id: testCase

    property var app: null
    property var column: null
    readonly property var manager: App.audioDeviceManager

    name: "SnackbarMessages"
    when: windowShown

    function user(id, changes) {
        const entry = { id: id, name: id, subroomId: "s1", audio: true };
        for (const key in changes || {})
            entry[key] = changes[key];
        return entry;
    }
    function message(name) {
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].objectName === name)
                return column.children[i];
        }
        return null;
    }
    // The same message in the main window's own column: the one over the
    // application-state views, or the stage's once the stage is made.
    function windowMessage(name) {
        const stage = App.appState.viewState === AppState.Stage;
        const holder = findChild(app.contentItem, stage ? "StageControls snackbars" : "AppStateViews snackbar area");
        const own = stage ? holder : (holder ? holder.item : null);
        for (let i = 0; own && i < own.children.length; ++i) {
            if (own.children[i].objectName === name)
                return own.children[i];
        }
        return null;
    }
    function windowShown(name) {
        const loader = windowMessage(name);
        return !!loader && loader.active && !!loader.item && loader.item.shouldShow && loader.visible;
    }
    function shown(name) {
        const loader = message(name);
        return !!loader && loader.active && !!loader.item && loader.item.shouldShow;
    }
    function makeColumn() {
        if (column)
            column.destroy();
        column = columnComponent.createObject(app.contentItem);
        verify(column);
        return column;
    }

    function init() {
        App.clientService.connected = true;
        App.clientService.coffeeBreak = false;
        manager.microphoneAccessDenied = false;
        manager.inputOpen = false;
        manager.inputState = AudioDeviceManager.Closed;
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], [{ id: "spk", name: "Loudspeakers" }]);
        AppFixtures.setCurrentRoom({ id: "r1", name: "Blue room", raiseHands: true });
        AppFixtures.setSubrooms([{ id: "g1", name: "Group one" }]);
        App.subroomModel.setCurrentSubroomId(App.subroomModel.lobbyId);
        AppFixtures.setUsers([user("me", { self: true })]);
        App.appState.viewState = AppState.Home;
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        app.settings.acceptedOutdatedGPUDriver.value = true;
    }
    function cleanup() {
        if (column)
            column.destroy();
        column = null;
        wait(0);
        manager.microphoneAccessDenied = false;
        manager.inputOpen = false;
        manager.inputState = AudioDeviceManager.Closed;
        App.clientService.coffeeBreak = false;
        App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Minimum;
        App.transcriptionManager.active = false;
        App.transcriptionManager.serviceAvailable = false;
        App.meetingManager.canCreateMeeting = false;
        App.streamManager.audioUpstreamHandler.hasConnectionError = false;
        App.platformManager.hasStaleData = false;
        App.platformManager.refCounter = 0;
        App.platformManager.initialFetchCompleted = false;
        TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessNotDetermined);
        AppFixtures.injectCameraFrame(0, 0);
        AppFixtures.setVideoDevices([]);
        AppFixtures.setGpuDriversInstalled(true);
        app.settings.acceptedOutdatedGPUDriver.value = false;
        App.appState.viewState = AppState.Home;
        AppFixtures.setUsers([]);
        app.destroy();
        wait(0);
        app = null;
        App.clientService.connected = false;
    }

    Component {
        id: columnComponent

        SnackbarMessages {
            width: 500
            z: 100
        }
    }

    // Closed once, the access card returns within the return interval while
    // access stays denied; closed twice, only when the microphone has opened
    // and is denied again.
    function test_microphone_access_denied_returns_after_the_first_close_only() {
        App.appState.viewState = AppState.Stage;
        makeColumn();
        const denied = message("SnackbarMicrophoneAccessDenied");
        denied.returnInterval = 400;
        manager.microphoneAccessDenied = true;
        tryVerify(() => shown("SnackbarMicrophoneAccessDenied"), 2000, "at once");
        const card = denied.item;
        compare(card.type, NotificationType.Error);
        compare(card.title.text, "Allow Corvane to access your microphone");
        compare(card.description.text, "Please grant access to your microphone in your system settings.");
        compare(card.interactive, false, "no settings pane on Linux");
        compare(denied.__activationCount, 1);
        tryCompare(card, "opacity", 1);
        mouseClick(card.closeButton);
        compare(denied.__postponed, true);
        compare(denied.__postponeCount, 1);
        compare(denied.load, false);
        compare(card.shouldShow, false, "fading out");
        tryVerify(() => shown("SnackbarMicrophoneAccessDenied"), 3000, "back within the return interval");
        verify(denied.__activationCount <= 2, "back as the same card, or made again after its fade");
        tryCompare(denied.item, "opacity", 1);
        mouseClick(denied.item.closeButton);
        compare(denied.__postponeCount, 2);
        tryVerify(() => !denied.active, 2000);
        wait(1000);
        compare(denied.active, false, "the second close holds");
        manager.inputState = AudioDeviceManager.Open;
        compare(denied.__postponed, false, "lifted when the microphone opens");
        tryVerify(() => shown("SnackbarMicrophoneAccessDenied"), 2000, "still denied: shown again");
    }

    // A denial that flickers off for less than the debounce keeps the access
    // card (the same card) and keeps the capture-error card away.
    function test_a_flickering_denial_keeps_the_access_card() {
        App.appState.viewState = AppState.QuickSetup;
        makeColumn();
        const denied = message("SnackbarMicrophoneAccessDenied");
        const capture = message("SnackbarMicrophoneCaptureError");
        compare(denied.debounceInterval, 500);
        let captureShown = 0;
        capture.activeChanged.connect(() => {
            if (capture.active)
                ++captureShown;
        });
        manager.microphoneAccessDenied = true;
        manager.inputOpen = true;
        manager.inputState = AudioDeviceManager.Error;
        tryVerify(() => shown("SnackbarMicrophoneAccessDenied"), 2000);
        const card = denied.item;
        for (let i = 0; i < 20; ++i) {
            manager.microphoneAccessDenied = false;
            wait(5);
            manager.microphoneAccessDenied = true;
            wait(5);
        }
        manager.microphoneAccessDenied = false;
        wait(150);
        manager.microphoneAccessDenied = true;
        wait(700);
        compare(denied.item, card, "never made again");
        compare(denied.__activationCount, 1);
        compare(captureShown, 0, "the capture error stayed away");
        manager.microphoneAccessDenied = false;
        tryVerify(() => capture.active, 3000, "once the denial has ended for good, the capture error shows");
        tryVerify(() => !denied.active, 3000);
    }

    function test_the_meeting_link_error_its_retry_and_its_reset() {
        App.meetingManager.canCreateMeeting = true;
        makeColumn();
        const error = message("SnackbarMeetingCreateError");
        App.meetingManager.createMeetingUrlReceived("");
        tryVerify(() => shown("SnackbarMeetingCreateError"), 2000);
        const card = error.item;
        compare(card.title.text, "Something went wrong while creating your meeting");
        compare(card.description.text, "Click here to try again.");
        tryCompare(card, "opacity", 1);
        const requests = createTemporaryObject(spyComponent, testCase, { target: App.meetingManager, signalName: "requestCreateMeetingUrl" });
        mouseClick(card.baseControl);
        compare(requests.count, 1, "retried");
        compare(error._hasMeetingManagerError, false);
        compare(card.shouldShow, false, "fades out at once");
        App.meetingManager.createMeetingUrlReceived("");
        tryVerify(() => shown("SnackbarMeetingCreateError"), 2000);
        App.appState.viewState = AppState.QuickSetup;
        tryVerify(() => !error.active, 2000);
        App.appState.viewState = AppState.Home;
        wait(100);
        compare(error.active, false, "leaving the home view forgot the error");
        App.meetingManager.createMeetingUrlReceived("https://meet.example/1");
        compare(error._hasMeetingManagerError, false);
    }

    function test_raised_hands_data() {
        return [{ tag: "moderator", promote: true, shown: true }, { tag: "participant", promote: false, shown: false }];
    }
    function test_raised_hands(data) {
        AppFixtures.setUsers([user("me", { self: true, promote: data.promote }), user("anna"), user("ben")]);
        AppFixtures.updateUsers([user("anna", { handRaised: true })]);
        App.appState.viewState = AppState.Stage;
        makeColumn();
        const hands = message("SnackbarHandRaised");
        if (!data.shown) {
            wait(300);
            compare(hands.active, false, "never for a user who may not promote");
            return;
        }
        tryVerify(() => shown("SnackbarHandRaised"), 2000, "hands raised before the stage");
        compare(hands.item.title.text, "A participant has raised their hand");
        AppFixtures.updateUsers([user("ben", { handRaised: true })]);
        AppFixtures.updateUsers([user("anna", { handRaised: false })]);
        wait(100);
        verify(hands.load, "one hand still up");
        AppFixtures.updateUsers([user("ben", { handRaised: false })]);
        tryVerify(() => !hands.load, 2000, "hidden with the last hand");
    }

    function test_two_waiting_users_and_a_click_on_the_card() {
        AppFixtures.setUsers([user("me", { self: true, promote: true, admin: true }),
                              user("wera", { inWaitingRoom: true }), user("wim", { inWaitingRoom: true })]);
        App.appState.viewState = AppState.Stage;
        makeColumn();
        const waiting = message("SnackbarWaitingUserJoin");
        compare(waiting.timeout, 20000);
        tryVerify(() => shown("SnackbarWaitingUserJoin"), 3000, "count " + waiting.count);
        compare(waiting.item.title.text, "2 participants are waiting to join.");
        tryCompare(waiting.item, "opacity", 1);
        mouseClick(waiting.item.baseControl);
        compare(app.contentPanelManager.contentType, ContentPanelManager.WaitingRoomControl);
        compare(waiting.wasShown, true);
        tryVerify(() => !waiting.active, 2000);
    }

    function test_the_graphics_driver_notice_data() {
        return [{ tag: "understood", button: "Understood" }, { tag: "remind me later", button: "Remind me later" }];
    }
    function test_the_graphics_driver_notice(data) {
        app.settings.acceptedOutdatedGPUDriver.value = false;
        AppFixtures.setGpuDriversInstalled(false);
        makeColumn();
        const notice = message("SnackbarGPUDriverMissing");
        tryVerify(() => shown("SnackbarGPUDriverMissing"), 2000);
        compare(notice.item.title.text, "Graphics Driver Notice");
        compare(notice.__activationCount, 0, "not counted");
        tryCompare(notice.item, "opacity", 1);
        const buttons = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                if (node.children[i].text === data.button)
                    buttons.push(node.children[i]);
                walk(node.children[i]);
            }
        };
        walk(notice.item);
        verify(buttons.length > 0);
        mouseClick(buttons[0]);
        tryVerify(() => !notice.active, 2000);
        compare(app.settings.acceptedOutdatedGPUDriver.value, data.tag === "understood");
        compare(notice.__postponeCount, 0, "a postponement without counting");
        // A new column (the stage entered or left) asks again unless understood.
        makeColumn();
        wait(100);
        compare(message("SnackbarGPUDriverMissing").active, data.tag !== "understood");
    }

    function test_a_break_card_ends_the_break() {
        App.appState.viewState = AppState.Stage;
        makeColumn();
        const pause = message("SnackbarCoffeeBreak");
        App.clientService.coffeeBreak = true;
        tryVerify(() => shown("SnackbarCoffeeBreak"), 2000);
        compare(pause.item.type, NotificationType.Warning);
        compare(pause.item.title.text, "You are currently on a break");
        compare(pause.__activationCount, 1);
        tryCompare(pause.item, "opacity", 1);
        mouseClick(pause.item.baseControl);
        compare(App.clientService.coffeeBreak, false);
        tryVerify(() => !pause.active, 2000);
    }

    function test_the_queue_stands_above_the_messages() {
        makeColumn();
        compare(column.children[0], column.notificationManager);
        const names = [];
        for (let i = 1; i < column.children.length; ++i)
            names.push(column.children[i].objectName);
        compare(names, ["SnackbarAudioReconnect", "SnackbarStalePlatformData", "SnackbarMeetingCreateError",
                        "SnackbarMicrophoneAccessDenied", "SnackbarMicrophoneCaptureError", "SnackbarSpeakerOutputError",
                        "SnackbarNoSpeakerFoundError", "SnackbarFacecamCaptureError", "SnackbarSecondCamCaptureError",
                        "SnackbarScreenShareError", "SnackbarCameraAccessDenied", "SnackbarSpectatorJoin",
                        "SnackbarWaitingUserJoin", "SnackbarSelfUserSpectatorDowngrade", "SnackbarLinkedAudioDevicePluggedIn",
                        "SnackbarCoffeeBreak", "SnackbarHandRaised", "SnackbarTranscription", "SnackbarGPUDriverMissing"]);
    }

    // The speaker messages: each card comes with its condition, goes with a
    // close (postponed until its condition lifts), and sends one analytics
    // event per showing, named after the card, with the counts after their
    // increment.
    function test_speaker_messages_data() {
        return [{
                "tag": "speaker error",
                "name": "SnackbarSpeakerOutputError",
                "title": "There is a problem with turning on your speaker",
                "count": "CountSpeakerOutputError",
                "postponed": "CountSpeakerOutputErrorPostponed",
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    manager.outputOpen = true;
                    manager.outputState = AudioDeviceManager.Error;
                },
                "lift": () => manager.outputDeviceChanged(null)
            }, {
                "tag": "no speaker",
                "name": "SnackbarNoSpeakerFoundError",
                "title": "There are no speakers connected",
                "count": "CountNoSpeakerFound",
                "postponed": "CountNoSpeakerFoundPostponed",
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], []);
                },
                "lift": () => {
                    AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }],
                                                [{ id: "spk", name: "Loudspeakers" }]);
                    AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], []);
                }
            }];
    }
    function test_speaker_messages(data) {
        const collector = createTemporaryObject(collectorComponent, testCase);
        app.analytics.apiEndpoint = collector.url;
        app.analytics.domain = "corvane.test";
        const events = () => collector.posts().map(p => p.body).filter(b => b && b.name === data.name);
        makeColumn();
        const loader = message(data.name);
        verify(loader);
        wait(100);
        compare(loader.active, false, "no card before its condition");
        data.raise();
        tryVerify(() => shown(data.name), 2000);
        compare(loader.item.title.text, data.title);
        compare(loader.__activationCount, 1);
        tryVerify(() => events().length === 1, 10000, "one event for the first showing");
        compare(events()[0].props[data.count], 1, "counted before the event went");
        compare(events()[0].props[data.postponed], 0);
        tryCompare(loader.item, "opacity", 1);
        mouseClick(loader.item.closeButton);
        compare(loader.__postponed, true);
        compare(loader.__postponeCount, 1);
        tryVerify(() => !loader.load, 2000, "closed");
        wait(300);
        compare(loader.load, false, "postponed while the condition lasts");
        data.lift();
        tryVerify(() => shown(data.name), 3000, "back");
        tryVerify(() => events().length === 2, 10000, "one event for the second showing");
        compare(events()[1].props[data.count], 2);
        compare(events()[1].props[data.postponed], 1);
        // Clean up the conditions for the next rows.
        manager.outputOpen = false;
        manager.outputState = AudioDeviceManager.Closed;
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], [{ id: "spk", name: "Loudspeakers" }]);
    }

    // The messages whose conditions the core and the window's controllers
    // raise: each card comes with its condition, carries its scheme, texts,
    // close button and click as on Linux, goes by its own action or when the
    // condition ends, and sends its analytics event (with its count after the
    // increment) where it has one.
    function test_conditions_data() {
        const camera = { type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Inject camera", uniqueName: "inject-camera" };
        const broken = { type: VideoDeviceInfo.BrokenDummy, name: "Broken camera", uniqueName: "broken-camera" };
        const authorize = access => TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", access);
        const cameras = () => {
            AppFixtures.setVideoDevices([camera, broken]);
            AppFixtures.injectCameraFrame(0, 0);
            authorize(SystemUtilities.DeviceAccessAuthorized);
        };
        return [{
                "tag": "audio reconnect",
                "name": "SnackbarAudioReconnect",
                "type": NotificationType.Info,
                "title": "Connecting audio ...",
                "description": "",
                "busy": true,
                "count": "CountAudioReconnect",
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    App.streamManager.audioUpstreamHandler.hasConnectionError = true;
                },
                "end": () => App.streamManager.audioUpstreamHandler.hasConnectionError = false
            }, {
                "tag": "stale platform data",
                "name": "SnackbarStalePlatformData",
                "type": NotificationType.Info,
                "title": "The information on this page might be out of date due to network issues.",
                "description": "Click here to perform a network check.",
                "busy": true,
                "interactive": true,
                "count": "CountStalePlatformData",
                "raise": () => {
                    App.appState.viewState = AppState.Home;
                    App.platformManager.initialFetchCompleted = true;
                    App.platformManager.hasStaleData = true;
                    App.platformManager.refCounter = 1;
                },
                "act": card => {
                    App.appState.clearCalls();
                    mouseClick(card.baseControl);
                    compare(App.appState.callsOf("gotoNetworkCheck").length, 1, "the click starts the network check");
                    App.appState.viewState = AppState.Stage;
                }
            }, {
                "tag": "camera access denied",
                "name": "SnackbarCameraAccessDenied",
                "type": NotificationType.Error,
                "title": "Corvane is not allowed to access your camera",
                "description": "Make sure your user account may use the camera device.",
                "close": true,
                "count": "CountCameraAccessDenied",
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    authorize(SystemUtilities.DeviceAccessDenied);
                },
                "act": card => {
                    App.systemUtilities.clearCalls();
                    mouseClick(card.baseControl);
                    compare(App.systemUtilities.callsOf("requestCameraAccess").length, 0, "no pane to open on Linux");
                    mouseClick(card.closeButton);
                    compare(app.video.cameraAccessChecker.ignoredByUser, true, "kept away while the window lives");
                }
            }, {
                "tag": "second camera not responding",
                "name": "SnackbarSecondCamCaptureError",
                "type": NotificationType.Error,
                "title": "There is a problem with turning on your second camera",
                "description": "Make sure that it is not used by any other application.",
                "count": "CountSecondCamCaptureError",
                "raise": () => {
                    cameras();
                    App.appState.viewState = AppState.Stage;
                    app.video.screenCapture.timeoutInterval = 200;
                    verify(app.video.toggleMediaDeviceInput(App.videoDeviceManager.getDeviceById("inject-camera")));
                    verify(app.video.enableSecondCamInput);
                },
                "end": () => app.video.stopAndResetMediaInput()
            }, {
                "tag": "screen share refused",
                "name": "SnackbarScreenShareError",
                "type": NotificationType.Error,
                "title": "There is a problem with sharing your screen",
                "description": "Please grant access to your screen in your system settings.",
                "close": true,
                "count": "CountScreenShareError",
                // Raised by the capture's signal, before the stage (and its column) is made.
                "window": false,
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    app.video.screenCapture.error(CaptureDeviceBase.Permission);
                },
                "act": card => mouseClick(card.closeButton)
            }, {
                "tag": "screen share failed",
                "name": "SnackbarScreenShareError",
                "type": NotificationType.Error,
                "title": "There is a problem with sharing your screen",
                "description": "",
                "close": true,
                "count": "CountScreenShareError",
                // Raised by the capture's signal, before the stage (and its column) is made.
                "window": false,
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    app.video.screenCapture.error(CaptureDeviceBase.CapturingFailed);
                },
                "act": card => mouseClick(card.closeButton)
            }, {
                "tag": "demoted to spectator",
                "name": "SnackbarSelfUserSpectatorDowngrade",
                "type": NotificationType.Info,
                "title": "You have been demoted to spectator",
                "description": "This room is full and does not allow for any more interactive participants.",
                "close": true,
                "count": "",
                "raise": () => {
                    App.appState.viewState = AppState.Stage;
                    App.userModel.selfUserDowngraded();
                },
                "act": (card, loader) => {
                    mouseClick(card.closeButton);
                    compare(loader.wasShown, true);
                },
                "never again": () => App.userModel.selfUserDowngraded()
            }];
    }
    function test_conditions(data) {
        AppFixtures.setUsers([user("me", { self: true, video: true, screen: true })]);
        const collector = createTemporaryObject(collectorComponent, testCase);
        app.analytics.apiEndpoint = collector.url;
        app.analytics.domain = "corvane.test";
        const events = () => collector.posts().map(p => p.body).filter(b => b && b.name === data.name);
        makeColumn();
        const loader = message(data.name);
        verify(loader);
        wait(100);
        compare(loader.active, false, "no card before its condition");
        data.raise();
        tryVerify(() => shown(data.name), 5000, "shown with its condition");
        const card = loader.item;
        tryCompare(card, "opacity", 1);
        compare(card.type, data.type);
        compare(card.title.text, data.title);
        compare(card.description.text, data.description);
        compare(card.busyIndicator.visible, !!data.busy, "busy indicator");
        compare(card.closeButton.visible, !!data.close, "close button");
        compare(card.interactive, !!data.interactive, "clickable");
        if (data.count) {
            // Each column that shows the card sends its event: this one and,
            // where its condition lasts, the main window's own.
            const columns = data.window === false ? 1 : 2;
            if (columns === 2)
                tryVerify(() => windowShown(data.name), 10000, "shown by the main window's column as well");
            tryVerify(() => events().length === columns, 30000, "one event for each column's showing");
            compare(events().map(event => event.props[data.count]), columns === 2 ? [1, 1] : [1],
                    "counted before the events went");
        }
        if (data.act)
            data.act(card, loader);
        if (data.end)
            data.end();
        tryVerify(() => !loader.active, 3000, "gone with its action or its condition");
        if (data["never again"]) {
            data["never again"]();
            wait(300);
            compare(loader.active, false, "shown once while the column lives");
        }
    }

    // The cards that count their showings (and their postponements): each
    // event carries the counts after the increment. The card is closed and
    // comes back by its message's own rule; its second event counts two
    // showings and one postponement. (The main window's own column shows the
    // same card once and sends its own first event.)
    function test_analytics_counts_data() {
        const camera = { type: VideoDeviceInfo.FrameInjectCaptureDevice, name: "Inject camera", uniqueName: "inject-camera" };
        return [{
                "tag": "microphone access denied",
                "name": "SnackbarMicrophoneAccessDenied",
                "count": "CountMicAccessDenied",
                "postponed": "CountMicAccessDeniedPostponed",
                "title": "Allow Corvane to access your microphone",
                "description": "Please grant access to your microphone in your system settings.",
                "raise": loader => {
                    App.appState.viewState = AppState.QuickSetup;
                    loader.returnInterval = 1000;
                    manager.microphoneAccessDenied = true;
                },
                // (The return interval brings it back.)
                "back": () => {}
            }, {
                "tag": "microphone capture error",
                "name": "SnackbarMicrophoneCaptureError",
                "count": "CountMicCaptureError",
                "postponed": "CountMicCaptureErrorPostponed",
                "title": "There is a problem with turning on your microphone",
                "description": "Please select a different microphone in the microphone settings.",
                "raise": () => {
                    AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }, { id: "mic2", name: "Headset Microphone" }],
                                                [{ id: "spk", name: "Loudspeakers" }]);
                    App.appState.viewState = AppState.QuickSetup;
                    manager.inputOpen = true;
                    manager.inputState = AudioDeviceManager.Error;
                },
                // Another microphone chosen lifts the postponement; it fails as well.
                "back": () => {
                    const devices = manager.inputDeviceModel;
                    manager.inputDevice = devices.get(0) === manager.inputDevice ? devices.get(1) : devices.get(0);
                }
            }, {
                "tag": "camera not responding",
                "name": "SnackbarFacecamCaptureError",
                "count": "CountFaceCamCaptureError",
                "postponed": "CountFaceCamCaptureErrorPostponed",
                "title": "The camera isn't responding",
                "description": "Make sure that it is not used by any other application.",
                "raise": loader => {
                    AppFixtures.setVideoDevices([camera]);
                    AppFixtures.injectCameraFrame(0, 0);
                    TestHelper.setDynamicProperty(App.systemUtilities, "cameraAccess", SystemUtilities.DeviceAccessAuthorized);
                    loader.returnInterval = 1000;
                    app.video.upstreamFaceVideoCapture.timeoutInterval = 200;
                    app.video.setFaceCameraDevice(App.videoDeviceManager.getDeviceById("inject-camera"));
                    // (Upstream video is off while the bandwidth is at its minimum.)
                    App.bandwidthManager.bandwidthSavingMode = BandwidthManager.Normal;
                    App.appState.viewState = AppState.Stage;
                },
                "back": () => {}
            }, {
                "tag": "meeting link error",
                "name": "SnackbarMeetingCreateError",
                "count": "CountMeetingCreateError",
                "postponed": "",
                "title": "Something went wrong while creating your meeting",
                "description": "Click here to try again.",
                "interactive": true,
                "raise": () => {
                    App.meetingManager.canCreateMeeting = true;
                    App.appState.viewState = AppState.Home;
                    App.meetingManager.createMeetingUrlReceived("");
                },
                // The next link that could not be made.
                "back": () => App.meetingManager.createMeetingUrlReceived("")
            }];
    }
    function test_analytics_counts(data) {
        AppFixtures.setUsers([user("me", { self: true, video: true })]);
        const collector = createTemporaryObject(collectorComponent, testCase);
        app.analytics.apiEndpoint = collector.url;
        app.analytics.domain = "corvane.test";
        const counts = () => collector.posts().map(p => p.body).filter(b => b && b.name === data.name).map(
                             b => data.postponed ? [b.props[data.count], b.props[data.postponed]] : [b.props[data.count]]);
        const sorted = list => list.map(entry => JSON.stringify(entry)).sort();
        const first = data.postponed ? [1, 0] : [1];
        makeColumn();
        const loader = message(data.name);
        data.raise(loader);
        tryVerify(() => shown(data.name), 10000, "shown with its condition");
        const card = loader.item;
        tryCompare(card, "opacity", 1);
        compare(card.type, NotificationType.Error);
        compare(card.title.text, data.title);
        compare(card.description.text, data.description);
        compare(card.closeButton.visible, true, "close button");
        compare(card.interactive, !!data.interactive, "clickable");
        tryVerify(() => windowShown(data.name), 10000, "shown by the main window's column as well");
        tryVerify(() => counts().length === 2, 30000, "one event for each column's showing");
        compare(sorted(counts()), sorted([first, first]));

        mouseClick(card.closeButton);
        compare(loader.__postponeCount, data.postponed ? 1 : 0);
        tryVerify(() => !loader.active, 3000, "gone with its close button");
        wait(100);
        data.back(loader);
        tryVerify(() => shown(data.name), 5000, "back");
        compare(loader.__activationCount, 2);
        tryVerify(() => counts().length === 3, 30000, "an event for the second showing");
        compare(counts()[2], data.postponed ? [2, 1] : [2], "two showings, one postponement");
        verify(windowShown(data.name), "the main window's card stayed");
        wait(300);
        compare(counts().length, 3);
    }

    // Transcription starting in the room: the card's two buttons side by side,
    // or one above the other in a narrow column, and no close button; with
    // the transcription panel open, only the close button.
    function test_transcription_data() {
        return [
            { tag: "two columns", width: 500, columns: 2 },
            { tag: "one column", width: 380, columns: 1 },
            { tag: "panel open", width: 500, panel: true }
        ];
    }
    function test_transcription(data) {
        AppFixtures.setUsers([user("me", { self: true, promote: true }), user("ben")]);
        App.transcriptionManager.roomSpokenLanguage = "de-DE";
        App.transcriptionManager.userSpokenLanguageOverrideAllowed = false;
        App.appState.viewState = AppState.Stage;
        makeColumn();
        column.width = data.width;
        const transcription = message("SnackbarTranscription");
        App.transcriptionManager.active = true;
        App.transcriptionManager.serviceAvailable = true;
        tryVerify(() => shown("SnackbarTranscription"), 5000, "shown once the service is available");
        const card = transcription.item;
        tryCompare(card, "opacity", 1);
        compare(card.type, NotificationType.Discreet);
        compare(card.title.text, "Transcription is now enabled");
        compare(card.description.text, "Please speak in <b>German</b> for accurate results");
        compare(card.interactive, false);
        const buttons = findChild(card, "SnackbarTranscription buttons");
        const notNow = findChild(card, "SnackbarTranscription not now");
        const show = findChild(card, "SnackbarTranscription show");
        verify(buttons && notNow && show);
        if (data.panel) {
            app.contentPanelManager.showContentType(ContentPanelManager.Transcription);
            compare(transcription.panelOpen, true);
            compare(card.closeButton.visible, true, "only the close button");
            compare(buttons.visible, false);
            mouseClick(card.closeButton);
            compare(transcription.wasShown, true);
            tryVerify(() => !transcription.active, 3000);
            compare(app.contentPanelManager.contentType, ContentPanelManager.Transcription, "the panel stays");
            return;
        }
        compare(card.closeButton.visible, false);
        verify(buttons.visible);
        compare(buttons.columns, data.columns);
        compare(card.width < 400, data.columns === 1);
        compare(notNow.text, "Not now");
        compare(show.text, "Show transcription");
        compare(notNow.width, show.width);
        if (data.columns === 2) {
            compare(show.y, notNow.y, "side by side");
            verify(notNow.x + notNow.width <= show.x);
            compare(notNow.width, (buttons.width - buttons.columnSpacing) / 2);
        } else {
            verify(show.y >= notNow.y + notNow.height, "one above the other");
            compare(show.x, notNow.x);
            compare(notNow.width, buttons.width);
        }
        mouseClick(show);
        compare(app.contentPanelManager.contentType, ContentPanelManager.Transcription, "the panel opens");
        compare(transcription.wasShown, true);
        tryVerify(() => !transcription.active, 3000);
    }

    // The plugged-in headset prompt belongs to systems whose sound server does
    // not move the streams itself: on Linux a device on offer never shows it.
    function test_a_plugged_in_headset_is_never_offered_on_linux() {
        App.appState.viewState = AppState.QuickSetup;
        makeColumn();
        const prompt = message("SnackbarLinkedAudioDevicePluggedIn");
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }],
                                    [{ id: "spk", name: "Loudspeakers" }, { id: "hs", name: "Headset", isLikelyHeadset: true }]);
        const headset = manager.outputDeviceModel.get(1);
        verify(headset && headset !== manager.outputDevice);
        app.audio.linkedAudioDeviceProxyModel.outputDeviceAdded(headset);
        compare(prompt.outputDevice, headset, "on offer");
        wait(300);
        compare(prompt.active, false);
    }

    // Spectators on the stage: the card, its sound a moment later, its end by
    // time-out while they stay; none during a break; again after all had left.
    function test_spectators() {
        AppFixtures.setCurrentRoom({ id: "r1", name: "Blue room", raiseHands: true, allowSpectators: true });
        AppFixtures.setUsers([user("me", { self: true }), user("sam", { audio: false })]);
        App.appState.viewState = AppState.Stage;
        App.clientService.coffeeBreak = true;
        makeColumn();
        const spectators = message("SnackbarSpectatorJoin");
        spectators.timeout = 600;
        verify(app.spectatorUtilities.spectatorCountWithoutSelf > 0);
        wait(300);
        compare(spectators.active, false, "not during a break");
        App.clientService.coffeeBreak = false;
        tryVerify(() => shown("SnackbarSpectatorJoin"), 2000);
        const card = spectators.item;
        compare(card.type, NotificationType.Discreet);
        compare(card.title.text, "Spectators are present in this room.");
        compare(card.interactive, true);
        const sound = findChild(card, "SnackbarSpectatorJoin sound");
        const plays = createTemporaryObject(spyComponent, testCase, { target: sound, signalName: "played" });
        compare(plays.count, 0, "the sound waits for the output");
        tryCompare(plays, "count", 1, 2000);
        tryVerify(() => !spectators.active, 3000, "gone after its time-out");
        compare(spectators.wasShown, true, "away while spectators stay");
        AppFixtures.setUsers([user("me", { self: true })]);
        tryCompare(spectators, "wasShown", false);
        AppFixtures.setUsers([user("me", { self: true }), user("sam", { audio: false })]);
        tryVerify(() => shown("SnackbarSpectatorJoin"), 2000, "again for the next arrival");
        mouseClick(spectators.item.baseControl);
        tryVerify(() => !spectators.active, 3000, "a click puts it away");
    }

    Component {
        id: collectorComponent

        TestCollector {}
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }
}
