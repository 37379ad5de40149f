import QtQuick
import QtTest
import Zentra
import Corvane.Settings
import CorvaneTest
import ruzazu

// The development settings have a file only in developer mode; the marketing
// settings are never written on the desktop.
TestCase {
    id: testCase

    readonly property string devFile: "app_settings_dev.ini"

    function cleanup() {
        App.devMode = false;
        ZentraUtils.animationSpeedFactor = 1;
        SettingsFiles.clear();
    }
    function init() {
        SettingsFiles.clear();
    }

    function test_no_file_outside_developer_mode() {
        const settings = createTemporaryObject(devComponent, testCase);
        compare(settings.devLinkAppKey.value, "");
        settings.showAFIOverlay.value = true;
        settings.minimalStage.value = true;
        settings.destroy();
        wait(1500);
        compare(SettingsFiles.exists(devFile), false);
    }

    // Developer mode switched on applies the stored values at once; off again keeps the file.
    function test_developer_mode_attaches_the_file() {
        verify(SettingsFiles.writeValues(devFile, {
            "ShowAFIOverlay": true,
            "AnimationSpeedFactor": 0.5,
            "DevLinkAppKey": "0123456789abcdef0123456789abcdef"
        }));
        const settings = createTemporaryObject(devComponent, testCase);
        compare(settings.showAFIOverlay.value, false);
        compare(ZentraUtils.animationSpeedFactor, 1);
        App.devMode = true;
        compare(settings.showAFIOverlay.value, true);
        compare(settings.devLinkAppKey.value, "0123456789abcdef0123456789abcdef");
        // The factor is handed to the UI library, which keeps its own at 1; the stored one stays.
        compare(settings.animationSpeedFactor.value, 0.5);
        compare(ZentraUtils.animationSpeedFactor, 1);
        App.devMode = false;
        settings.minimalStage.value = true;
        tryVerify(() => String(SettingsFiles.value(devFile, "MinimalStage")) === "true", 3000);
        compare(String(SettingsFiles.value(devFile, "AnimationSpeedFactor")), "0.5");
    }

    function test_defaults() {
        const settings = createTemporaryObject(devComponent, testCase);
        let count = 0;
        for (const name of TestHelper.propertyNames(settings)) {
            const setting = settings[name];
            if (setting && setting.key !== undefined)
                ++count;
        }
        compare(count, 28);
        compare(settings.uiTestbenchWindowState.value, "Controls");
        compare(settings.selectedDevSettingsContent.value, "app");
        compare(settings.enableDevLinkNotifications.value, true);
        compare(settings.addDevLinkSessionSeed.value, true);
        compare(settings.devSettingsWindowGeometry.ready, false);
    }

    function test_marketing_settings() {
        const settings = createTemporaryObject(marketingComponent, testCase);
        compare(settings.webToAppDialogDismissed.value, false);
        settings.destroy();
        wait(1200);
        compare(SettingsFiles.exists("marketing_settings.ini"), false, "nothing is written on the desktop");
    }

    Component {
        id: devComponent

        DynSettingsDevelopment {}
    }
    Component {
        id: marketingComponent

        DynSettingsMarketingMessages {}
    }
}
