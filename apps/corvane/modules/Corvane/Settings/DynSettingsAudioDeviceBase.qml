import QtQuick
import ruzazu

// The settings of the microphone or speaker chosen in the audio device manager,
// in one file per device: "audio_<input|output>_<MD5 of the id, or of the name
// without id>_v<setting_version>.ini". On every device change the group of the
// previous device is destroyed (which writes its file) and one for the new
// device created; a file kept under the device's former id (its fallback id)
// is taken over. The derived types give the group (settingsComponent).
Loader {
    id: root

    enum DeviceType {
        Auto,
        Headset
    }
    enum Type {
        Input,
        Output
    }

    readonly property string deviceFallbackId: internal.deviceFallbackId
    readonly property string deviceId: internal.deviceId
    readonly property string deviceName: internal.deviceName
    readonly property string filename: internal.fileNameFor(internal.settingsId, true)
    readonly property bool isDetectedAsLikelyHeadset: internal.detectedAsLikelyHeadset
    readonly property bool isLikelyHeadset: isDetectedAsLikelyHeadset || userMarkedDeviceAsHeadset
    readonly property bool isReady: active && status === Loader.Ready && item !== null && internal.device !== null
    // Raised only for breaking changes of the audio pipeline: every device starts again from the defaults.
    readonly property int setting_version: 8
    // The DynSettings group of one device; it reads root.filename when created.
    property Component settingsComponent
    property int type: DynSettingsAudioDeviceBase.Input
    property bool userMarkedDeviceAsHeadset: false

    active: false
    sourceComponent: settingsComponent

    QtObject {
        id: internal

        property bool detectedAsLikelyHeadset: false
        // The chosen device; for the system-default entry the device it stands for.
        readonly property AudioDevice device: {
            const manager = App.audioDeviceManager;
            const chosen = manager ? (root.type === DynSettingsAudioDeviceBase.Input ? manager.inputDevice
                                                                                      : manager.outputDevice) : null;
            return chosen ? (chosen.mappedDevice ? chosen.mappedDevice : chosen) : null;
        }
        property string deviceFallbackId: ""
        property string deviceId: ""
        property string deviceName: ""
        property string fallbackSettingsId: ""
        property string settingsId: ""
        readonly property string typeWord: root.type === DynSettingsAudioDeviceBase.Output ? "output" : "input"

        function fileNameFor(id, versioned) {
            return "audio_" + typeWord + "_" + id + (versioned ? "_v" + root.setting_version : "") + ".ini";
        }
        function reload() {
            root.active = false;
            const chosen = device;
            if (!chosen) {
                settingsId = "";
                fallbackSettingsId = "";
                detectedAsLikelyHeadset = false;
                deviceId = "";
                deviceFallbackId = "";
                deviceName = "";
                return;
            }
            settingsId = Qt.md5(chosen.id !== "" ? chosen.id : chosen.name);
            fallbackSettingsId = "";
            if (chosen.fallbackId !== "") {
                fallbackSettingsId = Qt.md5(chosen.fallbackId);
                fileMigration.migrateSettingsFile(fileNameFor(fallbackSettingsId, false), root.filename);
            }
            detectedAsLikelyHeadset = chosen.isLikelyHeadset;
            deviceId = chosen.id;
            deviceFallbackId = chosen.fallbackId;
            deviceName = chosen.name;
            // The previous group goes first, so its file is written before the next one reads.
            Qt.callLater(internal.activate);
        }
        onDeviceChanged: reload()

        function activate() {
            if (device !== null && settingsId !== "" && !root.active)
                root.active = true;
        }
    }

    // A group without file: only its file migration is used.
    DynSettings {
        id: fileMigration
    }

    Connections {
        function onFallbackIdChanged() {
            internal.reload();
        }
        function onIdChanged() {
            internal.reload();
        }
        function onIsLikelyHeadsetChanged() {
            internal.detectedAsLikelyHeadset = internal.device ? internal.device.isLikelyHeadset : false;
        }
        function onNameChanged() {
            if (internal.device && internal.device.id === "")
                internal.reload();
            else if (internal.device)
                internal.deviceName = internal.device.name;
        }

        target: internal.device
    }

    Component.onCompleted: internal.reload()
}
