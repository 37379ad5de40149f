import QtQuick
import QtTest
import CorvaneTest
import ruzazu

// The audio controller of the main window against the device-manager and
// stream-manager stand-ins of the test App, with short intervals.
TestCase {
    id: testCase

    property var audio: null
    property var played: []
    property var window: null

    readonly property var handler: App.streamManager.audioUpstreamHandler
    readonly property var manager: App.audioDeviceManager

    name: "Audio"
    when: windowShown

    function users(count, changes) {
        const list = [Object.assign({ id: "me", name: "me", self: true, subroomId: "s1", audio: true,
                                      handState: UserHandState.Lowered }, changes || {})];
        for (let i = 1; i < count; ++i)
            list.push({ id: "u" + i, name: "user " + i, subroomId: "s1", audio: true, handState: UserHandState.Lowered });
        return list;
    }

    function init() {
        App.clientService.connected = true;
        App.clientService.coffeeBreak = false;
        App.appState.state = AppState.StateInRoom;
        App.appState.viewState = AppState.Stage;
        App.streamManager.selfAudioDownstreamEnabled = false;
        App.proxyManager.preferProxyConnections = false;
        App.proxyManager.proxyUsed = false;
        handler.state = StreamState.NoStream;
        handler.hasConnectionError = false;
        AppFixtures.setGlobalKeyTapsAvailable(true);
        AppFixtures.setAudioDevices([{ id: "mic", name: "Microphone" }],
                                    [{ id: "spk", name: "Speakers" }, { id: "hs", name: "Headset", isLikelyHeadset: true }]);
        AppFixtures.setUsers(users(2));
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null);
        tryCompare(window, "mainWindowStartupComplete", true);
        audio = window.audio;
        audio.upstreamTailMs = 300;
        audio.stateObserver.downstreamErrorHandlerIntervalMs = 20;
        audio.stateObserver.upstreamConnectionTimeoutMs = 50;
        played = [];
        audio.soundPlayer = file => { played = played.concat([file.toString().replace(/.*\//, "")]); };
        window.settings.pushToTalk.value = false;
        // The microphone of the room registers 200 ms after the controller.
        tryVerify(() => manager.inputOpen, 5000, "the microphone opens in the room");
    }

    function cleanup() {
        window.settings.pushToTalk.value = false;
        window.settings.lastSelectedAudioInputDevice.value = "";
        window.settings.lastSelectedAudioInputDeviceName.value = "";
        window.settings.lastSelectedAudioOutputDevice.value = "";
        window.settings.lastSelectedAudioOutputDeviceName.value = "";
        window.destroy();
        window = null;
        audio = null;
        wait(0);
        App.appState.state = AppState.StateLaunch;
        App.appState.viewState = AppState.None;
        App.clientService.connected = false;
    }

    function spy(target, signalName) {
        const created = createTemporaryQmlObject("import QtTest; SignalSpy {}", testCase);
        created.target = target;
        created.signalName = signalName;
        return created;
    }

    function test_short_toggles_keep_the_upstream_and_the_tail_ends_it() {
        const changes = spy(handler, "enabledChanged");
        audio.inputEnabled = true;
        compare(handler.enabled, true);
        audio.inputEnabled = false;
        wait(50);
        audio.inputEnabled = true;
        compare(changes.count, 1, "the same upstream");
        audio.inputEnabled = false;
        compare(handler.enabled, true, "within the tail");
        tryCompare(handler, "enabled", false, 5000);
    }

    function test_a_subroom_change_with_the_microphone_off_ends_the_upstream() {
        audio.inputEnabled = true;
        audio.inputEnabled = false;
        compare(handler.enabled, true);
        AppFixtures.updateUsers(users(1, { subroomId: "s2" }));
        compare(handler.enabled, false);
    }

    function test_losing_the_audio_right_switches_the_microphone_off_for_good() {
        audio.inputEnabled = true;
        compare(manager.inputSendEnabled, true);
        AppFixtures.updateUsers(users(1, { audio: false, video: true }));
        compare(audio.inputEnabled, false);
        compare(handler.enabled, false, "at once");
        AppFixtures.updateUsers(users(1));
        compare(audio.inputEnabled, false, "regaining the right leaves it off");
    }

    function test_login_states_and_lost_devices_switch_the_microphone_off() {
        const steps = [
            () => App.appState.state = AppState.StateLogin,
            () => App.appState.state = AppState.StatePostLogin,
            () => manager.currentInputDeviceLost()
        ];
        for (const step of steps) {
            App.appState.state = AppState.StateInRoom;
            audio.inputEnabled = true;
            step();
            compare(audio.inputEnabled, false, step.toString());
        }
        window.settings.autoActivateMic.value = true;
        App.appState.state = AppState.StateRoomEnter;
        compare(audio.inputEnabled, true, "switched on when entering a room");
        window.settings.autoActivateMic.value = false;
    }

    function test_alone_nobody_can_hear_the_upstream_data() {
        return [
            { tag: "alone", users: 1, selfDownstream: false, muted: true },
            { tag: "with somebody", users: 2, selfDownstream: false, muted: false },
            { tag: "alone, hearing oneself", users: 1, selfDownstream: true, muted: false },
        ];
    }

    function test_alone_nobody_can_hear_the_upstream(data) {
        AppFixtures.setUsers(users(data.users));
        App.streamManager.selfAudioDownstreamEnabled = data.selfDownstream;
        audio.inputEnabled = true;
        compare(App.streamManager.muteAudioUpstream, data.muted);
    }

    function test_push_to_talk_without_a_key_tap_is_disabled_and_with_one_gates_by_the_keys() {
        compare(audio.inputIsDisabled, false);
        AppFixtures.setGlobalKeyTapsAvailable(false);
        window.settings.pushToTalk.value = true;
        compare(audio.inputIsDisabled, true, "no tap: nothing the user cannot gate");
        tryCompare(audio, "pttListenerStatus", GlobalKeyListener.Failed, 5000);
        window.settings.pushToTalk.value = false;
        compare(audio.inputIsDisabled, false);

        AppFixtures.setGlobalKeyTapsAvailable(true);
        window.settings.pushToTalk.value = true;
        compare(audio.inputIsDisabled, false, "a listening tap");
        tryCompare(audio, "pttListenerStatus", GlobalKeyListener.Listening, 5000);
        handler.state = StreamState.Live;
        audio.inputEnabled = true;
        compare(manager.pushToTalkActive, false, "keys not held");
        compare(audio.inputIsPTT, true);
        AppFixtures.sendGlobalKey(Qt.Key_Control, true);
        tryCompare(manager, "pushToTalkActive", true);
        compare(audio.pttPressed, true);
        AppFixtures.sendGlobalKey(Qt.Key_Control, false);
        tryCompare(manager, "pushToTalkActive", false);

        window.settings.pushToTalkKeys.value = [];
        AppFixtures.sendGlobalKey(Qt.Key_Control, true);
        wait(20);
        compare(manager.pushToTalkActive, false, "no keys: never sends");
        AppFixtures.sendGlobalKey(Qt.Key_Control, false);
        window.settings.pushToTalkKeys.value = [Qt.Key_Control];
        window.settings.pushToTalk.value = false;
        compare(manager.pushToTalkActive, true, "without push-to-talk a live upstream sends");
    }

    function test_downstream_errors_data() {
        return [
            { tag: "1 of 10", errors: 1, connected: 10, seconds: 10 },
            { tag: "2 of 2", errors: 2, connected: 2, seconds: 3 },
            { tag: "3 of 0", errors: 3, connected: 0, seconds: 1 },
        ];
    }

    function test_downstream_errors(data) {
        AppFixtures.setUsers(users(11));
        const observer = audio.stateObserver;
        const recorder = createTemporaryQmlObject("import QtQuick; Connections { property int seconds: -1; "
                                                  + "function onHasUnhealtyConnectionChanged() { "
                                                  + "if (target.hasUnhealtyConnection) seconds = target.elapsedSeconds; } }",
                                                  testCase);
        recorder.target = observer;
        observer.connectedCount = data.connected;
        observer.audioErrorCount = data.errors;
        tryVerify(() => observer.hasUnhealtyConnection, 5000);
        compare(recorder.seconds, data.seconds);
        compare(played, ["audio_disconnected.wav"]);
        observer.audioErrorCount = 0;
        compare(observer.hasUnhealtyConnection, false, "cleared only when no downstream is broken");
        compare(observer.elapsedSeconds, 0);
        compare(played, ["audio_disconnected.wav", "audio_reconnected.wav"]);
    }

    function test_downstream_threshold_clamps_counts_data() {
        return [
            { tag: "1 of 10", args: [1, 10, 11], threshold: 9.3 },
            { tag: "negative errors", args: [-5, 10, 11], threshold: 10 },
            { tag: "more errors than users", args: [50, 0, 11], threshold: -67 },
            { tag: "more connected than users", args: [11, 100, 11], threshold: 3 },
            { tag: "negative connected", args: [1, -3, 11], threshold: 3 },
        ];
    }

    function test_downstream_threshold_clamps_counts(data) {
        fuzzyCompare(audio.stateObserver.downstreamErrorThreshold(...data.args), data.threshold, 1e-9);
    }

    function test_upstream_that_does_not_become_live_is_unhealthy() {
        audio.inputEnabled = true;
        tryVerify(() => audio.hasUnhealtyConnection, 5000);
        handler.state = StreamState.Live;
        compare(audio.hasUnhealtyConnection, false);
        compare(audio.upstreamConnected, true);
    }

    function test_a_chosen_headset_plays_the_selection_sound_once_it_is_open() {
        const headset = manager.outputDeviceModel.findDevice("hs", "Headset");
        audio.setOutputDevice(headset);
        compare(manager.outputDevice, headset);
        compare(played, [], "not before the device is open");
        manager.outputDeviceReady();
        manager.outputDeviceReady();
        compare(played, ["speaker_selected.wav"]);
        compare([window.settings.lastSelectedAudioOutputDevice.value, window.settings.lastSelectedAudioOutputDeviceName.value],
                ["hs", "Headset"]);

        // Restored from the stored preference: no sound.
        window.settings.lastSelectedAudioOutputDevice.value = "spk";
        window.settings.lastSelectedAudioOutputDeviceName.value = "Speakers";
        manager.audioDeviceListsUpdated();
        compare(manager.outputDevice.id, "spk");
        manager.outputDeviceReady();
        compare(played, ["speaker_selected.wav"]);
    }

    function test_stored_devices_that_are_not_there_data() {
        return [
            { tag: "present", id: "mic", name: "Microphone", set: true },
            { tag: "gone", id: "usb", name: "USB microphone", set: false },
            { tag: "empty", id: "", name: "", set: false },
            { tag: "10,000 characters", id: "m".repeat(10000), name: "n".repeat(10000), set: false },
        ];
    }

    function test_stored_devices_that_are_not_there(data) {
        const settings = window.settings;
        settings.lastSelectedAudioOutputDevice.value = "spk";
        settings.lastSelectedAudioOutputDeviceName.value = "Speakers";
        settings.lastSelectedAudioInputDevice.value = data.id;
        settings.lastSelectedAudioInputDeviceName.value = data.name;
        const before = manager.inputDevice;
        manager.audioDeviceListsUpdated();
        compare(audio.preferredAudioDevicesAreSet, data.set);
        if (data.set)
            compare(manager.inputDevice.id, "mic");
        else
            compare(manager.inputDevice, before, "the current selection stays");
    }

    function test_binding_rows() {
        const input = window.settingsAudioInputDevice;
        const output = window.settingsAudioOutputDevice;
        const processor = manager.webRTCAudioProcessor;
        const rows = [
            [() => audio.inputEnabled = true, manager, "inputSendEnabled", true],
            [() => audio.inputEnabled = false, manager, "inputSendEnabled", false],
            [() => {}, manager, "inputOpen", true],
            [() => {}, manager, "outputOpen", true],
            [() => audio.registerDecibelUpdates(), manager, "decibelUpdateEnabled", true],
            [() => audio.unregisterDecibelUpdates(), manager, "decibelUpdateEnabled", false],
            [() => output.enableAEC.value = false, manager, "aecEnabled", false],
            [() => output.enableAEC.value = true, manager, "aecEnabled", true],
            [() => input.modesVAD.value = 7, manager, "vadModes", 7],
            [() => input.enableDenoiser.value = false, manager, "noiseReductionEnabled", false],
            [() => input.enableDenoiser.value = true, manager, "noiseReductionEnabled", true],
            [() => input.webRTCAudioNoiseSuppressionLevel.value = 3, processor, "noiseSuppressionLevel", 3],
            [() => input.webRTCNoiseSuppressionEnabled.value = true, processor, "noiseSuppressionEnabled", true],
            [() => audio.inputEnabled = true, handler, "enabled", true],
            [() => App.proxyManager.preferProxyConnections = true, App.streamManager, "audioConnectionMode",
             NetworkStream.Dynamic],
            [() => App.proxyManager.proxyUsed = true, App.streamManager, "audioConnectionMode", NetworkStream.TcpOnly],
            [() => App.proxyManager.proxyUsed = false, App.streamManager, "audioConnectionMode", NetworkStream.Dynamic],
        ];
        for (const [act, target, property, expected] of rows) {
            act();
            compare(target[property], expected, property + " after " + act.toString());
        }
        // The speaker closes 200 ms after the last registration is gone.
        App.appState.state = AppState.StateLogin;
        compare(manager.inputSendEnabled, false);
    }

    function test_diagnostics_lines() {
        TestHelper.setDynamicProperty(manager.webRTCAudioProcessor, "debugStats", {
            echoReturnLoss: 1, echoReturnLossEnhancement: 2, divergentFilterFraction: 0.5, delayMedianMs: 3,
            delayStandardDeviationMs: 4, residualEchoLikelihood: 0, residualEchoLikelihoodRecentMax: 0, delayMs: 5
        });
        AppFixtures.setAudioCpuLoad(1.5);
        const lines = audio.logDiagnostics();
        compare(lines.map(line => line.replace(/^\[(\w+)\].*$/, "$1")),
                ["REF", "VER", "GIT", "SEC", "OVL", "RNN", "MVD", "VAD", "ODI", "OFI", "ODN", "IDI", "IFI", "IDN",
                 "PTT", "AAM", "ECA", "ECE", "CPU", "WAS", "WAC"]);
        compare(lines[0], "[REF] 2");
        compare(lines[18], "[CPU] 1.5");
        compare(lines[19], "[WAS] n/a:1:2:0.5:3:4:n/a:n/a:5");
        verify(lines[1].startsWith("[VER] " + App.appInfo.version + " (" + App.appInfo.environment + "):"), lines[1]);
    }
}
