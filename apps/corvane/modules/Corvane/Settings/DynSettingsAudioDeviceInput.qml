import QtQuick
import Corvane.Settings.Items
import ruzazu

// The settings of the chosen microphone. Until a device file is loaded every
// published setting is a placeholder of the same key, type and default that
// belongs to no file (values written to it are not stored).
DynSettingsAudioDeviceBase {
    id: root

    // Access to both thresholds, for the settings migration only.
    readonly property var __migrationInternal: QtObject {
        readonly property Setting levelVAD: root.__current.levelVAD
        readonly property Setting levelVADDenoised: root.__current.levelVADDenoised
    }
    readonly property var __current: isReady && item ? item : placeholders
    readonly property Setting enableDenoiser: __current.enableDenoiser
    // The threshold in effect: with the denoiser on, LevelVADDenoised.
    readonly property Setting levelVAD: enableDenoiser.value ? __current.levelVADDenoised : __current.levelVAD
    readonly property Setting modesVAD: __current.modesVAD
    readonly property Setting userDeviceType: __current.userDeviceType
    readonly property Setting webRTCAudioNoiseSuppressionLevel: __current.webRTCAudioNoiseSuppressionLevel
    readonly property Setting webRTCNoiseSuppressionEnabled: __current.webRTCNoiseSuppressionEnabled

    // Resets every setting of the loaded device file to its default.
    function reset() {
        if (!isReady)
            return;
        console.info("resetting audio input device:", deviceName, "filename:", filename);
        __current.resetSettings();
    }

    settingsComponent: inputSettings
    type: DynSettingsAudioDeviceBase.Input
    userMarkedDeviceAsHeadset: userDeviceType.value === DynSettingsAudioDeviceBase.Headset

    // Without a headset as speaker, the adjacent-speech modes join the default.
    QtObject {
        id: internal

        readonly property int defaultModesVAD: speakerIsLikelyHeadset ? 7 : 31
        readonly property bool speakerIsLikelyHeadset: {
            const output = typeof app !== "undefined" && app ? app.settingsAudioOutputDevice : null;
            return output ? output.isLikelyHeadset === true : false;
        }
    }

    QtObject {
        id: placeholders

        readonly property Setting enableDenoiser: SettingDenoiser {}
        readonly property Setting levelVAD: SettingVADLevel {}
        readonly property Setting levelVADDenoised: SettingVADLevelDenoised {}
        readonly property Setting modesVAD: SettingVADModes {
            defaultValue: internal.defaultModesVAD
        }
        readonly property Setting userDeviceType: SettingUserDeviceType {}
        readonly property Setting webRTCAudioNoiseSuppressionLevel: SettingWebRTCAudioNoiseSuppressionLevel {}
        readonly property Setting webRTCNoiseSuppressionEnabled: SettingWebRTCNoiseSuppressionEnabled {}
    }

    Component {
        id: inputSettings

        DynSettings {
            readonly property alias enableDenoiser: enableDenoiserSetting
            readonly property alias levelVAD: levelVADSetting
            readonly property alias levelVADDenoised: levelVADDenoisedSetting
            readonly property alias modesVAD: modesVADSetting
            readonly property alias userDeviceType: userDeviceTypeSetting
            readonly property alias webRTCAudioNoiseSuppressionLevel: webRTCAudioNoiseSuppressionLevelSetting
            readonly property alias webRTCNoiseSuppressionEnabled: webRTCNoiseSuppressionEnabledSetting

            // Assigned once: a group keeps its file for its life.
            Component.onCompleted: {
                filename = root.filename;
                deviceInfoSetting.value = deviceInfoSetting.currentDeviceInfo();
            }

            SettingUserDeviceType {
                id: userDeviceTypeSetting
            }
            SettingDenoiser {
                id: enableDenoiserSetting
            }
            SettingVADModes {
                id: modesVADSetting

                defaultValue: internal.defaultModesVAD
            }
            SettingVADLevel {
                id: levelVADSetting
            }
            SettingVADLevelDenoised {
                id: levelVADDenoisedSetting
            }
            SettingWebRTCAudioNoiseSuppressionLevel {
                id: webRTCAudioNoiseSuppressionLevelSetting
            }
            SettingWebRTCNoiseSuppressionEnabled {
                id: webRTCNoiseSuppressionEnabledSetting
            }
            SettingDeviceInfo {
                id: deviceInfoSetting

                dynSettingsAudioDevice: root
            }
        }
    }

    // The thresholds reach the audio pipeline.
    Binding {
        property: "vadLevelWithoutDenoiser"
        target: App.audioDeviceManager
        value: root.__current.levelVAD.value
        when: root.isReady
    }
    Binding {
        property: "vadLevelWithDenoiser"
        target: App.audioDeviceManager
        value: root.__current.levelVADDenoised.value
        when: root.isReady
    }
}
