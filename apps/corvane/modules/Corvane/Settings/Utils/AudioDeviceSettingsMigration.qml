import QtQml
import Corvane.UIKit as UIKit
import ruzazu

// Moves the former global audio settings into the files of the devices chosen
// at the time, once per session and direction, as soon as a device of that
// direction is loaded. The audio controller runs it whenever it re-applies the
// preferred devices.
UIKit.Object {
    id: root

    function runMigration() {
        internal.migrateInput();
        internal.migrateOutput();
    }

    DynSettingsMigrationHelper {
        id: helper
    }

    QtObject {
        id: internal

        property bool inputDone: false
        property bool outputDone: false

        function appProperty(name) {
            return typeof app !== "undefined" && app ? app[name] : null;
        }
        function migrateInput() {
            const input = appProperty("settingsAudioInputDevice");
            const settings = appProperty("settings");
            if (inputDone || App.audioDeviceManager.inputDeviceModel.empty || !input || !input.isReady)
                return;
            helper.migrateSetting({
                "getSetting": () => settings ? settings.audioNoiseReduction : null,
                "migrateTo": input.enableDenoiser
            });
            helper.migrateSetting({
                "getSetting": () => App.coreSettings.setting("VoiceActivationLevel"),
                "migrateTo": input.__migrationInternal.levelVAD
            });
            helper.migrateSetting({
                "getSetting": () => App.coreSettings.setting("VoiceActivationLevelWithDenoiser"),
                "migrateTo": input.__migrationInternal.levelVADDenoised
            });
            inputDone = true;
        }
        function migrateOutput() {
            const output = appProperty("settingsAudioOutputDevice");
            const settings = appProperty("settings");
            if (outputDone || App.audioDeviceManager.outputDeviceModel.empty || !output || !output.isReady)
                return;
            helper.migrateSetting({
                "getSetting": () => settings ? settings.enableAEC : null,
                "migrateTo": output.enableAEC
            });
            helper.migrateSetting({
                "getSetting": () => App.coreSettings.setting("VolumeOutputLevel"),
                "migrateTo": output.levelVolume
            });
            outputDone = true;
        }
    }
}
