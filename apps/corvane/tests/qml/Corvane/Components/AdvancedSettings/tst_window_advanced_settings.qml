import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane.Components.AdvancedSettings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The advanced settings window over the product's main window (Xvfb): its
// pages, the place it opens at, the push-to-talk recording it ends, the
// reset entry, the language switch and the pictures of each page.
TestCase {
    id: testCase

    property var app: null

    when: windowShown

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        App.coreSettings.setting("Language").value = "en";
    }
    function cleanup() {
        app.advancedSettingsOpen = false;
        app.settings.darkTheme.value = false;
        app.settings.lightThemeVariant.value = DesignTokens.LightThemeVariant.Standard;
        app.settings.darkStageOnly.value = false;
        App.audioDeviceManager.muteOutput = false;
        AppFixtures.setSpecialDeployChannel("");
        AppFixtures.setUpdatesAllowed(false);
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        App.coreSettings.setting("Language").value = "en";
        app.settings.pushToTalk.value = false;
        app.settings.pushToTalkKeys.value = [];
        AppFixtures.setGlobalKeyTapsAvailable(true);
        AppFixtures.setScreenshareQualityOverride("");
        AppFixtures.setCurrentRoom({});
        App.systemUtilities.launchOnSystemStartup = false;
        AppFixtures.setAudioDevices([], []);
        app.destroy();
        app = null;
        wait(0);
    }

    function openOn(category) {
        app.helpers.showAdvancedSettings(category);
        verify(app.advancedSettingsOpen);
        let window = null;
        tryVerify(() => {
            window = app.advancedSettingsWindow;
            return !!window && window.visible && !!window.pageLoader.item;
        }, 5000);
        return window;
    }

    // The stage tool menu opens the appearance page whatever was shown last.
    function test_opens_on_the_asked_page() {
        app.advancedSettingsPanel = Category.Audio;
        let window = openOn(Category.Appearance);
        compare(app.advancedSettingsPanel, Category.Appearance);
        compare(String(window.pageLoader.source).split("/").pop(), "SettingsAppearance.qml");
        verify(window.transientParent === app);
        compare(window.width, 1100);
        compare(window.height, 670);
        window.close();
        verify(!app.advancedSettingsOpen);
        compare(app.advancedSettingsPanel, Category.Appearance, "the page survives closing");
    }

    // Every menu entry shows its page, and each page names all its controls.
    function test_categories_and_accessible_names() {
        const window = openOn(Category.General);
        const pages = ["SettingsGeneral.qml", "SettingsAudio.qml", "SettingsVideo.qml", "SettingsAppearance.qml",
            "SettingsAccessibility.qml", "SettingsNetwork.qml", "SettingsHelp.qml", "SettingsAbout.qml"];
        const keys = ["general", "audio", "video", "appearance", "accessibility", "network", "help", "about"];
        for (let i = 0; i < keys.length; ++i) {
            const entry = findChild(window.menuColumn, "SettingsMenuItem tr_category_" + keys[i]);
            verify(entry, keys[i]);
            mouseClick(entry);
            compare(app.advancedSettingsPanel, i);
            tryVerify(() => !!window.pageLoader.item && window.pageLoader.status === Loader.Ready);
            compare(String(window.pageLoader.source).split("/").pop(), pages[i]);
            verify(entry.checked);
            compare(TestHelper.unnamedControls(window.contentItem), [], pages[i]);
        }
    }

    // Near a screen edge the window is pushed inside the available area; only its top may stand out by a margin.
    function test_placement_near_screen_edges_data() {
        return [{ "tag": "right bottom", "x": 5000, "y": 5000 }, { "tag": "left top", "x": -3000, "y": -3000 }];
    }
    function test_placement_near_screen_edges(data) {
        app.x = data.x;
        app.y = data.y;
        const window = openOn(Category.General);
        const area = app.screen.availableGeometry;
        const margin = DesignTokens.sizeSpacingMedium;
        verify(window.x >= area.x + margin - 1, "left " + window.x);
        verify(window.x + window.width <= area.x + area.width - margin + 1, "right " + window.x);
        verify(window.y >= area.y - margin - 1, "top " + window.y);
        verify(window.y + window.height <= area.y + area.height - margin + 1 || window.height > area.height,
               "bottom " + window.y);
    }

    // A press on the empty background ends a running shortcut recording.
    function test_background_press_cancels_recording() {
        const window = openOn(Category.Audio);
        verify(app.pttKeyRecorderHelper.canEnableRecording);
        app.pttKeyRecorderHelper.enabled = true;
        const background = findChild(window.contentItem, "WindowAdvancedSettings background");
        verify(background);
        // The empty lower part of the menu column.
        const at = background.mapToGlobal(128, window.height - 120);
        verify(TestHelper.xtestPointer("press", at.x, at.y));
        verify(TestHelper.xtestPointer("release", at.x, at.y));
        tryVerify(() => !app.pttKeyRecorderHelper.enabled);
        app.advancedSettingsPanel = Category.General;
        verify(!app.pttKeyRecorderHelper.canEnableRecording);
    }

    function test_reset_entry_only_where_supported() {
        let window = openOn(Category.General);
        verify(window.resetEntry.active);
        verify(window.resetEntry.item.visible);
        window.close();
        Platform.forcedPlatform = Platform.ForcedPlatformIOS;
        window = openOn(Category.General);
        verify(!window.resetEntry.active);
        verify(!findChild(window.contentItem, "WindowAdvancedSettings reset"));
    }

    // "Deutsch" relabels the whole window at once.
    function test_language_relabels_the_window() {
        const window = openOn(Category.General);
        const entry = findChild(window.menuColumn, "SettingsMenuItem tr_category_general");
        compare(entry.text, "General");
        App.coreSettings.setting("Language").value = "de";
        compare(entry.text, "Allgemein");
        compare(window.title, "Corvane-Einstellungen");
        compare(window.pageLoader.item.languageSelect.text, "Deutsch");
    }

    // Pictures of each page in the light, dark and accessible themes.
    function test_pictures_of_each_page() {
        const folder = TestHelper.screenshotFolder("advanced_settings");
        const window = openOn(Category.General);
        const themes = [["light", false, false], ["dark", true, false], ["accessible", false, true]];
        for (const [name, dark, accessible] of themes) {
            app.settings.darkTheme.value = dark;
            app.settings.lightThemeVariant.value = accessible ? DesignTokens.LightThemeVariant.A11y
                                                              : DesignTokens.LightThemeVariant.Standard;
            for (let i = 0; i < 8; ++i) {
                app.advancedSettingsPanel = i;
                tryVerify(() => !!window.pageLoader.item && window.pageLoader.status === Loader.Ready);
                wait(150);
                if (folder !== "")
                    verify(TestHelper.grabWindow(window, folder + "/page" + i + "_" + name + ".png"));
            }
        }
    }

    // A language without a catalogue leaves the interface in English, and the select says so.
    function test_an_unknown_language_reads_as_english() {
        App.coreSettings.setting("Language").value = "xx";
        const window = openOn(Category.General);
        compare(window.pageLoader.item.languageSelect.text, "English");
        compare(findChild(window.menuColumn, "SettingsMenuItem tr_category_general").text, "General");
    }

    // A special deploy channel shows its name in the disabled channel select and
    // keeps debug logging from being switched; without one both are open.
    function test_a_special_deploy_channel_data() {
        return [{ tag: "special channel", channel: "qa-nightly" }, { tag: "none", channel: "" }];
    }
    function test_a_special_deploy_channel(data) {
        AppFixtures.setSpecialDeployChannel(data.channel);
        AppFixtures.setUpdatesAllowed(true);
        const window = openOn(Category.General);
        const select = findChild(window.contentItem, "SettingsGeneral update channel");
        verify(select);
        compare(select.enabled, data.channel === "");
        if (data.channel !== "")
            compare(select.text, data.channel);
        window.selectCategory(Category.Help);
        tryVerify(() => !!findChild(window.contentItem, "SettingsHelp debug logs"));
        compare(findChild(window.contentItem, "SettingsHelp debug logs").enabled, data.channel === "");
    }

    // The light theme hides "Only in meeting room" and keeps its setting for the next dark theme.
    function test_the_light_theme_hides_only_in_room() {
        app.settings.darkTheme.value = true;
        app.settings.darkStageOnly.value = true;
        const window = openOn(Category.Appearance);
        const only = findChild(window.contentItem, "SettingsAppearance dark stage only");
        verify(only.visible);
        verify(only.checked);
        const light = findChild(window.contentItem, "SettingsAppearance light");
        tryVerify(() => light.visible && light.width > 0 && light.height > 0);
        waitForRendering(window.contentItem);
        mouseClick(light);
        tryCompare(app.settings.darkTheme, "value", false);
        tryVerify(() => !only.visible);
        compare(app.settings.darkStageOnly.value, true);
        waitForRendering(window.contentItem);
        mouseClick(findChild(window.contentItem, "SettingsAppearance dark"));
        tryCompare(app.settings.darkTheme, "value", true);
        tryVerify(() => only.visible);
        verify(only.checked);
    }

    // "(muted)" beside the speaker volume unmutes the speakers and goes.
    function test_the_muted_link_unmutes() {
        App.audioDeviceManager.muteOutput = true;
        const window = openOn(Category.Audio);
        const link = findChild(window.contentItem, "SettingsAudio muted");
        verify(link);
        tryVerify(() => link.visible && link.width > 0);
        waitForRendering(window.contentItem);
        mouseClick(link);
        compare(App.audioDeviceManager.muteOutput, false);
        tryVerify(() => !link.visible);
    }

    // A click on a check box of the pages switches its setting, and the mark
    // follows it both ways (the box shows the setting, never a state of its own).
    function test_check_boxes_follow_their_settings_data() {
        return [
            { tag: "push-to-talk", category: Category.Audio, name: "SettingsAudio ptt", setting: "pushToTalk" },
            { tag: "speaker status", category: Category.Audio, name: "SettingsAudio speaker status", setting: "alwaysShowSpeakerStatus" },
            { tag: "experimental", category: Category.General, name: "SettingsGeneral experimental", setting: "experimentalFeatures" },
            { tag: "spectators", category: Category.Appearance, name: "SettingsAppearance spectators", setting: "showSpectatorsOnSidebar" }
        ];
    }
    function test_check_boxes_follow_their_settings(data) {
        const window = openOn(data.category);
        const box = findChild(window.contentItem, data.name);
        verify(box, data.name);
        tryVerify(() => box.visible && box.width > 0);
        waitForRendering(window.contentItem);
        const before = app.settings[data.setting].value === true;
        compare(box.checked, before);
        mouseClick(box);
        compare(app.settings[data.setting].value, !before);
        compare(box.checked, !before);
        mouseClick(box);
        compare(app.settings[data.setting].value, before);
        compare(box.checked, before);
    }

    // Outside a room the speaker is open at all times (on the desktop) and the
    // microphone closed; the audio page opens the microphone as well, and
    // closing the window releases it once its enabler's delay has run out,
    // the speaker staying open.
    function test_the_audio_page_holds_the_devices_open() {
        const devices = App.audioDeviceManager;
        AppFixtures.setAudioDevices([{ id: "mic", name: "Desk Microphone" }], [{ id: "spk", name: "Loudspeakers" }]);
        tryVerify(() => app.audio.inputDevicesAvailable, 5000, "a microphone to open");
        tryVerify(() => devices.outputOpen, 5000, "the speaker open at home");
        verify(!devices.inputOpen, "the microphone closed at home");
        let window = openOn(Category.General);
        wait(300);
        verify(!devices.inputOpen, "the general page opens no microphone");
        window.selectCategory(Category.Audio);
        tryVerify(() => devices.inputOpen, 5000, "the microphone opened by the audio page");
        verify(devices.outputOpen, "the speaker open on the audio page");
        window.close();
        tryVerify(() => !devices.inputOpen, 10000, "the microphone released after closing");
        wait(300);
        verify(devices.outputOpen, "the speaker still open at home");
    }

    // Where the global key listener cannot tap the keyboard (a Wayland
    // session), push-to-talk shows the X11 notice in the recorder's place, and
    // its button switches push-to-talk off. (The listener keeps a tap once it
    // has made one and only enables it again, so this runs before any case
    // that switches push-to-talk on: test functions run by name.)
    function test_a_failing_key_listener_shows_the_x11_notice() {
        AppFixtures.setGlobalKeyTapsAvailable(false);
        app.settings.pushToTalkKeys.value = [Qt.Key_Control, Qt.Key_M];
        app.settings.pushToTalk.value = true;
        const window = openOn(Category.Audio);
        tryVerify(() => app.audio.pttListenerFailed, 5000, "the listener reports its failure");
        const notice = findChild(window.contentItem, "SettingsAudio ptt notice");
        const recorder = findChild(window.contentItem, "SettingsAudio ptt recorder");
        tryVerify(() => notice.visible);
        verify(!recorder.visible);
        verify(String(notice.text).indexOf("X11") !== -1, notice.text);
        const button = notice.primaryActions[0];
        tryVerify(() => button.visible && button.width > 0);
        waitForRendering(window.contentItem);
        mouseClick(button);
        compare(app.settings.pushToTalk.value, false);
        tryVerify(() => !notice.visible);
    }

    // A screen-share class given on the command line disables the bandwidth
    // select, which names and ticks that class whatever is stored. The menu
    // offers the reduced and the normal class only: higher ones come through
    // the override alone.
    function test_a_screen_share_override_data() {
        return [{ tag: "override", override: "low" }, { tag: "none", override: "" }];
    }
    function test_a_screen_share_override(data) {
        app.settings.screenShareQuality.value = "medium";
        AppFixtures.setScreenshareQualityOverride(data.override);
        const window = openOn(Category.Video);
        const select = window.pageLoader.item.screenShareSelect;
        compare(select.enabled, data.override === "");
        compare(window.pageLoader.item.screenShareQualityShown, data.override !== "" ? data.override : "medium");
        // The rows are made when the menu first opens, in the menu's panel.
        select.selectMenu.open();
        tryVerify(() => select.selectMenu.isOpen, 3000, "the menu opens");
        const row = quality => findChild(select.selectMenu.panel, "SettingsVideo screen share " + quality);
        const offered = ["low", "medium"];
        tryVerify(() => offered.every(quality => !!row(quality)), 5000, "the rows of the menu");
        verify(!row("high"), "no row of a higher class");
        const ticked = offered.filter(quality => row(quality).checked);
        compare(ticked, [data.override !== "" ? data.override : "medium"]);
        compare(select.text, row(ticked[0]).text);
        select.selectMenu.close();
        AppFixtures.setScreenshareQualityOverride("");
    }

    // The mini-window box only where the mini window is available (X11, in a
    // room that allows it); the autostart box on Windows only.
    function test_mini_window_and_autostart_boxes_data() {
        return [
            { tag: "at home", room: null, platform: Platform.ForcedPlatformOff, mini: false, autostart: false },
            { tag: "in a room", room: { id: "r1", name: "Room one" }, platform: Platform.ForcedPlatformOff, mini: true, autostart: false },
            { tag: "in a room without it", room: { id: "r1", name: "Room one", disableMiniWindow: true }, platform: Platform.ForcedPlatformOff, mini: false, autostart: false },
            { tag: "windows", room: null, platform: Platform.ForcedPlatformWindows, mini: false, autostart: true }
        ];
    }
    function test_mini_window_and_autostart_boxes(data) {
        app.settings.enableFeatureMiniWindow.value = true;
        if (data.room)
            AppFixtures.setCurrentRoom(data.room);
        Platform.forcedPlatform = data.platform;
        const window = openOn(Category.General);
        const mini = findChild(window.contentItem, "SettingsGeneral mini window");
        verify(mini);
        compare(mini.visible, data.mini);
        const autostart = findChild(window.contentItem, "SettingsGeneral autostart");
        compare(!!autostart && autostart.visible, data.autostart);
        if (data.autostart) {
            tryVerify(() => autostart.width > 0);
            waitForRendering(window.contentItem);
            const before = App.systemUtilities.launchOnSystemStartup === true;
            mouseClick(autostart);
            compare(App.systemUtilities.launchOnSystemStartup, !before);
            compare(autostart.checked, !before);
        }
    }
}
