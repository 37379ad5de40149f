import QtQuick
import Zentra
import Corvane
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The one audio controller of the window, reached as app.audio. It decides
// when the microphone and the speaker are open, whether microphone audio is
// sent, when the audio upstream exists, which devices are selected at start
// and after device changes, how push-to-talk gates the microphone, which
// processing options of the per-device settings reach the audio pipeline and
// which kind of shared system audio each kind of share takes. Views do not
// open devices themselves: they place the enablers of Corvane.Util, which
// register here for as long as they exist.
Object {
    id: root

    readonly property bool currentDevicesAreLikelyHeadset: !!App.audioDeviceManager.outputDevice
                                                           && App.audioDeviceManager.outputDevice.isLikelyHeadset
                                                           && outputDeviceHasCompanion
    readonly property alias deviceNameProcessor: deviceNameProcessorObject
    readonly property bool hasAudioDevices: inputDevicesAvailable || outputDevicesAvailable
    readonly property bool hasInputAndOutputDevices: inputDevicesAvailable && outputDevicesAvailable
    readonly property bool hasInputDevicesOnly: inputDevicesAvailable && !outputDevicesAvailable
    readonly property bool hasOutputDevicesOnly: outputDevicesAvailable && !inputDevicesAvailable
    readonly property alias hasUnhealtyConnection: observer.hasUnhealtyConnection
    property alias inputDeviceProxyModel: inputDeviceProxyModelObject
    readonly property bool inputDevicesAvailable: inputDeviceProxyModelObject.size > 0
    property bool inputEnabled: false
    readonly property bool inputIsDisabled: {
        const manager = App.audioDeviceManager;
        if (!manager.testModeRefCounter.isZero)
            return true;
        // Push-to-talk that cannot see the keys would send what the user
        // cannot gate: without the system's trust, or without a key tap.
        if (app.settings.pushToTalk.value
                && (app.macOSProcessTrustChecker.isUntrusted || pttListener.listenerStatus === GlobalKeyListener.Failed))
            return true;
        if (!inputDevicesAvailable)
            return true;
        if (manager.microphoneAccessDenied)
            return true;
        if (App.appState.viewState === AppState.Stage && !inputPossible)
            return true;
        return false;
    }
    readonly property bool inputIsPTT: app.settings.pushToTalk.value && !pttPressed && App.audioDeviceManager.inputOpen
    readonly property bool inputPossible: internal.audioUpstreamAllowed && inputDevicesAvailable
                                          && App.audioDeviceManager.inputState !== AudioDeviceManager.Error
    readonly property bool isMediaSharingWithAudio: systemAudioCaptureObject.running
                                                    || (!!app.video && app.video.audioSharingIsRunning === true)
    readonly property alias linkedAudioDeviceProxyModel: linkedAudioDeviceProxyModelObject
    readonly property bool linkedAudioDevicesAvailable: !Platform.osWasm && linkedAudioDeviceProxyModelObject.size > 1
    readonly property bool outputDeviceHasCompanion: {
        const output = App.audioDeviceManager.outputDevice;
        const input = App.audioDeviceManager.inputDevice;
        return linkedAudioDevicesAvailable && !!output && !!input
                && linkedAudioDeviceProxyModelObject.getCompanionInputDevice(output) === input;
    }
    property alias outputDeviceProxyModel: outputDeviceProxyModelObject
    readonly property bool outputDevicesAvailable: outputDeviceProxyModelObject.size > 0
    property bool pauseMediaShareAudio: false
    // Where sounds go instead of the sound effects, when set (tests put a recorder here).
    property var soundPlayer: null
    readonly property bool preferredAudioDevicesAreSet: internal.preferredInputDeviceIsSet && internal.preferredOutputDeviceIsSet
    // No key tap could be made (as on Wayland): push-to-talk cannot see the keys.
    readonly property bool pttListenerFailed: pttListener.listenerStatus === GlobalKeyListener.Failed
    readonly property alias pttListenerStatus: pttListener.listenerStatus
    readonly property bool pttPressed: pttListener.pressed
    readonly property bool selfUserTalking: !!app.selfUser && app.selfUser.talking
    readonly property alias stateObserver: observer
    readonly property alias systemAudioCapture: systemAudioCaptureObject
    readonly property alias upstreamConnected: observer.upstreamIsLive
    // How long the upstream outlives a switched-off microphone (a property
    // so tests can shorten it).
    property int upstreamTailMs: 60000
    readonly property bool voiceActivityDetected: App.audioDeviceManager.voiceActivityDetected
                                                  && (!app.settings.pushToTalk.value || pttPressed)

    function logDiagnostics() {
        const manager = App.audioDeviceManager;
        const processor = manager.webRTCAudioProcessor;
        const inputSettings = app.settingsAudioInputDevice;
        const outputSettings = app.settingsAudioOutputDevice;
        let stats = "";
        try {
            stats = internal.echoCancellerStats(processor.getDebugStats());
        } catch (error) {
            console.warn("failed to retrieve debug stats:", error);
        }
        const entries = [
            ["REF", "diagnostics revision", () => 2],
            ["VER", "version", () => App.appInfo.version + " (" + App.appInfo.environment + "):" + App.appInfo.buildNumber
                                       + ":" + (typeof qVersion !== "undefined" ? qVersion : "") + ":" + ZentraUtils.getOSInfo()],
            ["GIT", "git describe", () => App.appInfo.gitDescribe],
            ["SEC", "echo cancellation", () => manager.aecEnabled],
            ["OVL", "output volume", () => manager.volumeOutputModifier],
            ["RNN", "noise reduction", () => manager.noiseReductionEnabled],
            ["MVD", "voice detection modes", () => manager.vadModes],
            ["VAD", "voice detection level", () => inputSettings.levelVAD.value],
            ["ODI", "output device id", () => outputSettings.deviceId],
            ["OFI", "output device fallback id", () => outputSettings.deviceFallbackId],
            ["ODN", "output device name", () => outputSettings.deviceName],
            ["IDI", "input device id", () => inputSettings.deviceId],
            ["IFI", "input device fallback id", () => inputSettings.deviceFallbackId],
            ["IDN", "input device name", () => inputSettings.deviceName],
            ["PTT", "push-to-talk", () => app.settings.pushToTalk.value],
            ["AAM", "automatic microphone", () => app.settings.autoActivateMic.value],
            ["ECA", "echo cancellation available", () => manager.aecAvailable],
            ["ECE", "echo cancellation enabled", () => manager.aecEnabled],
            ["CPU", "cpu", () => manager.getCPU()],
            ["WAS", "echo canceller statistics", () => stats],
            ["WAC", "echo canceller configuration", () => processor.debugGetConfigAsString()]
        ];
        const lines = [];
        for (const [tag, description, value] of entries) {
            try {
                const line = "[" + tag + "] " + value();
                console.info(line);
                lines.push(line);
            } catch (error) {
                console.warn("failed to log:", description, error);
            }
        }
        return lines;
    }

    // Plays one sound file through its own sound effect.
    function playSound(file) {
        if (soundPlayer)
            soundPlayer.call(root, file);
        else
            internal.playSound(file);
    }

    function registerDecibelUpdates() {
        internal.decibelUpdateRefCounter += 1;
    }

    function registerInput() {
        openHandler.registerInput();
    }

    function registerOutput() {
        openHandler.registerOutput();
    }

    function setInputDevice(inputDevice, wasUserInteraction = true) {
        App.audioDeviceManager.inputDevice = inputDevice || null;
        if (!wasUserInteraction || !inputDevice)
            return;
        app.settings.lastSelectedAudioInputDevice.value = inputDevice.id;
        app.settings.lastSelectedAudioInputDeviceName.value = inputDevice.name;
        internal.preferredInputDeviceIsSet = true;
    }

    function setOutputDevice(outputDevice, wasUserInteraction = true) {
        internal.playSoundOnDeviceChange = wasUserInteraction && !!outputDevice;
        App.audioDeviceManager.outputDevice = outputDevice || null;
        if (!wasUserInteraction || !outputDevice)
            return;
        app.settings.lastSelectedAudioOutputDevice.value = outputDevice.id;
        app.settings.lastSelectedAudioOutputDeviceName.value = outputDevice.name;
        internal.preferredOutputDeviceIsSet = true;
    }

    function setOutputDeviceWithCompanion(outputDevice) {
        setOutputDevice(outputDevice);
        const companion = outputDevice ? linkedAudioDeviceProxyModelObject.getCompanionInputDevice(outputDevice) : null;
        if (companion)
            setInputDevice(companion);
    }

    function unregisterDecibelUpdates() {
        if (internal.decibelUpdateRefCounter <= 0) {
            console.warn("unregisterDecibelUpdates without a matching registerDecibelUpdates; the count stays at 0");
            return;
        }
        internal.decibelUpdateRefCounter -= 1;
    }

    function unregisterInput() {
        openHandler.unregisterInput();
    }

    function unregisterOutput() {
        openHandler.unregisterOutput();
    }

    Component.onCompleted: internal.setUserPreferredDevices()

    QtObject {
        id: internal

        readonly property bool aloneInSubroom: !app.userProxyModelWithSpectators || app.userProxyModelWithSpectators.size <= 1
        readonly property bool audioUpstreamAllowed: App.clientService.connected && !!app.selfUser && app.selfUser.audioAllowed
                                                     && !App.clientService.coffeeBreak
        property bool choosingDevices: false
        property bool choiceWanted: false
        property int decibelUpdateRefCounter: 0
        readonly property bool enableTranscription: {
            const subroom = App.subroomModel ? App.subroomModel.currentSubroom : null;
            const transcription = App.transcriptionManager;
            return !!app.selfUser && !!subroom && subroom.isLobby && !!transcription
                    && transcription.serviceAvailable && transcription.active;
        }
        readonly property bool enableUpstream: audioUpstreamAllowed && inputRecentlyEnabled.value
        property bool playSoundOnDeviceChange: false
        property bool preferredInputDeviceIsSet: false
        property bool preferredOutputDeviceIsSet: false
        // Loaded on the first sound; one effect per file.
        property var soundComponent: null
        property var sounds: ({})
        property bool soundsUnavailable: false
        readonly property bool stageStates: App.appState.state === AppState.StateConnectingRoom
                                            || App.appState.state === AppState.StateInRoom

        // The statistics joined with colons in their fixed order; "n/a" where
        // a key is missing, and for the residual-echo values, which this
        // platform's echo canceller does not measure.
        function echoCancellerStats(stats) {
            const keys = ["outputRmsDbfs", "echoReturnLoss", "echoReturnLossEnhancement", "divergentFilterFraction",
                          "delayMedianMs", "delayStandardDeviationMs", "residualEchoLikelihood",
                          "residualEchoLikelihoodRecentMax", "delayMs"];
            const unmeasured = ["residualEchoLikelihood", "residualEchoLikelihoodRecentMax"];
            return keys.map(key => {
                if (!Platform.osMacOS && unmeasured.indexOf(key) >= 0)
                    return "n/a";
                return stats && stats[key] !== undefined ? String(stats[key]) : "n/a";
            }).join(":");
        }

        // The stored device of one kind, or null for values that cannot name one.
        function storedDevice(model, id, name) {
            if (typeof id !== "string" || typeof name !== "string" || (id === "" && name === ""))
                return null;
            return model.findDevice(id, name);
        }

        function playSound(file) {
            if (soundsUnavailable)
                return;
            if (!soundComponent)
                soundComponent = Qt.createComponent("qrc:/qt/qml/Corvane/Components/SoundEffect.qml");
            if (soundComponent.status !== Component.Ready) {
                soundsUnavailable = true;
                console.warn("sound effects are unavailable:", soundComponent.errorString());
                return;
            }
            let sound = sounds[file];
            if (!sound) {
                sound = soundComponent.createObject(root, { filename: file });
                sounds[file] = sound;
            }
            sound.play();
        }

        // Once per device-list update; an update that arrives while the
        // choice runs is handled right after it.
        function setUserPreferredDevices() {
            if (choosingDevices) {
                choiceWanted = true;
                return;
            }
            choosingDevices = true;
            try {
                do {
                    choiceWanted = false;
                    chooseDevices();
                } while (choiceWanted);
            } finally {
                choosingDevices = false;
            }
        }

        function chooseDevices() {
            const manager = App.audioDeviceManager;
            const settings = app.settings;
            const input = storedDevice(manager.inputDeviceModel, settings.lastSelectedAudioInputDevice.value,
                                       settings.lastSelectedAudioInputDeviceName.value);
            if (input && input !== manager.inputDevice)
                root.setInputDevice(input, false);
            preferredInputDeviceIsSet = !!input;
            const output = storedDevice(manager.outputDeviceModel, settings.lastSelectedAudioOutputDevice.value,
                                        settings.lastSelectedAudioOutputDeviceName.value);
            if (output && output !== manager.outputDevice)
                root.setOutputDevice(output, false);
            preferredOutputDeviceIsSet = !!output;
            if (app.audioDeviceSettingsMigration)
                app.audioDeviceSettingsMigration.runMigration();
        }
    }

    AudioDeviceOpenHandler {
        id: openHandler
    }
    AudioDeviceNameProcessor {
        id: deviceNameProcessorObject
    }
    AudioDeviceProxyModel {
        id: inputDeviceProxyModelObject

        sourceModel: App.audioDeviceManager.inputDeviceModel
    }
    AudioDeviceProxyModel {
        id: outputDeviceProxyModelObject

        sourceModel: App.audioDeviceManager.outputDeviceModel
    }
    LinkedAudioDeviceProxyModel {
        id: linkedAudioDeviceProxyModelObject

        inputDeviceModel: outputDeviceModel ? App.audioDeviceManager.inputDeviceModel : null
        outputDeviceModel: PlatformUIFeatures.linkedAudioDeviceSupport ? App.audioDeviceManager.outputDeviceModel : null
    }
    SystemAudioCapture {
        id: systemAudioCaptureObject

        property int typeForActionCamSharing: SystemAudioCapture.NoApplication
        property int typeForApplicationSharing: {
            const capture = app.video ? app.video.screenCapture : null;
            if (isFeatureAvailable || (!!capture && capture.isAudioCaptureAvailable === true
                                       && app.settings.macScreenShareWithAudio.value))
                return SystemAudioCapture.SingleApplication;
            return SystemAudioCapture.NoApplication;
        }
        property int typeForRegionSharing: SystemAudioCapture.NoApplication
        property int typeForScreenSharing: SystemAudioCapture.NoApplication

        paused: root.pauseMediaShareAudio
    }
    AudioStateObserver {
        id: observer

    }
    // Keeps the upstream across short microphone toggles.
    DelayedFlag {
        id: inputRecentlyEnabled

        delayOff: root.upstreamTailMs
        delayOn: 0
        targetValue: root.inputEnabled
    }
    KeyCombinationListener {
        id: pttListener

        // Whole key codes only; anything else in the stored list is no key.
        keyList: {
            if (!app.settings.pushToTalk.value)
                return [];
            const stored = app.settings.pushToTalkKeys.value;
            if (!Array.isArray(stored) && !(stored && typeof stored.length === "number"))
                return [];
            const keys = [];
            for (let i = 0; i < stored.length; ++i) {
                const key = Number(stored[i]);
                if (Number.isInteger(key) && key > 0)
                    keys.push(key);
            }
            return keys;
        }
    }

    // The speaker, at all times (on iOS only on the way into and in a room).
    Loader {
        active: !Platform.osIOS || internal.stageStates

        sourceComponent: AudioOutputEnabler {}
    }
    // Shared system audio is mixed into the microphone stream.
    AudioInputEnabler {
        active: root.isMediaSharingWithAudio
    }
    // In a room the microphone stays open while the user mutes; only the
    // sending stops.
    AudioInputEnabler {
        active: internal.stageStates && (Platform.osIOS
                                         || (Platform.osWasm && App.audioDeviceManager.inputState === AudioDeviceManager.Error)
                                         || !App.clientService.coffeeBreak)
        initialDelay: 200
    }

    Binding {
        property: "inputSendEnabled"
        target: App.audioDeviceManager
        value: openHandler.inputOpen && root.inputEnabled
    }
    Binding {
        property: "inputOpen"
        target: App.audioDeviceManager
        value: openHandler.inputOpen && root.inputDevicesAvailable
    }
    Binding {
        property: "outputOpen"
        target: App.audioDeviceManager
        value: openHandler.outputOpen
    }
    // Gates sending in every mode, not only with push-to-talk.
    Binding {
        property: "pushToTalkActive"
        target: App.audioDeviceManager
        value: openHandler.inputOpen && observer.upstreamIsLive && (!app.settings.pushToTalk.value || root.pttPressed)
    }
    Binding {
        property: "decibelUpdateEnabled"
        target: App.audioDeviceManager
        value: openHandler.inputOpen && App.audioDeviceManager.inputOpen && internal.decibelUpdateRefCounter > 0
    }
    Binding {
        property: "aecEnabled"
        target: App.audioDeviceManager
        value: app.settingsAudioOutputDevice.enableAEC.value
    }
    Binding {
        property: "vadModes"
        target: App.audioDeviceManager
        value: app.settingsAudioInputDevice.modesVAD.value
    }
    Binding {
        property: "noiseReductionEnabled"
        target: App.audioDeviceManager
        value: app.settingsAudioInputDevice.enableDenoiser.value && (!Platform.osIOS || observer.upstreamIsLive)
    }
    // A stored level outside the processor's levels (0 to 3) counts as the
    // setting's default, Moderate: the processor only ever gets a level it has.
    Binding {
        readonly property var level: app.settingsAudioInputDevice.webRTCAudioNoiseSuppressionLevel.value

        property: "noiseSuppressionLevel"
        target: App.audioDeviceManager.webRTCAudioProcessor
        value: Number.isInteger(level) && level >= WebRTCAudioNoiseSuppression.Low
               && level <= WebRTCAudioNoiseSuppression.VeryHigh ? level : WebRTCAudioNoiseSuppression.Moderate
        when: App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionAllowed
    }
    Binding {
        property: "noiseSuppressionEnabled"
        target: App.audioDeviceManager.webRTCAudioProcessor
        value: app.settingsAudioInputDevice.webRTCNoiseSuppressionEnabled.value
        when: App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionAllowed
    }
    Binding {
        property: "enabled"
        target: App.streamManager.audioUpstreamHandler
        value: internal.enableUpstream
    }
    Binding {
        property: "enableTranscription"
        target: App.streamManager
        value: internal.enableTranscription
    }
    // Nobody could hear the microphone.
    Binding {
        property: "muteAudioUpstream"
        target: App.streamManager
        value: internal.aloneInSubroom && !App.streamManager.selfAudioDownstreamEnabled && !internal.enableTranscription
    }
    Binding {
        property: "audioConnectionMode"
        restoreMode: Binding.RestoreBindingOrValue
        target: App.streamManager
        value: NetworkStream.TcpOnly
        when: App.proxyManager.preferProxyConnections && App.proxyManager.proxyUsed
    }

    Connections {
        function onStateChanged() {
            const state = App.appState.state;
            if (state === AppState.StateRoomEnter && app.settings.autoActivateMic.value) {
                root.inputEnabled = true;
            } else if (state === AppState.StateLogin || state === AppState.StatePostLogin) {
                root.inputEnabled = false;
                inputRecentlyEnabled.flush();
            }
        }

        target: App.appState
    }
    // Regaining the right never reopens a microphone that was on before.
    Connections {
        function onAudioAllowedChanged() {
            root.inputEnabled = false;
            inputRecentlyEnabled.flush();
        }

        function onSubroomIdChanged() {
            inputRecentlyEnabled.flush();
        }

        target: app.selfUser
    }
    Connections {
        function onAudioDeviceListsUpdated() {
            internal.setUserPreferredDevices();
        }

        // A laptop taken from its dock does not start sending through the
        // built-in microphone.
        function onCurrentInputDeviceLost() {
            root.inputEnabled = false;
        }

        function onOutputDeviceReady() {
            if (internal.playSoundOnDeviceChange)
                root.playSound("qrc:/qt/qml/Corvane/Assets/Sounds/speaker_selected.wav");
            internal.playSoundOnDeviceChange = false;
        }

        target: App.audioDeviceManager
    }
}
