import QtQml
import ruzazu

// Which device a device file belongs to: [device id, fallback id, device name]
// of the settings object given (always differs from the empty default, so a
// file exists for every device ever chosen).
Setting {
    // A DynSettingsAudioDeviceBase.
    property var dynSettingsAudioDevice

    key: "DeviceInfo"
    type: Setting.List
    defaultValue: []
    value: dynSettingsAudioDevice ? [dynSettingsAudioDevice.deviceId, dynSettingsAudioDevice.deviceFallbackId,
                                     dynSettingsAudioDevice.deviceName] : []
}
