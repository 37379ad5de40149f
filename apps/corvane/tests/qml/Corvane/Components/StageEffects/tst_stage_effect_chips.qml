import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Components.StageEffects
import Corvane.Util
import CorvaneTest
import ruzazu

// The stage-effect, stage-layout and host-tools chips and their menus: the
// winter entries by date, what the effect entries send (Shift, keyboard,
// rights), the analytics, the layouts and grid sizes, the shortcut, and the
// host tools' rights.
EffectsTestApp {
    id: app

    height: 700
    width: 900

    TestEffectClock {
        id: testClock
    }
    Component {
        id: effectChipComponent

        ToolMenuChipStageEffect {
            active: true
            clock: testClock
            x: 400
            y: 600
        }
    }
    Component {
        id: layoutChipComponent

        ToolMenuChipStageLayout {
            x: 400
            y: 600
        }
    }
    Component {
        id: toolMenuComponent

        ToolMenu {}
    }
    Component {
        id: hostToolsChipComponent

        ToolMenuChipHostTools {
            x: 400
            y: 600
        }
    }

    TestCase {
        id: testCase

        property var chip: null

        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            MediaFixtures.clearUsers();
            App.clientService.clearCalls();
            app.analytics.events = [];
            MediaFixtures.updateUser({ id: "me", name: "Me", self: true, subroomId: "s1", promote: true });
            app.selfUser = App.userModel.self;
            verify(app.selfUser);
            testClock.date = new Date(2026, 5, 15, 12, 0, 0);
            app.uiFeatureAccessManager.featureStageLayoutSelectionAvailable = true;
            app.uiFeatureAccessManager.featureHostToolsAvailable = true;
        }
        function cleanup() {
            if (chip && chip.item && chip.item.menu.isOpen) {
                chip.item.menu.close();
                tryVerify(() => !chip.item.menu.isOpen);
            }
            chip = null;
            app.selfUser = null;
            MediaFixtures.clearUsers();
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        function findIn(node, name) {
            if (!node)
                return null;
            if (node.objectName === name)
                return node;
            const kids = node.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const found = findIn(kids[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function named(name) {
            return findIn(app.Window.window.contentItem, name);
        }
        function make(component) {
            chip = createTemporaryObject(component, app);
            verify(chip);
            tryVerify(() => chip.item !== null);
            return chip.item;
        }
        function openMenu(component) {
            const c = make(component);
            mouseClick(c);
            tryVerify(() => c.menu.dialog && c.menu.dialog.popup.opened);
            waitForRendering(c.menu.dialog.popup.contentItem);
            return c.menu.dialog;
        }
        function sentTexts() {
            return App.clientService.callsOf("sendChat").map(call => call.arguments);
        }

        function test_seasons_data() {
            return [
                { tag: "7 January 23:59:59", date: new Date(2027, 0, 7, 23, 59, 59), winter: true },
                { tag: "8 January 00:00:00", date: new Date(2027, 0, 8, 0, 0, 0), winter: false },
                { tag: "1 December", date: new Date(2026, 11, 1, 0, 0, 0), winter: true },
                { tag: "30 November", date: new Date(2026, 10, 30, 23, 59, 59), winter: false },
                { tag: "29 February", date: new Date(2028, 1, 29, 12, 0, 0), winter: false }
            ];
        }
        function test_seasons(data) {
            testClock.date = data.date;
            const dialog = openMenu(effectChipComponent);
            compare(chip.hasSeasonalReactions, data.winter);
            compare(named("ToolMenuChipStageEffect christmas").visible, data.winter);
            compare(named("ToolMenuChipStageEffect snowflake").visible, data.winter);
            compare(named("ToolMenuChipStageEffect seasonal divider").visible, data.winter);
            if (data.winter) {
                compare(named("ToolMenuChipStageEffect christmas").text, "Gifts");
                compare(named("ToolMenuChipStageEffect snowflake").text, "Snowflakes");
                verify(named("ToolMenuChipStageEffect seasonal divider").y < named("ToolMenuChipStageEffect confetti").y);
            }
            compare(TestHelper.unnamedControls(dialog.popup.contentItem), []);
        }

        function test_season_table_data() {
            return [
                { tag: "spring in April", date: new Date(2027, 3, 10), season: ToolMenuChipStageEffect.SpringSeason, shows: true },
                { tag: "summer in August", date: new Date(2027, 7, 31), season: ToolMenuChipStageEffect.SummerSeason, shows: true },
                { tag: "autumn in September", date: new Date(2027, 8, 1), season: ToolMenuChipStageEffect.AutumnSeason, shows: true },
                { tag: "spring in June", date: new Date(2027, 5, 1), season: ToolMenuChipStageEffect.SpringSeason, shows: false },
                { tag: "no season", date: new Date(2027, 5, 1), season: 7, shows: false }
            ];
        }
        function test_season_table(data) {
            testClock.date = data.date;
            const loader = createTemporaryObject(effectChipComponent, app, { active: false });
            compare(loader.showSeasonalReactions(data.season), data.shows);
        }

        function test_entries_send_data() {
            return [
                { tag: "heart", name: "heart", plain: "\u2764\uFE0F", shifted: "corvane" },
                { tag: "applause", name: "applause", plain: "\uD83D\uDC4F", shifted: "\uD83D\uDE02" },
                { tag: "graduation", name: "graduation", plain: "\uD83C\uDF93", shifted: "\uD83C\uDFC6" },
                { tag: "thumbs up", name: "thumbs up", plain: "\uD83D\uDC4D", shifted: "\uD83D\uDE32" },
                { tag: "confetti", name: "confetti", plain: "\uD83C\uDF89", shifted: "\uD83C\uDF89" },
                { tag: "fireworks", name: "fireworks", plain: "\uD83C\uDF86", shifted: "\uD83C\uDF86" }
            ];
        }
        function test_entries_send(data) {
            openMenu(effectChipComponent);
            const entry = named("ToolMenuChipStageEffect " + data.name);
            verify(entry);
            mouseClick(entry, entry.width / 2, entry.height / 2, Qt.LeftButton, Qt.ShiftModifier);
            mouseClick(entry, entry.width / 2, entry.height / 2);
            entry.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(sentTexts(), [["\u0007" + data.shifted, "me", "s1"], ["\u0007" + data.plain, "me", "s1"],
                                  ["\u0007" + data.plain, "me", "s1"]]);
            const events = app.analytics.events.filter(event => event.name === "StageEffect");
            compare(events.length, 3);
            compare(events[0].kind, "app");
            compare(events[0].properties, { "EffectType": data.shifted });
            verify(chip.item.menu.isOpen, "choosing leaves the menu open");
        }

        function test_without_promote_nothing_is_sent() {
            MediaFixtures.updateUser({ id: "me", name: "Me", self: true, subroomId: "s1", promote: false });
            compare(app.selfUser.canPromote, false);
            openMenu(effectChipComponent);
            const entry = named("ToolMenuChipStageEffect heart");
            mouseClick(entry);
            compare(sentTexts(), []);
            compare(app.analytics.events.filter(event => event.name === "StageEffect"), []);
        }

        function test_effect_chip() {
            const c = make(effectChipComponent);
            compare(c.display, QQC.AbstractButton.IconOnly);
            compare(c.icon.name, Icons.iconPartyPopper);
            compare(c.Accessible.name, "Stage effects");
            mouseClick(c);
            tryVerify(() => c.menu.dialog && c.menu.dialog.popup.opened);
            compare(app.analytics.events.map(event => event.kind + " " + event.name), ["app StageEffectsMenu"]);
            compare(c.menu.dialog.preferredWidth, 240);
            // (A press outside the open menu closes it first; the chip's own click toggles.)
            c.clicked();
            tryVerify(() => !c.menu.isOpen);
            chip.active = false;
            verify(!chip.visible);
        }

        function test_layout_speaker_hides_grid_sizes() {
            openMenu(layoutChipComponent);
            verify(named("ToolMenuChipStageLayout grid sizes").visible);
            compare(chip.item.icon.name, Icons.iconGalleryViewVariant);
            const speaker = named("ToolMenuChipStageLayout speaker");
            mouseClick(speaker);
            compare(app.settings.stageLayout.value, StageLayout.SpeakerView);
            verify(speaker.checked);
            verify(!named("ToolMenuChipStageLayout gallery").checked);
            verify(!named("ToolMenuChipStageLayout grid sizes").visible);
            compare(chip.item.icon.name, Icons.iconSpeakerViewVariant);
            compare(chip.item.state, "speaker_view");
            mouseClick(named("ToolMenuChipStageLayout gallery"));
            compare(app.settings.stageLayout.value, StageLayout.GalleryView);
            verify(named("ToolMenuChipStageLayout grid sizes").visible);
        }

        function test_layout_grid_sizes_in_a_small_room() {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Room", maxVideoGridTiles: 25 });
            app.settings.gridSizeOption.value = GridSizeOptions.VeryLarge;
            openMenu(layoutChipComponent);
            const texts = [];
            const states = [];
            for (const option of [GridSizeOptions.Small, GridSizeOptions.Medium, GridSizeOptions.Large,
                                  GridSizeOptions.VeryLarge]) {
                const entry = named("ToolMenuChipStageLayout grid size " + option);
                texts.push(entry.text);
                states.push([entry.checked, entry.enabled]);
            }
            compare(texts, ["9 Participants", "25 Participants", "49 Participants", "100 Participants"]);
            compare(states, [[false, true], [true, true], [false, false], [false, false]]);
            mouseClick(named("ToolMenuChipStageLayout grid size " + GridSizeOptions.Large));
            compare(app.settings.gridSizeOption.value, GridSizeOptions.VeryLarge, "a disabled entry stores nothing");
            mouseClick(named("ToolMenuChipStageLayout grid size " + GridSizeOptions.Small));
            compare(app.settings.gridSizeOption.value, GridSizeOptions.Small);
            AppFixtures.setCurrentRoom({});
        }

        function test_layout_shortcut_toggles_menu() {
            const c = make(layoutChipComponent);
            compare(c.Accessible.name, "View");
            TestHelper.keyClick(app.Window.window, Qt.Key_X, Qt.ControlModifier | Qt.ShiftModifier);
            tryVerify(() => c.menu.dialog && c.menu.dialog.popup.opened);
            TestHelper.keyClick(app.Window.window, Qt.Key_X, Qt.ControlModifier | Qt.ShiftModifier);
            tryVerify(() => !c.menu.isOpen);
            app.uiFeatureAccessManager.featureStageLayoutSelectionAvailable = false;
            verify(!chip.visible);
        }

        function test_tool_menu_places_the_chips() {
            app.uiFeatureAccessManager.featureStageEffectsAvailable = true;
            const menu = createTemporaryObject(toolMenuComponent, app);
            verify(menu);
            const row = menu.chipStageLayout.parent;
            const order = [menu.chipStageLayout, menu.chipHostTools, menu.chipStageCapture, menu.chipRaiseHand,
                           menu.chipStageEffect].map(item => Array.prototype.indexOf.call(row.children, item));
            compare(order.slice().sort((a, b) => a - b), order, "layout, host tools, capture, hand, effects");
            verify(order[0] >= 0);
            verify(menu.chipStageEffect.active);
            app.uiFeatureAccessManager.featureStageEffectsAvailable = false;
            verify(!menu.chipStageEffect.active);
            app.uiFeatureAccessManager.featureStageEffectsAvailable = true;
        }

        function test_host_tools() {
            const dialog = openMenu(hostToolsChipComponent);
            compare(chip.item.icon.name, Icons.iconSecurity);
            compare(chip.item.Accessible.name, "Host tools");
            compare(app.analytics.events.map(event => event.kind + " " + event.name), ["usage HostTools"]);
            compare(dialog.preferredWidth, 400);
            verify(named("ListItemRoomFeatures"));
            compare(TestHelper.unnamedControls(dialog.popup.contentItem), []);
            app.uiFeatureAccessManager.featureHostToolsAvailable = false;
            compare(chip.item, null);
            verify(!chip.visible);
        }

        name: "StageEffectChips"
        when: windowShown
    }
}
