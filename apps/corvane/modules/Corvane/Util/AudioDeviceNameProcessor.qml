import QtQml
import Zentra
import Zentra as Zentra
import Corvane.UIKit as UIKit
import ruzazu

// The names of audio devices as menus and labels show them. The raw names
// come from the system: a device kind with the product in brackets, a leading
// index, and on the web build bracketed vendor and product ids.
UIKit.Object {
    id: root

    function getLabeledInputDeviceName() {
        return UIKit.I18n.dTr("control", "tr_select_label_microphone").arg(
                    getSanitisedDeviceName(App.audioDeviceManager.inputDevice));
    }
    function getLabeledOutputDeviceName() {
        return UIKit.I18n.dTr("control", "tr_select_label_speaker").arg(
                    getSanitisedDeviceName(App.audioDeviceManager.outputDevice));
    }
    // The user-friendly name reduced to the text inside its trailing brackets
    // (nested brackets survive), without a leading device index ("2- ").
    function getSanitisedDeviceName(device) {
        let name = getUserFriendlyDeviceName(device);
        const close = name.search(/\)\s*$/);
        const open = name.indexOf("(");
        if (close > 0 && open >= 0 && open + 1 < close)
            name = name.substring(open + 1, close);
        return name.replace(/^\d+- \s?/, "").replace(/^\d+-\s/, "");
    }
    // For the system-default entry: the name of the device it maps to (empty
    // when it maps to itself); for |userDefaultDevice|: "Same as system".
    function getUserFriendlyDeviceDesc(device, userDefaultDevice) {
        if (!device)
            return "";
        if (device.isDefault) {
            const mapped = device.mappedDevice;
            return mapped && mapped !== device ? getUserFriendlyDeviceName(mapped) : "";
        }
        if (userDefaultDevice && device === userDefaultDevice)
            return UIKit.I18n.dTr("device", "tr_default_audio_device_name");
        return "";
    }
    // "Same as system" for the system-default entry, else the device's name
    // (without the web build's id groups).
    function getUserFriendlyDeviceName(device) {
        if (!device)
            return "";
        if (device.isDefault)
            return UIKit.I18n.dTr("device", "tr_default_audio_device_name");
        const name = typeof device.name === "string" ? Zentra.Utils.shownName(device.name) : "";
        return Platform.osWasm ? name.replace(/\s*\(\w+:\w+\)/g, "").trim() : name;
    }
    function getUserFriendlyInputDeviceDesc(device) {
        return getUserFriendlyDeviceDesc(device, App.audioDeviceManager.inputDeviceModel.defaultDevice);
    }
    function getUserFriendlyOutputDeviceDesc(device) {
        return getUserFriendlyDeviceDesc(device, App.audioDeviceManager.outputDeviceModel.defaultDevice);
    }
}
