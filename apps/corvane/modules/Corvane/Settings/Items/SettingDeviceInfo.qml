import QtQml
import ruzazu

// Which device a device file belongs to: [device id, fallback id, device name]
// of the settings object given (always differs from the empty default, so a
// file exists for every device ever chosen). The group writes the list once
// its file is loaded: a value held before the load would meet the absent key
// of a new device's file and be refused as a value of the wrong type.
Setting {
    // A DynSettingsAudioDeviceBase.
    property var dynSettingsAudioDevice

    // The list for the settings object, for its group to assign after the load.
    function currentDeviceInfo() {
        return dynSettingsAudioDevice ? [dynSettingsAudioDevice.deviceId, dynSettingsAudioDevice.deviceFallbackId,
                                         dynSettingsAudioDevice.deviceName] : [];
    }

    key: "DeviceInfo"
    type: Setting.List
    defaultValue: []
}
