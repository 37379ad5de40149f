import QtQuick
import Corvane.Settings.Items
import ruzazu

// The settings of the chosen speaker. Until a device file is loaded every
// published setting is a placeholder of the same key, type and default that
// belongs to no file (values written to it are not stored).
DynSettingsAudioDeviceBase {
    id: root

    readonly property var __current: isReady && item ? item : placeholders
    readonly property Setting enableAEC: __current.enableAEC
    readonly property Setting levelVolume: __current.levelVolume
    readonly property Setting userDeviceType: __current.userDeviceType

    // Resets every setting of the loaded device file to its default.
    function reset() {
        if (!isReady)
            return;
        console.info("resetting audio output device:", deviceName, "filename:", filename);
        __current.resetSettings();
    }

    settingsComponent: outputSettings
    type: DynSettingsAudioDeviceBase.Output
    userMarkedDeviceAsHeadset: userDeviceType.value === DynSettingsAudioDeviceBase.Headset

    QtObject {
        id: placeholders

        readonly property Setting enableAEC: SettingAEC {}
        readonly property Setting levelVolume: SettingVolume {}
        readonly property Setting userDeviceType: SettingUserDeviceType {}
    }

    Component {
        id: outputSettings

        DynSettings {
            readonly property alias enableAEC: enableAECSetting
            readonly property alias levelVolume: levelVolumeSetting
            readonly property alias userDeviceType: userDeviceTypeSetting

            // Assigned once: a group keeps its file for its life.
            Component.onCompleted: {
                filename = root.filename;
                deviceInfoSetting.value = deviceInfoSetting.currentDeviceInfo();
            }

            SettingUserDeviceType {
                id: userDeviceTypeSetting
            }
            SettingAEC {
                id: enableAECSetting
            }
            SettingVolume {
                id: levelVolumeSetting
            }
            SettingDeviceInfo {
                id: deviceInfoSetting

                dynSettingsAudioDevice: root
            }
        }
    }

    // The volume reaches the audio pipeline.
    Binding {
        property: "volumeOutputModifier"
        target: App.audioDeviceManager
        value: root.__current.levelVolume.value
        when: root.isReady
    }
}
