import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The settings rows over the real application settings: the dark-theme switch
// and the appearance list against the accessible theme, the accessibility
// list's descriptions and switches, the shortcut labels by platform and
// language, the developer entry, and the sub-page title row's back paths.
TestCase {
    id: testCase

    name: "SettingsRows"
    when: windowShown

    AppStub {
        id: app

        readonly property FontScaleModelInterface fontScaleModelInterface: FontScaleModelInterface {}
        readonly property DynSettingsApp settings: DynSettingsApp {}
        readonly property DynSettingsDevelopment settingsDev: DynSettingsDevelopment {}

        property bool updateAvailable: false

        function getToolboxTranslation(source) {
            return source;
        }

        width: 500
        height: 900
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 900
            visible: true
            width: 600
        }
    }
    Component {
        id: darkSwitch

        ListItemSwitchDarkTheme {}
    }
    Component {
        id: appearance

        ListItemAppearanceSettings {}
    }
    Component {
        id: accessibility

        ListAccessibilitySettings {}
    }
    Component {
        id: shortcutRow

        ListItemKeyboardShortcut {}
    }
    Component {
        id: developerEntry

        ListItemEnterSubViewDeveloperSettings {}
    }
    Component {
        id: toolboxCard

        ListItemToolboxCard {}
    }
    Component {
        id: primaryOption

        ListItemPrimaryMenuOption {
            text: "Stop sharing"
            width: 300
        }
    }
    Component {
        id: cameraOption

        ListItemPrimaryMenuCameraOption {
            description: "Everyone can see you\nYou can see everyone too"
            text: "Camera on"
            width: 300
        }
    }
    Component {
        id: newsEntry

        ListItemEnterSubViewNewsFeed {}
    }
    Component {
        id: surveyRow

        ListItemSurveyDisruptor {}
    }
    Component {
        id: logFiles

        ListItemLogFiles {}
    }
    Component {
        id: titleRow

        ListItemTitleStackSubView {}
    }

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    property var window: null

    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
        reset();
    }

    function reset() {
        const s = app.settings;
        s.darkTheme.value = false;
        s.a11yTheme.value = false;
        s.darkStageOnly.value = false;
        s.enableLegacyVideoGrid.value = false;
        s.enableKeyboardShortcuts.value = true;
        s.fontScaleFactor.value = 1;
        s.fontScaleFactorChat.value = -1;
        s.fontRenderType.value = -1;
        s.fontHintingType.value = -1;
        app.language = "en";
        app.updateAvailable = false;
        App.devMode = false;
        ZentraAccessibility.enableShortcuts = true;
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
    }

    function cleanup() {
        reset();
    }

    function test_dark_theme_switch_gives_the_accessible_theme_back() {
        app.settings.a11yTheme.value = true;
        const row = createTemporaryObject(darkSwitch, window.contentItem);
        compare(row.checked, false);
        mouseClick(row);
        compare(app.settings.darkTheme.value, true);
        compare(app.settings.a11yTheme.value, false, "dark turns the accessible theme off");
        compare(row.checked, true, "the switch follows the setting");
        mouseClick(row);
        compare(app.settings.darkTheme.value, false);
        compare(app.settings.a11yTheme.value, true, "and off again gives it back");
        compare(row.checked, false);
    }

    function test_dark_theme_switch_off_without_having_turned_it_on_leaves_the_accessible_theme_off() {
        app.settings.darkTheme.value = true;
        const row = createTemporaryObject(darkSwitch, window.contentItem);
        mouseClick(row);
        compare(app.settings.darkTheme.value, false);
        compare(app.settings.a11yTheme.value, false);
    }

    function test_appearance_choices_against_the_accessible_theme() {
        app.settings.a11yTheme.value = true;
        const list = createTemporaryObject(appearance, window.contentItem);
        list.open();
        const light = findChild(list, "ListItemAppearanceSettings light");
        const dark = findChild(list, "ListItemAppearanceSettings dark");
        const onlyInRoom = findChild(list, "ListItemAppearanceSettings only in room");
        // (The accordion opens with an animation.)
        tryVerify(() => onlyInRoom.parent && dark.mapToItem(list, 0, 0).y + dark.height <= list.height, 3000, "the list is open");
        wait(300);
        compare(light.checked, false, "with the accessible theme neither theme is checked");
        compare(dark.checked, false);
        mouseClick(dark);
        compare(app.settings.a11yTheme.value, false, "choosing dark turns the accessible theme off");
        compare(app.settings.darkTheme.value, true);
        verify(dark.checked && !light.checked);
        verify(onlyInRoom.visible);
        // (Clicks apart, so that none reads as a double click.)
        wait(600);
        mouseClick(onlyInRoom);
        compare(app.settings.darkStageOnly.value, true);
        wait(600);
        mouseClick(light);
        compare(app.settings.darkTheme.value, false);
        verify(!onlyInRoom.visible, "hidden with the light theme");
        compare(app.settings.darkStageOnly.value, true, "keeping its value");
    }

    function test_animation_switches_are_disabled_with_the_legacy_grid() {
        const list = createTemporaryObject(accessibility, window.contentItem);
        const ui = findChild(list, "ListItemSwitchUiAnimations");
        const grid = findChild(list, "ListItemSwitchVideoGridAnimations");
        verify(ui.enabled && grid.enabled);
        app.settings.enableLegacyVideoGrid.value = true;
        verify(!ui.enabled && !grid.enabled);
    }

    function test_font_descriptions_data() {
        return [
            { tag: "interface default", setting: "fontScaleFactor", value: 1, row: "interface font size", text: "Default" },
            { tag: "interface 135", setting: "fontScaleFactor", value: 1.35, row: "interface font size", text: "135%" },
            { tag: "chat automatic", setting: "fontScaleFactorChat", value: -1, row: "chat font size", text: "Automatic" },
            { tag: "chat 200", setting: "fontScaleFactorChat", value: 2, row: "chat font size", text: "200%" },
            { tag: "render only", setting: "fontRenderType", value: Text.NativeRendering, row: "font settings", text: "Native rendering" },
            { tag: "stored curve reads automatic", setting: "fontRenderType", value: 2, row: "font settings", text: "Automatic" },
        ];
    }

    function test_font_descriptions(data) {
        app.settings[data.setting].value = data.value;
        const list = createTemporaryObject(accessibility, window.contentItem);
        compare(findChild(list, "ListAccessibilitySettings " + data.row).description, data.text);
    }

    function test_font_settings_description_adds_the_hinting() {
        app.settings.fontRenderType.value = Text.QtRendering;
        app.settings.fontHintingType.value = Font.PreferFullHinting;
        const list = createTemporaryObject(accessibility, window.contentItem);
        compare(findChild(list, "ListAccessibilitySettings font settings").description, "Smooth rendering | Full hinting");
    }

    function test_available_shortcuts_follow_the_shortcut_switch() {
        const list = createTemporaryObject(accessibility, window.contentItem);
        const entry = findChild(list, "ListItemEnterKeyboardShortcuts");
        verify(entry.visible);
        let asked = 0;
        list.goToKeyboardShortcuts.connect(() => ++asked);
        mouseClick(entry);
        compare(asked, 1);
        ZentraAccessibility.enableShortcuts = false;
        verify(!entry.visible, "hidden with shortcuts off");
    }

    function test_shortcut_labels_data() {
        return [
            { tag: "zoom in", keys: ["Ctrl++"], platform: Platform.ForcedPlatformOff, language: "en", label: "Ctrl and +" },
            { tag: "zoom in on macOS", keys: ["Ctrl++"], platform: Platform.ForcedPlatformMacOS, language: "en", label: "\u2318 and +" },
            { tag: "German", keys: ["Ctrl+A", "F5"], platform: Platform.ForcedPlatformOff, language: "de", label: "Strg+A oder F5" },
            { tag: "macOS two", keys: ["Ctrl+A", "F5"], platform: Platform.ForcedPlatformMacOS, language: "en", label: "\u2318+A or F5" },
            { tag: "macOS modifiers", keys: ["Meta+Alt+X"], platform: Platform.ForcedPlatformMacOS, language: "en", label: "Ctrl+Option+X" },
            { tag: "none", keys: [], platform: Platform.ForcedPlatformOff, language: "en", label: "" },
        ];
    }

    function test_shortcut_labels(data) {
        Platform.forcedPlatform = data.platform;
        app.language = data.language;
        const row = createTemporaryObject(shortcutRow, window.contentItem, { shortcut: data.keys, text: "Zoom in" });
        compare(row.label, data.label);
        compare(row.Accessible.name, "Zoom in: " + data.label);
    }

    function test_developer_entry_only_in_developer_mode() {
        const entry = createTemporaryObject(developerEntry, window.contentItem);
        verify(!entry.visible);
        App.devMode = true;
        verify(entry.visible);
        compare(entry.text, "Developer");
    }

    function test_title_row_back_paths() {
        const row = createTemporaryObject(titleRow, window.contentItem, { text: "Discover what's new", width: 400 });
        let back = 0;
        row.goBack.connect(() => ++back);
        mouseClick(row.buttonBack);
        compare(back, 1);
        row.forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(back, 2, "the row's keyboard activation goes back too");
        verify(row.showDivider);
        row.text = "";
        verify(!row.showDivider, "no divider without a title");
    }

    function test_toolbox_card_without_an_address_or_options_data() {
        return [
            { tag: "no address", url: "", enabled: false },
            { tag: "an address", url: "https://tools.example/poll", enabled: true },
        ];
    }

    function test_toolbox_card_without_an_address_or_options(data) {
        const card = {
            title: "Poll", description: "Ask the room", icon: "", optionModel: null,
            firstButton: { text: "Open", url: data.url }
        };
        const row = createTemporaryObject(toolboxCard, window.contentItem, { card: card, width: 400 });
        verify(row.visible);
        compare(row.text, "Poll");
        const first = findChild(row, "ListItemToolboxCard first button");
        verify(first.visible);
        compare(first.enabled, data.enabled);
        verify(!row.moreButton.visible, "no more button without context options");
        row.card = null;
        verify(!row.visible, "no card, no row");
    }

    function test_checked_danger_option_is_filled_red_data() {
        return [
            { tag: "info", type: ListItemPrimaryMenuOption.FeedbackType.Info, colour: "colorBackgroundButtonAccentBase" },
            { tag: "danger", type: ListItemPrimaryMenuOption.FeedbackType.Danger, colour: "colorBackgroundButtonDangerBase" },
        ];
    }

    function test_checked_danger_option_is_filled_red(data) {
        const row = createTemporaryObject(primaryOption, window.contentItem, { feedbackType: data.type });
        verify(Qt.colorEqual(row.colorBackground.up, DesignTokens.colorBackgroundPanelListItemUp));
        row.checked = true;
        verify(Qt.colorEqual(row.colorBackground.up, DesignTokens[data.colour]), String(row.colorBackground.up));
        verify(Qt.colorEqual(row.primaryText.color, DesignTokens.colorBaseWhite));
    }

    // The camera option's description is no second line: it is the row's
    // accessible description and the tooltip of its information icon, whose
    // colour follows the checked and hovered states.
    function test_camera_option_describes_itself_through_its_icon() {
        const row = createTemporaryObject(cameraOption, window.contentItem);
        const icon = findChild(row, "ListItemPrimaryMenuCameraOption tooltip");
        compare(row.Accessible.role, Accessible.RadioButton);
        compare(row.Accessible.name, "Camera on");
        compare(row.Accessible.description, "Everyone can see you\nYou can see everyone too");
        verify(!row.secondaryText.visible, "no second line");
        compare(icon.text, row.description);
        verify(icon.visible);
        verify(icon.x >= row.primaryText.mapToItem(icon.parent, 0, 0).x + row.primaryText.width - 1, "the icon is at the end");
        verify(Math.abs(icon.mapToItem(row, 0, icon.height / 2).y - row.height / 2) <= 1, "vertically centred");
        verify(Qt.colorEqual(icon.color, DesignTokens.colorIconHint));
        mouseMove(icon, icon.width / 2, icon.height / 2);
        tryVerify(() => icon.hovered, 1000);
        verify(Qt.colorEqual(icon.color, DesignTokens.colorIconPrimary), String(icon.color));
        verify(icon.QQC.ToolTip.visible, "the description shows as tooltip");
        row.checked = true;
        verify(Qt.colorEqual(icon.color, DesignTokens.colorFontButtonColored));
        mouseMove(window.contentItem, 1, window.contentItem.height - 1);
        tryVerify(() => !icon.hovered, 1000);
        verify(!icon.QQC.ToolTip.visible);
        verify(Qt.colorEqual(icon.color, DesignTokens.colorFontButtonColored), "checked, unhovered");
    }

    function test_news_entry_shows_a_waiting_update_only() {
        const row = createTemporaryObject(newsEntry, window.contentItem);
        const badge = findChild(row, "ListItemEnterSubViewNewsFeed badge");
        compare(row.text, "Discover what's new");
        compare(row.description, "");
        verify(!badge.visible);
        app.updateAvailable = true;
        compare(row.description, "New update available");
        verify(badge.visible);
    }

    function test_survey_row_never_shows() {
        const row = createTemporaryObject(surveyRow, window.contentItem);
        compare(row.activeSurvey, ListItemSurveyDisruptor.SurveyType.None);
        verify(!row.visible);
    }

    // The log folder's files: a name of each kind shows as it is, newest
    // name first; the filter narrows ignoring case, the sort flips, the
    // folder button and the delete button act.
    function openLogFiles() {
        const row = createTemporaryObject(logFiles, window.contentItem, { width: 500 });
        row.open();
        const list = findChild(row, "ListItemLogFiles files");
        tryVerify(() => list.height === 300 && list.mapToItem(row, 0, 0).y + 300 <= row.height, 3000, "the accordion is open");
        return row;
    }
    function logNames(row) {
        const names = [];
        const proxy = row.proxyModel;
        for (let i = 0; i < proxy.size; ++i)
            names.push(proxy.data(proxy.index(i, 0), FileListModel.FileNameRole));
        return names;
    }

    function test_log_files_list_filter_and_sort() {
        TestHelper.removeDataFolder("logs");
        verify(TestHelper.writeDataFiles("logs", ["corvane 2024-01-01.log", "corvane-2025-élan.log", "corvane-2026\u0007bell.log", "notes.txt"]));
        const row = openLogFiles();
        tryCompare(row.proxyModel, "size", 3, 5000, "only *.log");
        compare(logNames(row), ["corvane-2026\u0007bell.log", "corvane-2025-élan.log", "corvane 2024-01-01.log"], "descending at first");
        compare(row.filterField.placeholder.text, "Filter 3 log files");
        const shown = [];
        const list = findChild(row, "ListItemLogFiles files");
        list.forceLayout();
        for (let i = 0; i < list.count; ++i)
            shown.push(list.itemAtIndex(i).text);
        compare(shown, ["corvane-2026 bell.log", "corvane-2025-élan.log", "corvane 2024-01-01.log"], "a control character shows as a blank");
        mouseClick(findChild(row, "ListItemLogFiles sort"));
        compare(logNames(row), ["corvane 2024-01-01.log", "corvane-2025-élan.log", "corvane-2026\u0007bell.log"]);
        row.filterField.input.text = "ÉLAN";
        compare(logNames(row), ["corvane-2025-élan.log"], "the filter ignores case");
        compare(row.filterField.placeholder.text, "Filter 1 log files");
        verify(!row.filterField.placeholder.visible, "hidden while the field has text");
        App.clearCalls();
        mouseClick(findChild(row, "ListItemLogFiles folder"));
        compare(App.callsOf("openLogFolder").length, 1);
    }

    function test_log_file_delete_removes_its_row() {
        TestHelper.removeDataFolder("logs");
        verify(TestHelper.writeDataFiles("logs", ["a.log", "b.log"]));
        const row = openLogFiles();
        tryCompare(row.proxyModel, "size", 2, 5000);
        const list = findChild(row, "ListItemLogFiles files");
        list.forceLayout();
        const first = list.itemAtIndex(0);
        compare(first.text, "b.log");
        const remove = findChild(first, "ListItemLogFiles delete");
        compare(remove.opacity, 0, "shown only while the row is hovered");
        verify(!remove.enabled);
        mouseMove(first, 20, first.height / 2);
        tryVerify(() => remove.opacity === 1 && remove.enabled, 2000);
        compare(remove.text, "Delete log file from disk");
        OpenedUrls.clear();
        OpenedUrls.install(["file"]);
        mouseMove(remove, remove.width / 2, remove.height / 2);
        mouseClick(remove);
        tryCompare(row.proxyModel, "size", 1, 5000);
        compare(logNames(row), ["a.log"]);
        compare(OpenedUrls.urls(), [], "the delete button opens nothing");
        // A click on a row opens its file with the system's application.
        wait(600);
        list.forceLayout();
        mouseClick(list.itemAtIndex(0), 20, list.itemAtIndex(0).height / 2);
        tryVerify(() => OpenedUrls.urls().length === 1, 2000);
        verify(/^file:\/\/.*\/logs\/a\.log$/.test(OpenedUrls.urls()[0]), OpenedUrls.urls()[0]);
    }

    function test_ten_thousand_log_files_list_lazily() {
        TestHelper.removeDataFolder("logs");
        verify(TestHelper.writeDataFiles("logs", ["corvane-%1.log"], 10000));
        const row = openLogFiles();
        tryCompare(row.proxyModel, "size", 10000, 20000);
        compare(row.filterField.placeholder.text, "Filter 10000 log files");
        const list = findChild(row, "ListItemLogFiles files");
        list.forceLayout();
        let made = 0;
        for (let i = 0; i < list.contentItem.children.length; ++i)
            if (list.contentItem.children[i].objectName === "ListItemLogFiles file" && list.contentItem.children[i].visible)
                ++made;
        verify(made > 0 && made < 60, "rows made: " + made);
        TestHelper.removeDataFolder("logs");
    }
}
