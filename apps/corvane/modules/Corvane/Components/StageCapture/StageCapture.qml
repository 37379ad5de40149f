import QtMultimedia
import QtQuick
import Zentra as Zentra
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The one object through which the interface records or live-streams the
// stage. The capture machinery (generator, sound source, recorder, streamer,
// preview window) is a bundle that exists only while something needs it: a
// recording or stream loads it at once, a watching view or the preview window
// after 200 ms, and it unloads 1000 ms after the last need ended. The
// controller also tells the room what this user captures, and the user who
// in the room starts or stops capturing.
Loader {
    id: root

    readonly property QtObject feed: mediaGenerator ? mediaGenerator.item : null
    readonly property bool isCasting: isRecording || isStreaming
    readonly property bool isRecording: !!recorder && recorder.recorderState === MediaRecorder.RecordingState
    readonly property bool isStreaming: !!streamer && streamer.streamingState === MediaRecorder.RecordingState
    readonly property QmlMediaGenerator mediaGenerator: internal.bundle ? internal.bundle.generator : null
    readonly property alias model: modelObject
    required property NotificationContext notificationContext
    readonly property QtObject previewWindow: internal.bundle ? internal.bundle.previewWindow : null
    // (The bundle's recorder with its two start and stop requests.)
    readonly property var recorder: internal.bundle ? internal.bundle.recorder : null
    property bool sessionProgramPause: false
    property bool sessionShowSharedMedia: true
    readonly property alias settings: settingsObject
    property bool showPreviewWindow: false
    // The key of the live stream, held in memory only: never stored, never logged.
    property string streamKey: ""
    readonly property RTMPStreamer streamer: internal.bundle ? internal.bundle.streamer : null
    readonly property QtObject videoSource: mediaGenerator

    function registerObserver() {
        ++internal.observerCount;
    }
    function startRecording() {
        internal.logInfo("requesting recording start");
        internal.recordingRequested = true;
        if (!root.recorder) {
            internal.logInfo("recorder is not yet available, falling back to deferred start!");
            return;
        }
        root.recorder.requestRecordingStart();
    }
    function startStreaming(provider) {
        internal.logInfo("requesting streaming start with provider: " + provider);
        if (internal.streamingRequested && internal.streamingProvider !== provider) {
            internal.logInfo("stopping current streaming to change provider");
            root.stopStreaming();
        }
        internal.streamingProvider = provider;
        internal.streamingRequested = true;
    }
    function stopRecording() {
        internal.logInfo("requesting recording stop");
        internal.recordingRequested = false;
        if (!root.recorder) {
            internal.logError("recorder is not loaded, aborting recording stop!");
            return;
        }
        root.recorder.requestRecordingStop();
    }
    function stopStreaming() {
        internal.logInfo("requesting streaming stop");
        internal.streamingRequested = false;
        if (root.isStreaming)
            internal.logInfo("streaming will stop via active property binding");
    }
    function unregisterObserver() {
        if (internal.observerCount >= 1)
            --internal.observerCount;
    }

    active: loadFlag.value

    sourceComponent: QtObject {
        id: bundle

        readonly property alias audioSource: audioSourceObject
        readonly property alias generator: generatorObject
        readonly property alias previewWindow: previewWindowObject
        readonly property alias recorder: recorderObject
        readonly property alias streamer: streamerObject

        function getRecordingMetadataTitle() {
            const parts = [Qt.formatDateTime(new Date(), "yyyy-MM-dd hh-mm-ss")].concat(internal.gatherRecordingMetadataParts());
            return parts.filter(part => !!part).join(" - ");
        }
        function openLocalRecordingFolder() {
            const location = recorderObject.actualLocation;
            if (!location)
                return;
            internal.logInfo("opening recorded file folder: " + location);
            const slash = location.lastIndexOf("/");
            const folder = slash === -1 ? location : location.substring(0, slash);
            // The recorder gives a file URL; a plain path has each segment escaped, so that none reads as a part of a URL.
            Qt.openUrlExternally(folder.startsWith("/") ? "file://" + folder.split("/").map(encodeURIComponent).join("/")
                                                        : folder);
        }

        Component.onCompleted: internal.logInfo("StageCapture component initialized")
        Component.onDestruction: internal.logInfo("StageCapture component destroyed")

        property AppAudioSource _audioSource: AppAudioSource {
            id: audioSourceObject

            active: root.isCasting
            volume: !!root.feed && root.feed.programPause ? 0 : 1

            Behavior on volume {
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                }
            }
        }
        property QmlMediaGenerator _generator: QmlMediaGenerator {
            id: generatorObject

            // The scene first, then the set-up at the default size, then the configured size and rate.
            sourceComponent: captureLayoutComponent
            active: true
            frameRate: root.settings.captureFrameRate.value
            frameSize: Qt.size(root.settings.captureWidth.value, root.settings.captureHeight.value)

            onErrorOccurred: error => internal.logError("media generator error: " + error)
        }
        property WindowStageCapturePreview _previewWindow: WindowStageCapturePreview {
            id: previewWindowObject

            active: root.showPreviewWindow
            videoSource: generatorObject

            onClosing: root.showPreviewWindow = false
        }
        property LocalRecorder _recorder: LocalRecorder {
            id: recorderObject

            function requestRecordingStart() {
                if (recorderState === MediaRecorder.RecordingState)
                    return;
                recordingTitle = bundle.getRecordingMetadataTitle();
                startRecording(internal.recordingFolder(), internal.recordingBaseName());
            }
            function requestRecordingStop() {
                if (recorderState !== MediaRecorder.RecordingState)
                    return;
                stopRecording();
            }

            audioSource: audioSourceObject
            videoFrameRate: generatorObject.frameRate
            videoFrameSize: Qt.size(root.settings.captureWidth.value, root.settings.captureHeight.value)
            videoSource: generatorObject

            onRecorderStateChanged: {
                if (recorderState !== MediaRecorder.StoppedState)
                    return;
                bundle.openLocalRecordingFolder();
                if (internal.recordingRequested)
                    root.stopRecording();
            }
            onShowFrameProcessErrorMessage: internal.notifyMessage("tr_local_recording_frame_process_error")
            onShowInitializationErrorMessage: internal.notifyMessage("tr_local_recording_initialization_error")
            onShowUnexpectedStopMessage: internal.notifyMessage("tr_local_recording_unexpected_stop")
        }
        property RTMPStreamer _streamer: RTMPStreamer {
            id: streamerObject

            active: internal.streamingRequested
            audioSource: audioSourceObject
            customUrl: root.settings.streamEndpointCustom.value
            provider: internal.streamingProvider
            streamKey: root.streamKey
            videoFrameRate: generatorObject.frameRate
            videoFrameSize: Qt.size(root.settings.captureWidth.value, root.settings.captureHeight.value)
            videoSource: generatorObject

            onError: message => internal.logError("streaming error: " + message)
            onShowFrameProcessErrorMessage: internal.notifyMessage("tr_local_live_streaming_frame_process_error")
            onShowInitializationErrorMessage: internal.notifyMessage("tr_local_live_streaming_initialization_error")
            onShowUnexpectedStopMessage: internal.notifyMessage("tr_local_live_streaming_unexpected_stop")
            onStreamingStateChanged: {
                if (streamingState === MediaRecorder.StoppedState && internal.streamingRequested)
                    root.stopStreaming();
            }
        }
        // A withdrawn permission ends the capture it allowed. While the session
        // reconnects the room knows no self user for a moment, so every
        // permission reads off: that is no withdrawal. The permissions are read
        // again once the self user is back.
        property Connections _featureWatcher: Connections {
            function onFeatureLocalLiveStreamingAvailableChanged() {
                internal.checkStreamingPermission();
            }
            function onFeatureLocalRecordingAvailableChanged() {
                internal.checkRecordingPermission();
            }

            ignoreUnknownSignals: true
            target: typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null
        }
        property Connections _selfWatcher: Connections {
            function onSelfChanged() {
                // After the permissions' own bindings have seen the new self user.
                Qt.callLater(internal.checkRecordingPermission);
                Qt.callLater(internal.checkStreamingPermission);
            }

            target: App.userModel
        }
    }

    onItemChanged: console.info("==== StageCapture " + (item ? "loaded" : "unloaded") + " ====")
    onRecorderChanged: {
        if (!recorder || !internal.recordingRequested || recorder.recorderState === MediaRecorder.RecordingState)
            return;
        internal.logInfo("deferred start handler: recorder is now available. requesting recording start...");
        recorder.requestRecordingStart();
    }

    DynSettingsStageCapture {
        id: settingsObject
    }
    StageCaptureProxyModel {
        id: modelObject

        filterSubroomId: typeof app !== "undefined" && !!app && !!app.selfUser ? app.selfUser.subroomId : ""
        sortOrder: Qt.AscendingOrder
        sourceModel: App.userModel

        onRecordingStartedByUser: user => internal.notifyCapture(user, "tr_local_recording_on",
                                                                "tr_local_recording_on_description",
                                                                Style.featureIcons.recordingRemote, startedSound)
        onRecordingStoppedByUser: user => internal.notifyCapture(user, "tr_local_recording_off",
                                                                "tr_local_recording_off_description",
                                                                Style.featureIcons.recordingStop, stoppedSound)
        onStreamingStartedByUser: user => internal.notifyCapture(user, "tr_live_streaming_on",
                                                                "tr_live_streaming_on_description",
                                                                Style.featureIcons.streaming, startedSound)
        onStreamingStoppedByUser: user => internal.notifyCapture(user, "tr_live_streaming_off",
                                                                "tr_live_streaming_off_description",
                                                                Style.featureIcons.recordingStop, stoppedSound)
    }
    SoundEffect {
        id: startedSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/capture_started.wav"
        objectName: "captureStartedSound"
    }
    SoundEffect {
        id: stoppedSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/capture_stopped.wav"
        objectName: "captureStoppedSound"
    }
    DelayedFlag {
        id: loadFlag

        // Off only ever follows the end of the last need, operations included:
        // a delay that hung on whether an operation is requested would read
        // the value from before or after the stop, as the bindings happen to
        // run, and unload the recorder before it has finished its file.
        delayOff: 1000
        delayOn: internal.hasOperations ? 0 : 200
        targetValue: internal.componentLoadRequested
    }
    // What this user captures, as the room is told it.
    Binding {
        property: "localRecordingState"
        target: App.clientService
        value: root.recorder ? root.recorder.recorderState : MediaRecorder.StoppedState
    }
    Binding {
        property: "liveStreamingState"
        target: App.clientService
        value: root.streamer ? root.streamer.streamingState : MediaRecorder.StoppedState
    }
    Connections {
        function onSubroomIdChanged() {
            if (internal.recordingRequested) {
                internal.logInfo("stopping recording due to subroom change");
                root.stopRecording();
            }
            if (internal.streamingRequested) {
                internal.logInfo("stopping live streaming due to subroom change");
                root.stopStreaming();
            }
        }

        target: App.clientService
    }
    Component {
        id: captureLayoutComponent

        StageCaptureLayout {
            excludeSelfVideo: root.settings.excludeSelfVideo.value
            layoutMode: root.settings.layout.value
            mediaSharePipPosition: root.settings.mediaSharePipPosition.value
            mediaSharePipSizeFactor: root.settings.mediaSharePipSizeFactor.value
            programPause: root.sessionProgramPause
            showMediaSharePip: root.settings.showMediaSharePip.value
            showParticipantNameLabels: root.settings.showParticipantNameLabels.value
            showSharedMedia: root.sessionShowSharedMedia
            showThumbRow: root.settings.showThumbRow.value
            showVIPNameLabels: root.settings.showVIPNameLabels.value
            vipOnly: root.settings.captureVipOnly.value
        }
    }
    QtObject {
        id: internal

        property var bundle: root.status === Loader.Ready ? root.item : null
        readonly property bool componentLoadRequested: hasOperations || observerCount > 0 || root.showPreviewWindow
        readonly property bool componentLoaded: root.status === Loader.Ready
        readonly property bool hasOperations: recordingRequested || streamingRequested
        readonly property bool needsSession: componentLoaded && hasOperations
        property int observerCount: 0
        property bool recordingRequested: false
        property int streamingProvider: RTMPStreamer.Custom
        property bool streamingRequested: false

        // Product, company, room and subroom (or the waiting room), as far as they are known.
        function gatherRecordingMetadataParts() {
            const company = App.clientService ? App.clientService.company : null;
            const room = typeof app !== "undefined" && app ? app.currentRoom : null;
            let place = "";
            if (typeof app !== "undefined" && app && app.selfUserIsInWaitingRoom) {
                place = I18n.dTr("subroom", "tr_waiting_room");
            } else if (App.subroomModel && App.subroomModel.currentSubroom && !App.subroomModel.isInLobby) {
                const roomModel = App.clientService ? App.clientService.roomModel : null;
                place = app.getSubroomName(App.subroomModel.currentSubroom, roomModel ? roomModel.currentRoom : null);
            }
            const parts = [App.appInfo ? App.appInfo.productDisplayName : "", company ? company.displayName : "",
                           room ? room.name : "", place];
            return parts.filter(part => !!part);
        }
        function checkRecordingPermission() {
            const access = typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null;
            if (!access || access.featureLocalRecordingAvailable || !root.isRecording || !App.userModel
                    || !App.userModel.self)
                return;
            notifyMessage("tr_local_recording_permission_revoked");
            root.stopRecording();
        }
        function checkStreamingPermission() {
            const access = typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null;
            if (!access || access.featureLocalLiveStreamingAvailable || !root.isStreaming || !App.userModel
                    || !App.userModel.self)
                return;
            notifyMessage("tr_local_live_streaming_permission_revoked");
            root.stopStreaming();
        }
        function logDebug(message) {
            console.debug("[StageCapture] " + message);
        }
        function logError(message) {
            console.error("[StageCapture] " + message);
        }
        function logInfo(message) {
            console.info("[StageCapture] " + message);
        }
        function notifyCapture(user, titleKey, messageKey, icon, sound) {
            const name = user ? user.name : "";
            App.notificationManager.notify(root.notificationContext, NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", titleKey),
                                           I18n.dTr("infomessage", messageKey).arg(name), false, icon);
            sound.play();
        }
        function notifyMessage(key) {
            App.notificationManager.notify(root.notificationContext, NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", key), "");
        }
        // Each part of a name made safe for the file system (letters, digits,
        // "-" and "_" only, so no separator survives) and cut to 64 characters.
        function safePart(text) {
            return Zentra.Utils.sanitizeForFilename(text).substring(0, 64).replace(/_+$/, "");
        }
        // The file name is the start time, "_", this and ".mp4"; at most 200
        // characters keep it well below the file system's 255 bytes.
        function recordingBaseName() {
            const parts = gatherRecordingMetadataParts();
            let name = "";
            for (let i = 0; i < parts.length; ++i) {
                const part = safePart(parts[i]);
                if (part !== "")
                    name += (name !== "" ? "_" : "") + part;
            }
            return name.substring(0, 200).replace(/_+$/, "");
        }
        function recordingFolder() {
            const company = App.clientService ? App.clientService.company : null;
            const names = [App.appInfo ? App.appInfo.productDisplayName : "", company ? company.displayName : ""];
            let folder = "";
            for (let i = 0; i < names.length; ++i) {
                const part = safePart(names[i]);
                if (part !== "")
                    folder += part + "/";
            }
            return folder;
        }

        onNeedsSessionChanged: {
            if (!componentLoaded)
                return;
            if (needsSession) {
                logInfo("starting media generator session");
                root.mediaGenerator.startSession();
            } else {
                logInfo("stopping media generator session");
                root.mediaGenerator.stopSession();
            }
        }
    }
}
