import QtQml
import ruzazu

// Auto (0): the headset detection decides; Headset (1): the user declared the device a headset.
Setting {
    key: "UserDeviceType"
    type: Setting.Int
    defaultValue: 0 // DynSettingsAudioDeviceBase.Auto
}
