import QtQuick
import QtTest
import Zentra
import Corvane.Settings
import CorvaneTest
import ruzazu

// The application settings in the test's own data folder: what the file holds
// after a change, the defaults of the platforms and what a broken file does.
TestCase {
    id: testCase

    readonly property string fileName: "app_settings_local.ini"

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        Platform.forcedUIMode = Platform.UIModeAutomatic;
        SettingsFiles.clear();
    }
    function createSettings() {
        const settings = createTemporaryObject(settingsComponent, testCase);
        verify(settings, "DynSettingsApp is created");
        return settings;
    }
    function init() {
        SettingsFiles.clear();
    }

    function test_background_image_prefix_data() {
        return [{
                "tag": "old resource prefix",
                "stored": "qrc:/modules/Corvane/Assets/VirtualBackgrounds/Default/forest.jpg",
                "expected": "qrc:/qt/qml/Corvane/Assets/VirtualBackgrounds/Default/forest.jpg"
            }, {
                "tag": "prefix further in",
                "stored": "file:///home/user/qrc:/modules/picture.png",
                "expected": "file:///home/user/qrc:/modules/picture.png"
            }, {
                "tag": "new prefix",
                "stored": "qrc:/qt/qml/Corvane/Assets/x.png",
                "expected": "qrc:/qt/qml/Corvane/Assets/x.png"
            }];
    }
    function test_background_image_prefix(data) {
        verify(SettingsFiles.writeValues(fileName, {
            "FaceVideoBackgroundMattingImagePath": data.stored
        }));
        const settings = createSettings();
        compare(settings.faceVideoBackgroundMattingImagePath.value, data.expected);
    }

    function test_broken_files_data() {
        return [{
                "tag": "binary garbage",
                "size": 4096
            }, {
                "tag": "10 MB of garbage",
                "size": 10 * 1024 * 1024
            }];
    }
    // Whatever the file holds, every setting keeps its default, and the next
    // save replaces the file.
    function test_broken_files(data) {
        verify(SettingsFiles.writeGarbage(fileName, data.size));
        let settings = createSettings();
        compare(settings.darkTheme.value, false);
        compare(settings.fontScaleFactor.value, 1);
        compare(settings.screenShareQuality.value, "medium");
        settings.darkTheme.value = true;
        settings.destroy();
        tryVerify(() => SettingsFiles.keys(fileName).indexOf("DarkTheme") >= 0, 5000);
        compare(String(SettingsFiles.value(fileName, "DarkTheme")), "true");
    }

    // Every key of the wrong type: the defaults stay, the next save drops them.
    function test_wrong_types() {
        verify(SettingsFiles.writeValues(fileName, {
            "DarkTheme": "not a bool at all",
            "FontScaleFactor": "big",
            "NotificationStyle": "loud",
            "PTTKeys": "Control",
            "MainWindowGeometry": "somewhere",
            "ExpandedTreeViewRoomListNodes": 17
        }));
        const settings = createSettings();
        compare(settings.darkTheme.value, false);
        compare(settings.fontScaleFactor.value, 1);
        compare(settings.notificationStyle.value, 1);
        compare(settings.pushToTalkKeys.value, [Qt.Key_Control]);
        compare(settings.expandedTreeViewRoomListNodes.value, []);
        compare(settings.appWindowRect.ready, false);
        settings.autoActivateMic.value = true;
        settings.autoActivateMic.value = false;
        tryVerify(() => !SettingsFiles.exists(fileName), 5000, "the bad values are dropped at the next save: "
                  + SettingsFiles.text(fileName));
    }

    // A read-only file: the values are read, a save logs its failure once and is not retried.
    function test_read_only_file() {
        verify(SettingsFiles.writeValues(fileName, {
            "DarkTheme": true
        }));
        verify(SettingsFiles.setReadOnly(fileName, true));
        const settings = createSettings();
        compare(settings.darkTheme.value, true);
        TestHelper.startMessageCapture();
        settings.fontScaleFactor.value = 1.5;
        wait(2500);
        const messages = TestHelper.takeMessages().filter(message => message.indexOf("in QSettings file") >= 0);
        verify(messages.length <= 1, "one log line at most: " + messages.join("\n"));
        SettingsFiles.setReadOnly(fileName, false);
    }

    function test_chat_font_scale() {
        const settings = createSettings();
        settings.fontScaleFactor.value = 1.35;
        function chatFactor() {
            return settings.fontScaleFactorChat.value <= 0 ? settings.fontScaleFactor.value : settings.fontScaleFactorChat.value;
        }
        compare(settings.fontScaleFactorChat.value, -1);
        compare(chatFactor(), 1.35);
        settings.fontScaleFactorChat.value = 1.5;
        compare(chatFactor(), 1.5);
        settings.fontScaleFactor.value = 1.2;
        compare(chatFactor(), 1.5);
    }

    // One change creates the file with just that key; the default again removes it.
    function test_fresh_installation() {
        const settings = createSettings();
        compare(SettingsFiles.exists(fileName), false);
        settings.darkTheme.value = true;
        tryVerify(() => SettingsFiles.exists(fileName), 3000);
        compare(SettingsFiles.keys(fileName), ["DarkTheme"]);
        settings.darkTheme.value = false;
        tryVerify(() => !SettingsFiles.exists(fileName), 3000);
    }

    function test_full_tab_navigation_data() {
        return [{
                "tag": "Linux, nothing stored",
                "platform": Platform.ForcedPlatformOff,
                "stored": undefined,
                "expected": true
            }, {
                "tag": "macOS, nothing stored",
                "platform": Platform.ForcedPlatformMacOS,
                "stored": undefined,
                "expected": false
            }, {
                "tag": "macOS, true stored",
                "platform": Platform.ForcedPlatformMacOS,
                "stored": true,
                "expected": true
            }, {
                "tag": "Windows, nothing stored",
                "platform": Platform.ForcedPlatformWindows,
                "stored": undefined,
                "expected": true
            }];
    }
    function test_full_tab_navigation(data) {
        Platform.forcedPlatform = data.platform;
        if (data.stored !== undefined)
            verify(SettingsFiles.writeValues(fileName, {
                "FullTabNavigation": data.stored
            }));
        const settings = createSettings();
        compare(settings.fullTabNavigation.value, data.expected);
    }

    // The defaults of the other platforms, as the first state that applies sets them.
    function test_platform_defaults_data() {
        return [{
                "tag": "desktop",
                "mode": Platform.UIModeAutomatic,
                "platform": Platform.ForcedPlatformOff,
                "darkTheme": false,
                "alwaysShowSpeakerStatus": false,
                "stageLayout": 0,
                "allowDownstreamCutOff": false,
                "screenShareQuality": "medium",
                "sharpness": 0.15
            }, {
                "tag": "phone",
                "mode": Platform.UIModePhone,
                "platform": Platform.ForcedPlatformAndroid,
                "darkTheme": true,
                "alwaysShowSpeakerStatus": true,
                "stageLayout": 1,
                "allowDownstreamCutOff": true,
                "screenShareQuality": "medium",
                "sharpness": 0.15
            }, {
                "tag": "tablet",
                "mode": Platform.UIModeTablet,
                "platform": Platform.ForcedPlatformIOS,
                "darkTheme": true,
                "alwaysShowSpeakerStatus": true,
                "stageLayout": 1,
                "allowDownstreamCutOff": false,
                "screenShareQuality": "medium",
                "sharpness": 0.15
            }, {
                "tag": "web build without web codecs",
                "mode": Platform.UIModeAutomatic,
                "platform": Platform.ForcedPlatformWasm,
                "darkTheme": false,
                "alwaysShowSpeakerStatus": true,
                "stageLayout": 0,
                "allowDownstreamCutOff": true,
                "screenShareQuality": "low",
                "sharpness": 0.1
            }];
    }
    function test_platform_defaults(data) {
        Platform.forcedUIMode = data.mode;
        Platform.forcedPlatform = data.platform;
        const settings = createSettings();
        compare(settings.darkTheme.value, data.darkTheme);
        compare(settings.alwaysShowSpeakerStatus.value, data.alwaysShowSpeakerStatus);
        compare(settings.stageLayout.value, data.stageLayout);
        compare(settings.allowDownstreamCutOff.value, data.allowDownstreamCutOff);
        compare(settings.screenShareQuality.value, data.screenShareQuality);
        fuzzyCompare(settings.videoPostProcessingSharpness.value, data.sharpness, 1e-9);
    }

    function test_light_theme_variant_is_text() {
        const settings = createSettings();
        compare(settings.lightThemeVariant.type, Setting.String);
        compare(settings.lightThemeVariant.value, "0");
        settings.lightThemeVariant.value = "1";
        settings.destroy();
        tryVerify(() => SettingsFiles.exists(fileName), 3000);
        verify(SettingsFiles.text(fileName).indexOf("lightThemeVariant=1") >= 0, SettingsFiles.text(fileName));
        const again = createSettings();
        compare(again.lightThemeVariant.value, "1");
    }

    // Every published setting is a Setting of the group, and the language is the core's.
    function test_published_settings() {
        const settings = createSettings();
        let count = 0;
        const keys = {};
        for (const name of TestHelper.propertyNames(settings)) {
            const setting = settings[name];
            if (!setting || setting.key === undefined || name === "language")
                continue;
            verify(!keys[setting.key], setting.key + " once");
            keys[setting.key] = true;
            ++count;
        }
        compare(count, 103);
        compare(settings.language, App.coreSettings.setting("Language"));
        compare(settings.pushToTalkKeys.value, [Qt.Key_Control]);
        compare(settings.keyNavigationMap.value, JSON.stringify([[Qt.Key_Up], [Qt.Key_Down], [Qt.Key_Left], [Qt.Key_Right],
                    [Qt.Key_Enter, Qt.Key_Return, Qt.Key_Space, Qt.Key_Select], [Qt.Key_Escape], [Qt.Key_Menu]]));
        // Settings with a default are ready at once; a geometry is unset until a window stores one.
        verify(settings.darkTheme.ready);
        verify(settings.a11yIncludeGroupMessageContent.ready);
        compare(settings.appWindowRect.ready, false);
        settings.appWindowRect.value = Qt.rect(10, 20, 300, 400);
        compare(settings.appWindowRect.ready, true);
    }

    Component {
        id: settingsComponent

        DynSettingsApp {}
    }
}
