import QtQuick
import QtTest
import Zentra
import Corvane.Util
import CorvaneTest
import ruzazu

// Audio device names as menus show them, as one table over the real device
// models of the test App.
TestCase {
    id: testCase

    readonly property string longName: "x".repeat(10000)

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        App.audioDeviceManager.inputDevice = null;
        App.audioDeviceManager.outputDevice = null;
    }
    function init() {
        AppFixtures.setAudioDevices([{
                    "id": "default-in",
                    "name": "Default",
                    "isDefault": true
                }, {
                    "id": "usb",
                    "name": "Mikrofon (Realtek(R) Audio)",
                    "isSystemDefault": true
                }, {
                    "id": "plain",
                    "name": "Studio Mic"
                }, {
                    "id": "indexed",
                    "name": "2- USB Audio Device"
                }, {
                    "id": "headset-in",
                    "name": "Headset (Jabra Evolve)"
                }, {
                    "id": "web",
                    "name": "Speaker (Logitech Wireless Headset) (046d:0a29)"
                }, {
                    "id": "unbalanced",
                    "name": "Mic (USB (2)"
                }, {
                    "id": "nested",
                    "name": "((x))"
                }, {
                    "id": "control",
                    "name": "Mic\u0007 (Tab\tName)"
                }, {
                    "id": "bidi",
                    "name": "Mic (\u202Eevil\u202C\u2066x\u2069\u001b[31m)"
                }, {
                    "id": "",
                    "name": ""
                }, {
                    "id": "long",
                    "name": testCase.longName
                }], [{
                    "id": "default-out",
                    "name": "Default",
                    "isDefault": true
                }, {
                    "id": "headset-out",
                    "name": "Headset (Jabra Evolve)",
                    "isSystemDefault": true
                }]);
    }
    function input(id, name) {
        return App.audioDeviceManager.inputDeviceModel.findDevice(id, name);
    }

    function test_names_data() {
        return [{
                "tag": "system-default entry",
                "id": "default-in",
                "name": "Default",
                "friendly": "Same as system",
                "sanitised": "Same as system",
                "desc": "Mikrofon (Realtek(R) Audio)"
            }, {
                "tag": "the real default device",
                "id": "usb",
                "name": "Mikrofon (Realtek(R) Audio)",
                "friendly": "Mikrofon (Realtek(R) Audio)",
                "sanitised": "Realtek(R) Audio",
                "desc": "Same as system"
            }, {
                "tag": "plain name",
                "id": "plain",
                "name": "Studio Mic",
                "friendly": "Studio Mic",
                "sanitised": "Studio Mic",
                "desc": ""
            }, {
                "tag": "leading index",
                "id": "indexed",
                "name": "2- USB Audio Device",
                "friendly": "2- USB Audio Device",
                "sanitised": "USB Audio Device",
                "desc": ""
            }, {
                "tag": "unbalanced brackets",
                "id": "unbalanced",
                "name": "Mic (USB (2)",
                "friendly": "Mic (USB (2)",
                "sanitised": "USB (2",
                "desc": ""
            }, {
                "tag": "nested brackets",
                "id": "nested",
                "name": "((x))",
                "friendly": "((x))",
                "sanitised": "(x)",
                "desc": ""
            }, {
                "tag": "control characters",
                "id": "control",
                "name": "Mic\u0007 (Tab\tName)",
                "friendly": "Mic  (Tab Name)",
                "sanitised": "Tab Name",
                "desc": ""
            }, {
                // Shown as the window title shows names: overrides and isolates removed, controls blank.
                "tag": "bidirectional overrides and escapes",
                "id": "bidi",
                "name": "Mic (\u202Eevil\u202C\u2066x\u2069\u001b[31m)",
                "friendly": "Mic (evilx [31m)",
                "sanitised": "evilx [31m",
                "desc": ""
            }, {
                "tag": "empty id and name",
                "id": "",
                "name": "",
                "friendly": "",
                "sanitised": "",
                "desc": ""
            }, {
                "tag": "10,000 characters",
                "id": "long",
                "name": testCase.longName,
                "friendly": testCase.longName,
                "sanitised": testCase.longName,
                "desc": ""
            }];
    }
    function test_names(data) {
        const names = createTemporaryObject(namesComponent, testCase);
        const device = input(data.id, data.name);
        verify(device, "the fixture has " + data.tag);
        compare(names.getUserFriendlyDeviceName(device), data.friendly);
        compare(names.getSanitisedDeviceName(device), data.sanitised);
        compare(names.getUserFriendlyInputDeviceDesc(device), data.desc);
    }

    function test_missing_device() {
        const names = createTemporaryObject(namesComponent, testCase);
        compare(names.getUserFriendlyDeviceName(null), "");
        compare(names.getSanitisedDeviceName(null), "");
        compare(names.getUserFriendlyDeviceDesc(null, null), "");
        compare(names.getLabeledInputDeviceName(), "Microphone ()");
        App.audioDeviceManager.inputDevice = input("usb", "Mikrofon (Realtek(R) Audio)");
        compare(names.getLabeledInputDeviceName(), "Microphone (Realtek(R) Audio)");
    }

    // The web build drops the bracketed vendor and product ids.
    function test_web_build_id_groups() {
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        const names = createTemporaryObject(namesComponent, testCase);
        const device = input("web", "Speaker (Logitech Wireless Headset) (046d:0a29)");
        compare(names.getUserFriendlyDeviceName(device), "Speaker (Logitech Wireless Headset)");
        compare(names.getSanitisedDeviceName(device), "Logitech Wireless Headset");
    }

    // A headset whose halves share one name is labelled once.
    function test_linked_headset_pair() {
        const inputHalf = input("headset-in", "Headset (Jabra Evolve)");
        const outputHalf = App.audioDeviceManager.outputDeviceModel.findDevice("headset-out", "Headset (Jabra Evolve)");
        app.audio.companion = inputHalf;
        const info = createTemporaryObject(linkedComponent, testCase, {
            "outputDevice": outputHalf
        });
        compare(info.companionInputDevice, inputHalf);
        compare(info.linkedDeviceHasSameName, true);
        compare(info.isSystemDefaultDevice, false);
        compare(info.labelPrimary, "Jabra Evolve");
        compare(info.labelSecondary, "");
        compare(info.tooltipText, "");
        const defaultOutput = App.audioDeviceManager.outputDeviceModel.findDevice("default-out", "Default");
        info.outputDevice = defaultOutput;
        compare(info.isSystemDefaultDevice, true);
        compare(info.linkedDeviceHasSameName, false);
        compare(info.labelPrimary, "Headset (Jabra Evolve)");
        compare(info.labelSecondary, "");
        compare(info.tooltipText, "Headset (Jabra Evolve)");
    }

    Item {
        id: app

        // What the pair reads of the audio controller: the companion the linked model would find.
        property QtObject audio: QtObject {
            property var companion: null
            property QtObject linkedAudioDeviceProxyModel: QtObject {
                function getCompanionInputDevice(device) {
                    return app.audio.companion;
                }
            }
        }
    }
    Component {
        id: namesComponent

        AudioDeviceNameProcessor {}
    }
    Component {
        id: linkedComponent

        LinkedAudioDeviceInfo {}
    }
}
