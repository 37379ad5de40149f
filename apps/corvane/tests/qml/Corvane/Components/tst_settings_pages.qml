import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The settings pages over the main window: the root page's rows and footer,
// the dark theme against the accessible one, the feature settings' groups and
// upload limit, the preview rows' table, the keyboard shortcut list by
// platform, language and developer mode, the graphics, support and about
// entries of the general page, and their pictures.
TestCase {
    id: testCase

    property var app: null
    property var host: null

    name: "SettingsPages"
    when: windowShown

    Component {
        id: hostComponent

        Rectangle {
            property alias frame: frameItem

            anchors.fill: parent
            color: DesignTokens.colorBackgroundBase
            z: 100

            Rectangle {
                id: frameItem

                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: DesignTokens.sizeSpacingSmall
                border.color: DesignTokens.colorBorderPanelBase
                color: DesignTokens.colorBackgroundPanelBase
                radius: DesignTokens.sizeRadiusPanelBase
                width: DesignTokens.sizeWidthSidebarStageBase
            }
        }
    }
    Component {
        id: rootPage

        ListSubViewSettings {}
    }
    Component {
        id: featurePage

        ListSubViewGeneralFeatureSettings {}
    }
    Component {
        id: previewsPage

        ListSubViewFeaturePreviews {}
    }
    Component {
        id: shortcutsPage

        ListSubViewKeyboardShortcuts {}
    }
    Component {
        id: generalPage

        ListSubViewGeneralSettings {}
    }
    Component {
        id: shortcutRow

        ListItemKeyboardShortcut {}
    }

    function init() {
        // No page stacks an item that is anchored in place.
        failOnWarning(/anchors for items inside Column/);
        AppFixtures.setPolicyDirectory(AppFixtures.dataPath("policies-none"));
        AppFixtures.setMlProcessingAvailable(true);
        makeWindow();
        app.settings.language.value = "en";
    }
    function makeWindow() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null, { width: 1000, height: 800 });
        tryCompare(app, "mainWindowStartupComplete", true);
        // (The window takes the size it had last.)
        app.width = 1000;
        app.height = 800;
        host = hostComponent.createObject(app.contentItem);
    }

    function cleanup() {
        if (host)
            host.destroy();
        host = null;
        wait(0);
        const s = app.settings;
        s.darkTheme.value = false;
        s.a11yTheme.value = false;
        s.enableNextGenVirtualBackground.value = true;
        s.enablePlatformRoomListTreeViewFeaturePreview.value = false;
        s.macScreenShareWithAudio.value = false;
        s.language.value = "en";
        app.settingsFileShare.uploadSpeedLimit.value = 3145728;
        App.fileShareManager.uploadSpeedLimit = 0;
        App.devMode = false;
        App.renderBackend = "";
        App.verboseLogs = false;
        App.clearCalls();
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        AppFixtures.setPolicyDirectory("");
        AppFixtures.setMlProcessingAvailable(undefined);
        app.destroy();
        wait(0);
        app = null;
        // (The window wrote its settings as it went: the next test starts from the defaults.)
        SettingsFiles.clear();
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    function show(component, properties) {
        const page = component.createObject(host.frame, properties || {});
        verify(page, "made");
        page.anchors.fill = host.frame;
        page.visible = true;
        page.active = true;
        tryVerify(() => !!page.contentItem);
        waitForRendering(page.contentItem);
        return page;
    }
    // Clicks |row| once it is laid out and scrolled into view, with |modifiers| held if given.
    function clickRow(page, row, modifiers) {
        tryVerify(() => row.visible && row.width > 0 && row.height > 0);
        waitForRendering(page.contentItem);
        row.forceActiveFocus();
        scrollIntoView(row);
        waitForRendering(page.contentItem);
        settled(row);
        mouseClick(row, undefined, undefined, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers);
    }
    // Opens the accordion |entry| of |page| by its title row.
    function expand(page, entry) {
        verify(entry, "the entry");
        clickRow(page, entry.titleListItem);
        tryVerify(() => entry.expanded);
    }
    // Scrolls the flickable that holds |row| until the row lies inside it, as a user's wheel would.
    function scrollIntoView(row) {
        for (let flickable = row.parent; flickable; flickable = flickable.parent) {
            if (flickable.contentY === undefined || flickable.contentHeight === undefined || !flickable.contentItem)
                continue;
            const top = row.mapToItem(flickable.contentItem, 0, 0).y;
            const room = flickable.height;
            // (An inner list that does not scroll, an accordion's, is passed for the one around it.)
            const most = Math.max(0, flickable.contentHeight - room);
            if (most > 0 && (top < flickable.contentY || top + row.height > flickable.contentY + room))
                flickable.contentY = Math.min(most, Math.max(0, top - (room - row.height) / 2));
        }
    }
    // Waits until |row| stands still inside the window (a scroll into view may still move it).
    function settled(row) {
        let last = null;
        tryVerify(() => {
            // (An accordion still opening moves the row and grows the list: scroll again each look.)
            scrollIntoView(row);
            const at = row.mapToItem(null, 0, 0);
            const still = last !== null && at.x === last.x && at.y === last.y;
            last = at;
            return still && at.y >= 0 && at.y + row.height <= app.height;
        }, 5000, "the row stands still in view");
    }
    function shown(page, name) {
        const item = findNamed(page.contentItem, name);
        return !!item && item.visible;
    }
    function rows(page) {
        const found = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (child.label !== undefined && child.shortcut !== undefined)
                    found.push(child);
                walk(child);
            }
        };
        walk(page.contentItem);
        return found;
    }
    function shortcutRowNamed(page, name) {
        const item = findNamed(page.contentItem, "ListSubViewKeyboardShortcuts " + name);
        return item && item.visible ? item : null;
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("settings_pages");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(app.contentItem);
        wait(300);
        waitForRendering(app.contentItem);
        verify(TestHelper.grabWindow(app, path), path);
        return path;
    }

    // Root page.

    function test_root_rows_by_build_and_mode_data() {
        return [
            { tag: "development build", production: false, devMode: false, channel: true, developer: false },
            { tag: "production build", production: true, devMode: false, channel: false, developer: false },
            { tag: "developer mode", production: false, devMode: true, channel: true, developer: true }
        ];
    }
    function test_root_rows_by_build_and_mode(data) {
        App.devMode = data.devMode;
        const page = show(rootPage, { productionBuild: data.production });
        compare(shown(page, "ListItemUpdateChannel"), data.channel);
        compare(shown(page, "ListItemEnterSubViewDeveloperSettings"), data.developer);
        // Offered on Windows only.
        compare(shown(page, "ListItemEnterCameraDeviceSurvey"), false);
        verify(shown(page, "ListItemEnterSubViewNewsFeed"));
        verify(shown(page, "ListItemSwitchDarkTheme"));
        verify(shown(page, "SliderSpeakerVolume"));
    }

    function test_dark_theme_against_the_accessible_theme() {
        const s = app.settings;
        s.a11yTheme.value = true;
        const page = show(rootPage);
        const dark = findNamed(page.contentItem, "ListItemSwitchDarkTheme");
        clickRow(page, dark);
        compare(s.darkTheme.value, true);
        compare(s.a11yTheme.value, false);
        clickRow(page, dark);
        compare(s.darkTheme.value, false);
        compare(s.a11yTheme.value, true);
        page.destroy();
        // A new showing remembers nothing: dark off leaves the accessible theme off.
        s.darkTheme.value = true;
        s.a11yTheme.value = true;
        const again = show(rootPage);
        clickRow(again, findNamed(again.contentItem, "ListItemSwitchDarkTheme"));
        compare(s.darkTheme.value, false);
        compare(s.a11yTheme.value, false);
    }

    // A stored "DarkTheme" of text leaves the light theme in force; the switch
    // reads off and its first click stores a flag.
    function test_a_dark_theme_stored_as_text() {
        host.destroy();
        host = null;
        app.destroy();
        wait(0);
        verify(SettingsFiles.writeValues("app_settings_local.ini", { "DarkTheme": "yes please" }));
        makeWindow();
        const s = app.settings;
        compare(s.darkTheme.value, false);
        const page = show(rootPage);
        const dark = findNamed(page.contentItem, "ListItemSwitchDarkTheme");
        compare(dark.checked, false);
        clickRow(page, dark);
        compare(s.darkTheme.value, true);
        verify(dark.checked);
        tryVerify(() => String(SettingsFiles.value("app_settings_local.ini", "DarkTheme")) === "true", 5000,
                  "the flag in the file");
    }

    // A language code without a catalogue: the interface stays English, and
    // the language row says so rather than showing a text key.
    function test_an_unknown_language_reads_as_english_data() {
        return [{ tag: "unknown code", code: "xx" }, { tag: "empty", code: "" }, { tag: "region form", code: "de-DE" }];
    }
    function test_an_unknown_language_reads_as_english(data) {
        app.settings.language.value = data.code;
        const page = show(generalPage);
        const row = findNamed(page.contentItem, "ListItemLanguageSelection");
        verify(row, "the language row");
        compare(row.description, "English");
        compare(findNamed(row, "ListItemLanguageSelection en").checked, true);
        compare(findNamed(row, "ListItemLanguageSelection de").checked, false);
        // A known choice still switches it.
        app.settings.language.value = "de";
        compare(row.description, "Deutsch");
        compare(findNamed(row, "ListItemLanguageSelection de").checked, true);
        compare(findNamed(row, "ListItemLanguageSelection en").checked, false);
    }

    // "About Corvane" opened at the end of the general page: the list brings
    // the grown section into view, and the wheel scrolls it.
    function test_an_accordion_opened_at_the_end_comes_into_view() {
        const page = show(generalPage);
        const about = findNamed(page.contentItem, "ListItemAboutCorvane");
        const list = findNamed(page.contentItem, "ListSubViewGeneralSettings rows");
        tryVerify(() => about.visible && about.height > 0 && list.height > 0);
        list.contentY = list.contentHeight - list.height;
        waitForRendering(page.contentItem);
        const title = about.titleListItem;
        settled(title);
        mouseClick(title);
        tryVerify(() => about.expanded);
        const version = findNamed(about, "ListItemAboutCorvane version");
        tryVerify(() => {
            const at = version.mapToItem(list, 0, 0);
            return version.height > 0 && at.y >= 0 && at.y + version.height <= list.height;
        }, 5000, "the version row in view");
        verify(list.height < list.contentHeight, "the list scrolls inside the page rather than outgrowing it");
        const before = list.contentY;
        mouseWheel(list, list.width / 2, list.height / 2, 0, 120);
        tryVerify(() => list.contentY < before, 3000, "the wheel scrolled up");
    }

    // Graphics settings: a back end chosen and then put back still needs the
    // restart, which the notice keeps saying; the frame-rate monitor takes
    // effect at once and says nothing.
    function test_a_render_backend_chosen_and_put_back_keeps_the_restart_notice() {
        // (The entry is offered to developers and the internal builds.)
        App.devMode = true;
        const page = show(generalPage);
        const graphics = findNamed(page.contentItem, "ListItemGraphicsSettings");
        expand(page, graphics);
        const notice = findNamed(graphics, "ListItemGraphicsSettings restart notice");
        const automatic = findNamed(graphics, "ListItemGraphicsSettings backend auto");
        const opengl = findNamed(graphics, "ListItemGraphicsSettings backend opengl");
        compare(notice.visible, false);
        compare(automatic.text, "Automatic");
        verify(automatic.checked);
        verify(!opengl.checked);
        clickRow(page, opengl);
        compare(App.renderBackend, "opengl");
        verify(opengl.checked);
        verify(!automatic.checked);
        tryCompare(notice, "visible", true);
        clickRow(page, automatic);
        compare(App.renderBackend, "");
        verify(automatic.checked);
        verify(!opengl.checked);
        compare(notice.visible, true);
    }
    function test_the_frame_rate_monitor_alone_needs_no_restart() {
        App.devMode = true;
        const page = show(generalPage);
        const graphics = findNamed(page.contentItem, "ListItemGraphicsSettings");
        expand(page, graphics);
        const monitor = findNamed(graphics, "ListItemGraphicsSettings fps monitor");
        const notice = findNamed(graphics, "ListItemGraphicsSettings restart notice");
        compare(app.settings.showFPSOverlay.value, false);
        clickRow(page, monitor);
        compare(app.settings.showFPSOverlay.value, true);
        verify(monitor.checked);
        compare(notice.visible, false);
        clickRow(page, monitor);
        compare(app.settings.showFPSOverlay.value, false);
        verify(!monitor.checked);
        compare(notice.visible, false);
        compare(App.renderBackend, "");
    }

    // Technical support: "Reset all settings" asks first; "Cancel" leaves
    // everything as it was, "Restart" resets once.
    function test_resetting_the_settings_asks_first() {
        const s = app.settings;
        s.darkTheme.value = true;
        App.verboseLogs = true;
        App.clearCalls();
        const page = show(generalPage);
        const reset = findNamed(page.contentItem, "ListItemTechnicalSupport reset");
        const dialog = findNamed(page.contentItem, "ListItemTechnicalSupport reset dialog");
        const openAlert = () => {
            clickRow(page, reset);
            tryVerify(() => !!dialog.dialog && dialog.dialog.isOpen, 5000, "the alert");
            waitForRendering(dialog.dialog.panel);
            compare(dialog.dialog.title.text, "Reset all settings");
            return dialog.dialog;
        };
        let alert = openAlert();
        mouseClick(findChild(alert.panel, "ListItemTechnicalSupport reset cancel"));
        tryVerify(() => !dialog.active, 5000, "the alert closed");
        compare(App.callsOf("resetSettings").length, 0);
        compare(s.darkTheme.value, true);
        compare(App.verboseLogs, true);
        alert = openAlert();
        const restart = findChild(alert.panel, "ListItemTechnicalSupport reset restart");
        compare(restart.text, "Restart");
        mouseClick(restart);
        tryVerify(() => !dialog.active, 5000, "the alert closed");
        compare(App.callsOf("resetSettings").length, 1);
    }

    // About: Shift+click on the version row asks for the benchmark and copies
    // nothing; a plain click copies the product, version, environment and the
    // system line, the last directly after the closing parenthesis.
    function test_the_version_row_opens_the_benchmark_or_copies() {
        const page = show(generalPage);
        const benchmark = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"goToBenchmark\" }", testCase);
        benchmark.target = page;
        const about = findNamed(page.contentItem, "ListItemAboutCorvane");
        expand(page, about);
        const version = findNamed(about, "ListItemAboutCorvane version");
        ZentraUtils.copyToClipboard("before");
        compare(TestHelper.clipboardText(), "before");
        clickRow(page, version, Qt.ShiftModifier);
        compare(benchmark.count, 1);
        compare(TestHelper.clipboardText(), "before");
        clickRow(page, version);
        compare(benchmark.count, 1);
        verify(App.appInfo.version !== "", "a version");
        compare(TestHelper.clipboardText(), "Corvane " + App.appInfo.version + " (env:" + App.appInfo.environment + ")OS: "
                + ZentraUtils.getOSInfo());
    }

    function test_footer_divider_only_while_the_rows_scroll() {
        const page = show(rootPage);
        tryVerify(() => !!page.footerItem);
        const divider = findNamed(page.footerItem, "ListSubViewSettings footer divider");
        compare(page.listItemCanScroll, false);
        verify(!divider.visible);
        host.frame.anchors.topMargin = app.height - 260;
        tryCompare(page, "listItemCanScroll", true);
        verify(divider.visible);
        host.frame.anchors.topMargin = DesignTokens.sizeSpacingSmall;
        tryCompare(page, "listItemCanScroll", false);
        const button = findNamed(page.footerItem, "ListSubViewSettings show all settings");
        compare(button.text, "Show all settings");
    }

    function test_pictures_of_the_root_page_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }
    function test_pictures_of_the_root_page(data) {
        App.updateStatus = Updater.UpdateReady;
        app.settings.darkTheme.value = data.dark;
        const page = show(rootPage);
        verify(shown(page, "ListItemEnterSubViewNewsFeed badge"));
        grab("root_" + data.tag);
        const unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
        App.updateStatus = Updater.NoUpdateAvailable;
    }

    // Feature settings.

    function test_feature_groups() {
        let page = show(featurePage);
        // Outside a room: no mini window, so no "Application" group.
        compare(shown(page, "ListSubViewGeneralFeatureSettings application"), false);
        compare(shown(page, "ListSubViewGeneralFeatureSettings tr_show_mini_window_if_minimized"), false);
        verify(shown(page, "ListSubViewGeneralFeatureSettings file sharing"));
        verify(shown(page, "ListSubViewGeneralFeatureSettings upload speed"));
        page.destroy();
        const folder = AppFixtures.dataPath("policies-file-share-off");
        verify(AppFixtures.writeTextFile(folder + "/file_share.disable.policy", ""));
        AppFixtures.setPolicyDirectory(folder);
        page = show(featurePage);
        compare(shown(page, "ListSubViewGeneralFeatureSettings file sharing"), false);
        compare(shown(page, "ListSubViewGeneralFeatureSettings upload speed"), false);
    }

    function test_feature_switch_writes_the_negation() {
        const page = show(featurePage);
        const s = app.settings;
        const row = findNamed(page.contentItem, "ListSubViewGeneralFeatureSettings tr_legacy_video_grid");
        compare(row.text, "Legacy gallery view");
        verify(row.description.indexOf("legacy gallery view") !== -1, row.description);
        const before = s.enableLegacyVideoGrid.value === true;
        clickRow(page, row);
        compare(s.enableLegacyVideoGrid.value, !before);
        compare(row.checked, !before);
        clickRow(page, row);
        compare(s.enableLegacyVideoGrid.value, before);
    }

    function test_upload_limit_data() {
        return [
            { tag: "no limit", value: 0 },
            { tag: "1 MB/s", value: 1048576 },
            { tag: "5 MB/s", value: 5242880 }
        ];
    }
    function test_upload_limit(data) {
        App.fileShareManager.uploadSpeedLimit = 777;
        const page = show(featurePage);
        const accordion = findNamed(page.contentItem, "ListSubViewGeneralFeatureSettings upload speed");
        accordion.open();
        tryVerify(() => accordion.expanded);
        const row = findNamed(accordion, "ListSubViewGeneralFeatureSettings upload speed " + data.value);
        // The row's own click signal (a pointer on the radio rows is the accordion rows' own test): the
        // accordion, still growing inside the page's list, moves the row away from a pointer aimed at it.
        tryVerify(() => row.visible && row.width > 0 && row.height > 0);
        row.clicked(null);
        compare(app.settingsFileShare.uploadSpeedLimit.value, data.value);
        compare(App.fileShareManager.uploadSpeedLimit, data.value);
        verify(row.checked);
        compare(findNamed(accordion, "ListSubViewGeneralFeatureSettings upload speed 3145728").checked, false);
    }

    function test_bad_stored_upload_limits_check_nothing_data() {
        return [{ tag: "negative", value: -5 }, { tag: "not one of the choices", value: 12345 }];
    }
    function test_bad_stored_upload_limits_check_nothing(data) {
        App.fileShareManager.uploadSpeedLimit = 777;
        app.settingsFileShare.uploadSpeedLimit.value = data.value;
        compare(app.settingsFileShare.uploadSpeedLimit.value, data.value);
        const page = show(featurePage);
        const accordion = findNamed(page.contentItem, "ListSubViewGeneralFeatureSettings upload speed");
        accordion.open();
        tryVerify(() => accordion.expanded);
        for (const value of [1048576, 3145728, 5242880, 0])
            compare(findNamed(accordion, "ListSubViewGeneralFeatureSettings upload speed " + value).checked, false, String(value));
        compare(App.fileShareManager.uploadSpeedLimit, 777);
    }

    // Feature previews.

    function test_preview_rows_data() {
        return [
            { tag: "ML available, on", ml: true, vb: true, vbShown: true, vbChecked: true },
            { tag: "ML available, off", ml: true, vb: false, vbShown: true, vbChecked: false },
            { tag: "ML missing, on", ml: false, vb: true, vbShown: false, vbChecked: false },
            { tag: "ML missing, off", ml: false, vb: false, vbShown: false, vbChecked: false }
        ];
    }
    function test_preview_rows(data) {
        AppFixtures.setMlProcessingAvailable(data.ml);
        app.settings.enableNextGenVirtualBackground.value = data.vb;
        const page = show(previewsPage);
        const vb = findNamed(page.contentItem, "ListSubViewFeaturePreviews virtual backgrounds");
        compare(vb.visible, data.vbShown);
        compare(vb.checked, data.vbChecked);
        verify(shown(page, "ListSubViewFeaturePreviews room list tree"));
    }

    function test_sound_preview_stays_while_on() {
        const available = !!app.video.screenCapture && app.video.screenCapture.isAudioCaptureAvailable === true;
        const page = show(previewsPage);
        const sound = findNamed(page.contentItem, "ListSubViewFeaturePreviews screen sharing with sound");
        compare(sound.visible, available);
        app.settings.macScreenShareWithAudio.value = true;
        verify(sound.visible);
        verify(sound.checked);
        clickRow(page, sound);
        compare(app.settings.macScreenShareWithAudio.value, false);
        compare(sound.visible, available);
        // The room-list preview inverts its setting.
        const tree = findNamed(page.contentItem, "ListSubViewFeaturePreviews room list tree");
        clickRow(page, tree);
        compare(app.settings.enablePlatformRoomListTreeViewFeaturePreview.value, true);
    }

    function test_pictures_of_the_feature_pages_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }
    function test_pictures_of_the_feature_pages(data) {
        app.settings.darkTheme.value = data.dark;
        let page = show(featurePage);
        grab("feature_settings_" + data.tag);
        let unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
        page.destroy();
        page = show(previewsPage);
        grab("feature_previews_" + data.tag);
        unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
        page.destroy();
        page = show(generalPage);
        grab("general_" + data.tag);
        unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
    }

    // Keyboard shortcuts.

    function test_shortcut_labels_data() {
        return [
            { tag: "Linux, microphone", platform: Platform.ForcedPlatformOff, language: "en", row: "tr_microphone_mute_toggle", label: "Ctrl+A or F5" },
            { tag: "Linux, font size", platform: Platform.ForcedPlatformOff, language: "en", row: "tr_increase_interface_font_size", label: "Ctrl and +" },
            { tag: "Linux, full screen", platform: Platform.ForcedPlatformOff, language: "en", row: "tr_toggle_selected_window_fullscreen", label: "F11" },
            { tag: "Linux, topmost", platform: Platform.ForcedPlatformOff, language: "en", row: "tr_toggle_selected_window_topmost", label: "Alt+F" },
            { tag: "German, participants", platform: Platform.ForcedPlatformOff, language: "de", row: "tr_sidebar_participant_toggle", label: "Strg+P oder Strg+1" },
            { tag: "macOS, microphone", platform: Platform.ForcedPlatformMacOS, language: "en", row: "tr_microphone_mute_toggle", label: "\u2318+A or F5" },
            { tag: "macOS, font size", platform: Platform.ForcedPlatformMacOS, language: "en", row: "tr_increase_interface_font_size", label: "\u2318 and +" },
            { tag: "macOS, full screen", platform: Platform.ForcedPlatformMacOS, language: "en", row: "tr_toggle_selected_window_fullscreen", label: "Ctrl+\u2318+F" }
        ];
    }
    function test_shortcut_labels(data) {
        Platform.forcedPlatform = data.platform;
        app.settings.language.value = data.language;
        const page = show(shortcutsPage);
        const row = shortcutRowNamed(page, data.row);
        verify(row, data.row);
        compare(row.label, data.label);
        compare(row.Accessible.name, row.text + ": " + data.label);
    }

    function test_shortcut_rule_names_each_sequence_on_its_own_data() {
        return [
            { tag: "a plus after another", keys: ["Ctrl+P", "Ctrl++"], platform: Platform.ForcedPlatformOff, label: "Ctrl+P or Ctrl and +" },
            { tag: "a minus after another", keys: ["Ctrl+P", "Ctrl+-"], platform: Platform.ForcedPlatformOff, label: "Ctrl+P or Ctrl and -" },
            { tag: "on macOS", keys: ["Ctrl+P", "Ctrl++"], platform: Platform.ForcedPlatformMacOS, label: "\u2318+P or \u2318 and +" },
            { tag: "alone", keys: ["Ctrl++"], platform: Platform.ForcedPlatformOff, label: "Ctrl and +" },
            { tag: "chord", keys: ["Alt+C,1"], platform: Platform.ForcedPlatformOff, label: "Alt+C,1" }
        ];
    }
    function test_shortcut_rule_names_each_sequence_on_its_own(data) {
        Platform.forcedPlatform = data.platform;
        const row = shortcutRow.createObject(host.frame, { shortcut: data.keys, text: "Action" });
        compare(row.label, data.label);
        row.destroy();
    }

    function test_shortcut_rows_by_platform_and_room() {
        let page = show(shortcutsPage);
        verify(shown(page, "ListSubViewKeyboardShortcuts window"));
        verify(shortcutRowNamed(page, "tr_region_share_window_toggle"));
        // Outside a room the mini window is not available.
        compare(shortcutRowNamed(page, "tr_mini_window_toggle"), null);
        // The file-sharing panel's shortcut is not listed.
        for (const row of rows(page))
            verify(String(row.shortcut) !== String(UserShortcuts.sidebarFileShareToggle), row.objectName);
        // Nothing below "Other" without developer mode.
        compare(findNamed(page.contentItem, "ListSubViewKeyboardShortcuts developer").item, null);
        page.destroy();
        Platform.forcedPlatform = Platform.ForcedPlatformAndroid;
        page = show(shortcutsPage);
        compare(shown(page, "ListSubViewKeyboardShortcuts window"), false);
        compare(shortcutRowNamed(page, "tr_toggle_selected_window_fullscreen"), null);
        compare(shortcutRowNamed(page, "tr_region_share_window_toggle"), null);
    }

    function test_developer_section_in_developer_mode() {
        const page = show(shortcutsPage);
        const section = findNamed(page.contentItem, "ListSubViewKeyboardShortcuts developer");
        compare(section.item, null);
        App.devMode = true;
        tryVerify(() => section.item !== null);
        const toggle = findNamed(section.item, "ListSubViewKeyboardShortcuts Toggle developer mode");
        compare(toggle.label, "Alt+X");
        compare(findNamed(section.item, "ListSubViewKeyboardShortcuts Copy direct join URL").label, "Alt+C,1");
        App.devMode = false;
        tryVerify(() => section.item === null);
    }

    function test_pictures_of_the_shortcut_page_data() {
        return [
            { tag: "english_light", language: "en", dark: false },
            { tag: "english_dark", language: "en", dark: true },
            { tag: "german_light", language: "de", dark: false }
        ];
    }
    function test_pictures_of_the_shortcut_page(data) {
        app.settings.darkTheme.value = data.dark;
        app.settings.language.value = data.language;
        const page = show(shortcutsPage);
        grab("shortcuts_" + data.tag);
        const unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
    }
}
