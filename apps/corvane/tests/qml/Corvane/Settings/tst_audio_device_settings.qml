import QtQuick
import QtTest
import Corvane.Settings
import Corvane.Settings.Utils
import CorvaneTest
import ruzazu

// The per-device audio settings against the real device models of the test
// App, in the test's own data folder.
TestCase {
    id: testCase

    function cleanup() {
        App.audioDeviceManager.inputDevice = null;
        App.audioDeviceManager.outputDevice = null;
        app.settingsAudioInputDevice = null;
        app.settingsAudioOutputDevice = null;
        app.settings = null;
        App.coreSettings.setting("VoiceActivationLevel").reset();
        SettingsFiles.clear();
    }
    function init() {
        SettingsFiles.clear();
        AppFixtures.setAudioDevices([{
                    "id": "mic-a",
                    "name": "Microphone (USB A)"
                }, {
                    "id": "mic-b",
                    "name": "Microphone (USB B)",
                    "isSystemDefault": true
                }, {
                    "id": "default-in",
                    "name": "Default",
                    "isDefault": true
                }, {
                    "id": "",
                    "name": ""
                }, {
                    "id": "",
                    "name": "Nameless USB Mic"
                }], [{
                    "id": "headset",
                    "name": "Headset",
                    "isHeadset": true,
                    "isLikelyHeadset": true
                }, {
                    "id": "speakers",
                    "name": "Speakers"
                }]);
    }
    function input(id, name) {
        return App.audioDeviceManager.inputDeviceModel.findDevice(id, name);
    }
    function output(id, name) {
        return App.audioDeviceManager.outputDeviceModel.findDevice(id, name);
    }

    function test_device_switch_keeps_each_devices_values() {
        const settings = createTemporaryObject(inputComponent, testCase);
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        tryVerify(() => settings.isReady && settings.deviceId === "mic-a", 3000);
        compare(settings.filename, "audio_input_" + Qt.md5("mic-a") + "_v8.ini");
        settings.enableDenoiser.value = false;
        settings.levelVAD.value = 0.7;
        App.audioDeviceManager.inputDevice = input("mic-b", "Microphone (USB B)");
        tryVerify(() => settings.isReady && settings.deviceId === "mic-b", 3000);
        compare(settings.enableDenoiser.value, true);
        compare(settings.levelVAD.value, 0.4);
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        tryVerify(() => settings.isReady && settings.deviceId === "mic-a", 3000);
        compare(settings.enableDenoiser.value, false);
        fuzzyCompare(settings.levelVAD.value, 0.7, 1e-6);
        fuzzyCompare(App.audioDeviceManager.vadLevelWithoutDenoiser, 0.7, 1e-6);
        verify(SettingsFiles.exists("audio_input_" + Qt.md5("mic-b") + "_v8.ini"), "every chosen device has its file");
    }

    // A new device's file records which device it belongs to, for the microphone and the speaker,
    // and its load refuses nothing (its list is written after the load).
    function test_a_new_device_file_records_its_device() {
        LogRecords.clear();
        const inputSettings = createTemporaryObject(inputComponent, testCase);
        const outputSettings = createTemporaryObject(outputComponent, testCase);
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        App.audioDeviceManager.outputDevice = output("speakers", "Speakers");
        tryVerify(() => inputSettings.isReady && outputSettings.isReady, 3000);
        for (const [settings, id, name] of [[inputSettings, "mic-a", "Microphone (USB A)"],
                                             [outputSettings, "speakers", "Speakers"]]) {
            tryVerify(() => {
                const info = SettingsFiles.value(settings.filename, "DeviceInfo");
                return !!info && info.length === 3 && info[0] === id && info[2] === name;
            }, 5000, settings.filename + " names " + id + ": " + SettingsFiles.text(settings.filename));
        }
        compare(LogRecords.withPrefix("can't set a value of wrong type").map(r => r.fields.obj), []);
    }

    // Without an id the name is digested; without both, all such devices share the digest of "".
    function test_file_names_without_id() {
        const settings = createTemporaryObject(inputComponent, testCase);
        App.audioDeviceManager.inputDevice = input("", "Nameless USB Mic");
        tryVerify(() => settings.isReady, 3000);
        compare(settings.filename, "audio_input_" + Qt.md5("Nameless USB Mic") + "_v8.ini");
        App.audioDeviceManager.inputDevice = input("", "");
        tryVerify(() => settings.isReady && settings.deviceName === "", 3000);
        compare(settings.filename, "audio_input_d41d8cd98f00b204e9800998ecf8427e_v8.ini");
    }

    // The system-default entry uses the file of the device it maps to.
    function test_default_entry_uses_the_mapped_device() {
        const settings = createTemporaryObject(inputComponent, testCase);
        App.audioDeviceManager.inputDevice = input("default-in", "Default");
        tryVerify(() => settings.isReady, 3000);
        compare(settings.deviceId, "mic-b");
        compare(settings.filename, "audio_input_" + Qt.md5("mic-b") + "_v8.ini");
    }

    function test_denoiser_switches_the_threshold() {
        const settings = createTemporaryObject(inputComponent, testCase);
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        tryVerify(() => settings.isReady, 3000);
        settings.enableDenoiser.value = true;
        compare(settings.levelVAD.key, "LevelVADDenoised");
        settings.levelVAD.value = 0.25;
        settings.enableDenoiser.value = false;
        compare(settings.levelVAD.key, "LevelVAD");
        compare(settings.levelVAD.value, 0.4);
        fuzzyCompare(App.audioDeviceManager.vadLevelWithDenoiser, 0.25, 1e-6);
    }

    // Without a device file the modes follow the speaker: 7 with a headset, 31 with loudspeakers.
    function test_vad_modes_default_follows_the_speaker_data() {
        return [{
                "tag": "headset",
                "id": "headset",
                "name": "Headset",
                "modes": 7
            }, {
                "tag": "loudspeakers",
                "id": "speakers",
                "name": "Speakers",
                "modes": 31
            }];
    }
    function test_vad_modes_default_follows_the_speaker(data) {
        const outputSettings = createTemporaryObject(outputComponent, testCase);
        const inputSettings = createTemporaryObject(inputComponent, testCase);
        app.settingsAudioOutputDevice = outputSettings;
        App.audioDeviceManager.outputDevice = output(data.id, data.name);
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        tryVerify(() => outputSettings.isReady && inputSettings.isReady, 3000);
        compare(inputSettings.modesVAD.value, data.modes);
    }

    // Settings kept under the device's former id follow it, unless the new name has a file.
    function test_fallback_file_is_taken_over_data() {
        return [{
                "tag": "no file of the new name",
                "newFile": false,
                "expected": 0.9
            }, {
                "tag": "a file of the new name",
                "newFile": true,
                "expected": 0.3
            }];
    }
    function test_fallback_file_is_taken_over(data) {
        const oldName = "audio_input_" + Qt.md5("old-id") + ".ini";
        const newName = "audio_input_" + Qt.md5("mic-a") + "_v8.ini";
        verify(SettingsFiles.writeValues(oldName, {
            "LevelVADDenoised": 0.9
        }));
        if (data.newFile)
            verify(SettingsFiles.writeValues(newName, {
                "LevelVADDenoised": 0.3
            }));
        const device = input("old-id", "Microphone (USB A)");
        compare(device.fallbackId, "old-id");
        const settings = createTemporaryObject(inputComponent, testCase);
        App.audioDeviceManager.inputDevice = device;
        tryVerify(() => settings.isReady, 3000);
        fuzzyCompare(settings.levelVAD.value, data.expected, 1e-6);
        compare(SettingsFiles.exists(oldName), data.newFile);
    }

    // Values written while no device is loaded are not stored.
    function test_placeholders_store_nothing() {
        const settings = createTemporaryObject(inputComponent, testCase);
        compare(settings.isReady, false);
        compare(settings.levelVAD.key, "LevelVADDenoised");
        settings.enableDenoiser.value = false;
        settings.reset();
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        tryVerify(() => settings.isReady, 3000);
        compare(settings.enableDenoiser.value, true);
    }

    function test_migration_moves_the_core_values_once() {
        App.coreSettings.setting("VoiceActivationLevel").value = 0.6;
        app.settings = createTemporaryObject(appSettingsComponent, testCase);
        app.settings.enableAEC.value = false;
        const inputSettings = createTemporaryObject(inputComponent, testCase);
        const outputSettings = createTemporaryObject(outputComponent, testCase);
        app.settingsAudioInputDevice = inputSettings;
        app.settingsAudioOutputDevice = outputSettings;
        App.audioDeviceManager.inputDevice = input("mic-a", "Microphone (USB A)");
        App.audioDeviceManager.outputDevice = output("speakers", "Speakers");
        tryVerify(() => inputSettings.isReady && outputSettings.isReady, 3000);
        const migration = createTemporaryObject(migrationComponent, testCase);
        migration.runMigration();
        fuzzyCompare(inputSettings.__migrationInternal.levelVAD.value, 0.6, 1e-6);
        fuzzyCompare(App.coreSettings.setting("VoiceActivationLevel").value, 0.45, 1e-6);
        compare(outputSettings.enableAEC.value, false);
        compare(app.settings.enableAEC.value, true);
        // A second run (and a later start) moves nothing.
        App.coreSettings.setting("VoiceActivationLevel").value = 0.8;
        migration.runMigration();
        fuzzyCompare(inputSettings.__migrationInternal.levelVAD.value, 0.6, 1e-6);
    }

    Item {
        id: app

        property QtObject settings: null
        property QtObject settingsAudioInputDevice: null
        property QtObject settingsAudioOutputDevice: null
    }
    Component {
        id: inputComponent

        DynSettingsAudioDeviceInput {}
    }
    Component {
        id: outputComponent

        DynSettingsAudioDeviceOutput {}
    }
    Component {
        id: appSettingsComponent

        DynSettingsApp {}
    }
    Component {
        id: migrationComponent

        AudioDeviceSettingsMigration {}
    }
}
