import QtQml
import ruzazu

// A linked pair for the pair pickers: an output device and its companion
// input device (the two halves of a headset, say).
QtObject {
    id: root

    readonly property AudioDevice companionInputDevice: {
        const audio = typeof app !== "undefined" && app ? app.audio : null;
        const linked = audio ? audio.linkedAudioDeviceProxyModel : null;
        return linked && outputDevice ? linked.getCompanionInputDevice(outputDevice) : null;
    }
    readonly property string inputDeviceName: names.getUserFriendlyDeviceName(companionInputDevice)
    readonly property bool isSystemDefaultDevice: outputDevice !== null && outputDevice.mappedDevice !== null
                                                  && outputDevice.mappedDevice !== outputDevice
    readonly property string labelPrimary: linkedDeviceHasSameName ? sanitisedInputDeviceName : inputDeviceName
    readonly property string labelSecondary: linkedDeviceHasSameName || isSystemDefaultDevice ? "" : outputDeviceName
    readonly property bool linkedDeviceHasSameName: outputDevice !== null && companionInputDevice !== null
                                                    && outputDevice.name === companionInputDevice.name
    property AudioDevice outputDevice: null
    readonly property string outputDeviceName: names.getUserFriendlyDeviceName(outputDevice)
    readonly property string sanitisedInputDeviceName: names.getSanitisedDeviceName(companionInputDevice)
    readonly property string tooltipText: {
        if (!outputDevice || !isSystemDefaultDevice)
            return "";
        const inputDesc = names.getUserFriendlyInputDeviceDesc(companionInputDevice);
        const outputDesc = names.getUserFriendlyOutputDeviceDesc(outputDevice);
        // An empty description leaves no separator behind.
        return inputDesc === outputDesc || outputDesc === "" ? inputDesc : inputDesc === "" ? outputDesc : inputDesc + " · " + outputDesc;
    }

    property AudioDeviceNameProcessor __names: AudioDeviceNameProcessor {
        id: names
    }
}
