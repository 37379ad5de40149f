import QtQuick
import Corvane
import Corvane.Components.StageCapture
import Corvane.Settings
import Corvane.Util

// The main window as the status row and the capture chip see it: the real
// application and development settings, with the feature flags, the counts,
// the capture controller and the dialogs as doubles the test sets, recording
// what the chips ask of them.
Item {
    id: app

    property int activeStageLayout: StageLayout.GalleryView
    readonly property QtObject analytics: QtObject {
        property var events: []

        function trackUsageEvent(name, properties) {
            events = events.concat([name]);
        }
    }
    property var calls: []
    readonly property QtObject contentPanelManager: QtObject {
        function toggleContentType(type) {
            app.calls = app.calls.concat(["panel " + type]);
        }
        function toggleContentTypeGroup(group) {
            app.calls = app.calls.concat(["group " + group]);
        }
    }
    readonly property QtObject dialogPlatformSearch: QtObject {
        property bool active: false

        function toggle() {
            active = !active;
        }
    }
    readonly property QtObject helpers: QtObject {
        function showAdvancedSettings(page) {
            app.calls = app.calls.concat(["advanced settings " + page]);
        }
        function toggleTopLayerMediaView() {
            app.calls = app.calls.concat(["top layer"]);
        }
    }
    property bool mediaWindowPoppedOut: false
    property bool phoneDeviceIsInLandscapeOrientation: false
    property var selfUser: null
    readonly property alias settings: settingsObject
    readonly property alias settingsDev: settingsDevObject
    property bool slimWindowMode: false
    readonly property QtObject spectatorUtilities: QtObject {
        property int spectatorCount: 0
    }
    readonly property alias stageCapture: captureStub
    readonly property QtObject uiFeatureAccessManager: QtObject {
        property bool featureHandRaiseAvailable: true
        property bool featureLocalLiveStreamingAvailable: true
        property bool featureLocalRecordingAvailable: true
        property bool featurePlatformSearchAvailable: true
        property bool featureRoomSubroomsListAvailable: true
        property bool featureSpectatorIndicationAvailable: true
        readonly property bool featureStageCaptureAvailable: featureLocalRecordingAvailable || featureLocalLiveStreamingAvailable
        property bool featureUserCountIndicationAvailable: true
    }
    property bool updateAvailable: false
    readonly property QtObject userMediaSelector: QtObject {
        property int mediaCount: 0
        readonly property bool mediaAvailable: mediaCount > 0
    }
    readonly property QtObject userProxyModel: QtObject {
        property int size: 0
    }

    signal restoreAndRaiseMediaViewPopout
    signal showPopoutMediaView

    onRestoreAndRaiseMediaViewPopout: calls = calls.concat(["restore"])
    onShowPopoutMediaView: calls = calls.concat(["pop out"])

    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
    }
    // The capture controller as the chip sees it, over a real generator.
    QtObject {
        id: captureStub

        property var calls: []
        readonly property bool isCasting: isRecording || isStreaming
        property bool isRecording: false
        property bool isStreaming: false
        readonly property QmlMediaGenerator mediaGenerator: QmlMediaGenerator {
            autoGenerate: false
            frameSize: Qt.size(64, 36)

            sourceComponent: Component {
                Rectangle {
                    color: "black"
                }
            }
        }
        readonly property QtObject model: QtObject {
            property int recordingUsersCount: 0
            property int streamingUsersCount: 0
        }
        property int observers: 0
        property bool sessionProgramPause: false
        property bool sessionShowSharedMedia: true
        readonly property DynSettingsStageCapture settings: DynSettingsStageCapture {}
        property bool showPreviewWindow: false
        property string streamKey: ""
        property var videoSource: null

        function registerObserver() {
            observers += 1;
        }
        function startRecording() {
            calls = calls.concat(["start recording"]);
        }
        function startStreaming(provider) {
            calls = calls.concat(["start streaming " + provider + " " + streamKey]);
        }
        function stopRecording() {
            calls = calls.concat(["stop recording"]);
        }
        function stopStreaming() {
            calls = calls.concat(["stop streaming"]);
        }
        function unregisterObserver() {
            observers -= 1;
        }
    }
}
