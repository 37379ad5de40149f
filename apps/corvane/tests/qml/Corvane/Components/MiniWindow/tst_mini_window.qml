import QtQuick
import QtTest
import Zentra
import Corvane.Components.MiniWindow
import Corvane.Util
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/Components/MiniWindow/MiniWindowLayout.js" as MiniWindowLayout

// The mini window on the Xvfb screen (no window manager, so a window stands
// where it is put) over real participants and sharers of App.userModel: when
// it exists, where it opens and what it stores, control-only mode and the
// height it takes for a share, when the controls show, the thumbnail row,
// closing, the gallery's sizing, and pictures of each layout.
TestCase {
    id: testCase

    name: "MiniWindow"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        App.clientService.coffeeBreak = false;
        app.settings.miniWindowGeometry.reset();
        app.settings.enablePersistentMiniWindow.value = false;
        app.settings.miniWindowStageLayout.value = StageLayout.SpeakerView;
        app.miniWindowAvailable = true;
        app.showMiniWindow = false;
        app.deactivations = 0;
        App.appState.viewState = AppState.Stage;
        // The pointer away from the window's corner, as the UI library samples it.
        TestHelper.setCursorPos(1200, 900);
        tryVerify(() => ZentraUtils.cursorPos.x === 1200, 2000);
        wait(200);
    }

    function cleanup() {
        app.showMiniWindow = false;
        App.appState.viewState = AppState.None;
        tryCompare(loader, "item", null, 3000);
        app.reset();
        app.darkTheme = false;
        app.screen = ZentraUtils.primaryScreen;
        app.settings.miniWindowGeometry.reset();
        app.settings.enablePersistentMiniWindow.value = false;
        App.clientService.coffeeBreak = false;
        wait(50);
    }

    function open() {
        app.showMiniWindow = true;
        verify(loader.item);
        const window = loader.item;
        tryCompare(window, "visible", true, 5000);
        tryVerify(() => window.windowUtils.windowSettingsRestored, 3000);
        return window;
    }

    // A size the window takes once the server has applied it (the window
    // reads the new size at once, but tells of it only then).
    function resize(window, width, height) {
        const told = { width: window.width, height: window.height };
        const onWidth = () => told.width = window.width;
        const onHeight = () => told.height = window.height;
        window.widthChanged.connect(onWidth);
        window.heightChanged.connect(onHeight);
        window.width = width;
        window.height = height;
        tryVerify(() => told.width === width && told.height === height, 3000, told.width + "x" + told.height);
        window.widthChanged.disconnect(onWidth);
        window.heightChanged.disconnect(onHeight);
    }

    function named(window, objectName) {
        return app.findNamed(window.contentItem, objectName);
    }

    function test_exists_while_available_in_a_room_and_wanted_data() {
        return [
            { tag: "minimised on the stage", view: AppState.Stage, show: true, exists: true },
            { tag: "while connecting", view: AppState.Connecting, show: true, exists: true },
            { tag: "kept open for good", view: AppState.Stage, persistent: true, exists: true },
            { tag: "not asked for", view: AppState.Stage, exists: false },
            { tag: "at home", view: AppState.Home, show: true, exists: false },
            { tag: "feature unavailable", view: AppState.Stage, show: true, unavailable: true, exists: false },
        ];
    }
    function test_exists_while_available_in_a_room_and_wanted(data) {
        App.appState.viewState = data.view;
        app.miniWindowAvailable = !data.unavailable;
        app.settings.enablePersistentMiniWindow.value = !!data.persistent;
        app.showMiniWindow = !!data.show;
        compare(!!loader.item, data.exists);
        if (!data.exists)
            return;
        // Leaving the room, or the feature going, takes it away at once.
        App.appState.viewState = AppState.Home;
        verify(!loader.item);
        App.appState.viewState = data.view;
        verify(loader.item);
        app.miniWindowAvailable = false;
        verify(!loader.item);
    }

    function test_opens_at_the_top_left_of_the_main_windows_screen() {
        geometryWrites.clear();
        const window = open();
        const area = app.screen.availableGeometry;
        compare([window.x, window.y, window.width, window.height],
                [area.x + DesignTokens.sizeSpacingMedium, area.y + DesignTokens.sizeSpacingMedium, 384, 230]);
        verify(window.windowFlagStaysOnTop);
        verify(window.windowFlagAcceptsFocus);
        compare([window.minimumWidth, window.minimumHeight, window.maximumWidth, window.maximumHeight], [384, 112, 1920, 1080]);
        compare(window.resizeBorderSize, 20);
        compare(window.resizeTopBorderSize, 20);
        // A window never moved stores nothing.
        wait(400);
        compare(geometryWrites.count, 0, String(app.settings.miniWindowGeometry.value));
        // While connecting only the busy indicator shows.
        App.appState.viewState = AppState.Connecting;
        verify(named(window, "MiniWindow busy indicator").visible);
        compare(TestHelper.accessibleName(named(window, "MiniWindow busy indicator")), "Connection is being established.");
        verify(!named(window, "MiniWindow stage").visible);
        verify(!named(window, "MiniWindow foreground").visible);
    }

    function test_moved_window_opens_at_its_place_next_time() {
        let window = open();
        window.x = 300;
        window.y = 200;
        resize(window, 500, 230);
        tryCompare(app.settings.miniWindowGeometry, "value", Qt.rect(300, 200, 500, 230), 3000);
        app.showMiniWindow = false;
        verify(!loader.item);
        window = open();
        compare([window.x, window.y, window.width, window.height], [300, 200, 500, 230]);
    }

    function test_stored_geometry_off_the_desktop_gives_the_default_data() {
        return [
            { tag: "off every screen", stored: Qt.rect(-5000, -5000, 400, 240) },
            { tag: "negative size", stored: Qt.rect(10, 10, -400, -240) },
            { tag: "no rectangle", stored: "corner" },
        ];
    }
    function test_stored_geometry_off_the_desktop_gives_the_default(data) {
        app.settings.miniWindowGeometry.value = data.stored;
        const window = open();
        const area = app.screen.availableGeometry;
        compare([window.x, window.y, window.width, window.height],
                [area.x + DesignTokens.sizeSpacingMedium, area.y + DesignTokens.sizeSpacingMedium, 384, 230]);
    }

    // A monitor unplugged: the window that stood on it comes back at the top
    // left of the main window's screen (where the window system has moved the
    // main window), with its size; a window on another screen stays put.
    function test_a_removed_screen_brings_the_window_back() {
        const first = TestHelper.addScreen(3000, 0, 1024, 768);
        const second = TestHelper.addScreen(4024, 0, 800, 600);
        app.screen = TestHelper.addedScreen(first);
        verify(app.screen);
        let window = open();
        compare([window.x, window.y], [3000 + DesignTokens.sizeSpacingMedium, DesignTokens.sizeSpacingMedium]);
        resize(window, 500, 260);
        TestHelper.removeScreen(second);
        wait(100);
        compare([window.x, window.y], [3000 + DesignTokens.sizeSpacingMedium, DesignTokens.sizeSpacingMedium],
                "its own screen is still there");
        TestHelper.removeScreen(first);
        app.screen = ZentraUtils.primaryScreen;
        const area = app.screen.availableGeometry;
        tryCompare(window, "x", area.x + DesignTokens.sizeSpacingMedium, 3000);
        compare([window.y, window.width, window.height], [area.y + DesignTokens.sizeSpacingMedium, 500, 260]);
        verify(window.visible);
        // It stores that place with its size, and opens there next time.
        tryCompare(app.settings.miniWindowGeometry, "value",
                   Qt.rect(area.x + DesignTokens.sizeSpacingMedium, area.y + DesignTokens.sizeSpacingMedium, 500, 260), 3000);
        app.showMiniWindow = false;
        verify(!loader.item);
        window = open();
        compare([window.x, window.y, window.width, window.height],
                [area.x + DesignTokens.sizeSpacingMedium, area.y + DesignTokens.sizeSpacingMedium, 500, 260]);
    }

    // The room's counters: a chip only for what there is to count, bordered,
    // on the panel's background in the dark theme.
    function test_counter_chips_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true },
        ];
    }
    function test_counter_chips(data) {
        app.darkTheme = data.dark;
        app.add("ada", { name: "Ada Park" });
        app.add("bo", { name: "Bo Lind" });
        const window = open();
        const chips = ["room users", "spectators", "raised hands", "waiting users"]
                      .map(name => named(window, "MiniWindowStatusBar " + name));
        verify(chips.every(chip => !!chip));
        for (const chip of chips) {
            verify(chip.displayBorder, chip.objectName);
            compare(chip.onPanel, data.dark, chip.objectName);
            const background = data.dark ? DesignTokens.colorBackgroundChipNotificationDefaultOnPanel
                                         : DesignTokens.colorBackgroundChipNotificationDefaultBase;
            verify(Qt.colorEqual(chip.colorBackground, background), chip.objectName + ": " + chip.colorBackground);
        }
        tryCompare(chips[0], "count", app.userProxyModel.size, 3000);
        verify(chips[0].count >= 2);
        verify(chips[0].visible, "the room's users");
        verify(!chips[1].visible, "no spectator indication here");
        verify(!chips[2].visible, "no raised hand");
        verify(!chips[3].visible, "no one waiting");
    }

    function test_control_only_mode_data() {
        return [
            { tag: "479 × 167", width: 479, height: 167, controlOnly: true },
            { tag: "480 wide", width: 480, height: 167, controlOnly: false },
            { tag: "168 high", width: 479, height: 168, controlOnly: false },
            { tag: "default size", width: 384, height: 230, controlOnly: false },
        ];
    }
    function test_control_only_mode(data) {
        const window = open();
        resize(window, data.width, data.height);
        compare(window.mini.controlOnlyMode, data.controlOnly);
        compare(window.resizeBorderSize, data.controlOnly ? 10 : 20);
        compare(named(window, "MiniWindow stage").visible, !data.controlOnly);
        compare(named(window, "MiniWindow light border").visible, !data.controlOnly);
        compare(window.statusBar.displayShareStatus, !data.controlOnly);
        compare(named(window, "MiniWindow title bar").height,
                data.controlOnly ? DesignTokens.sizeSpacingMedium : DesignTokens.sizeSpacingMedium + DesignTokens.sizeSpacingXxSmall);
        // The controls always show in control-only mode.
        if (data.controlOnly)
            verify(window.showControls);
    }

    function test_a_share_in_control_only_mode_grows_the_window() {
        app.addSharer("ada", { name: "Ada" });
        tryCompare(app.userMediaSelector, "mediaCount", 1, 3000);
        const window = open();
        resize(window, 460, 150);
        verify(window.mini.controlOnlyMode);
        const selector = window.mediaController.userMediaSelector;
        verify(!selector.selectedUser, "it never picks a share by itself");
        selector.selectIndex(0);
        verify(window.mediaController.showMedia);
        tryCompare(window, "height", Math.round(0.8 * 460), 3000);
        tryCompare(window.mini, "controlOnlyMode", false, 3000);
        selector.deselectUser();
        tryCompare(window, "height", 150, 3000);
        tryCompare(window.mini, "controlOnlyMode", true, 3000);
    }

    function test_control_only_mode_puts_the_share_away_and_back() {
        app.addSharer("ada", { name: "Ada" });
        tryCompare(app.userMediaSelector, "mediaCount", 1, 3000);
        const window = open();
        const selector = window.mediaController.userMediaSelector;
        selector.selectIndex(0);
        const ada = selector.selectedUser;
        verify(ada);
        resize(window, 470, 160);
        verify(window.mini.controlOnlyMode);
        compare(selector.selectedUser, null);
        resize(window, 470, 300);
        compare(selector.selectedUser, ada);
        // The last share going deselects; nothing stale stays.
        MediaFixtures.clearUsers();
        tryCompare(selector, "selectedUser", null, 3000);
        verify(!window.mediaController.showMedia);
    }

    // The shown share's user leaves while another still shares: nothing is
    // shown, and nothing holds on to the user who left.
    function test_shown_sharer_leaving() {
        const ada = app.addSharer("ada", { name: "Ada" });
        app.addSharer("bo", { name: "Bo" });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 3000);
        const window = open();
        const selector = window.mediaController.userMediaSelector;
        selector.selectUser(ada);
        compare(window.mediaView.selectedUser, ada);
        TestHelper.startMessageCapture();
        MediaFixtures.userLeft("ada");
        tryCompare(selector, "selectedUser", null, 3000);
        verify(!window.mediaController.showMedia);
        compare(window.mediaView.selectedUser, null);
        wait(100);
        compare(TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical")), []);
    }

    function test_controls_show_while_the_pointer_is_inside() {
        const window = open();
        tryCompare(window, "showControls", false, 3000);
        TestHelper.setCursorPos(window.x + 100, window.y + 100);
        tryCompare(window.mini, "windowContainsMouse", true, 3000);
        verify(window.showControls);
        tryCompare(named(window, "MiniWindowMenu"), "opacity", 1, 3000);
    }

    // (Without a window manager the focus follows the pointer, so an inactive
    // window the pointer leaves is the window-manager run's.)
    function test_controls_stay_400_ms_after_the_pointer_leaves_an_active_window() {
        const window = open();
        window.requestActivate();
        tryCompare(window.mini, "windowHasFocus", true, 3000);
        TestHelper.setCursorPos(window.x + 100, window.y + 100);
        tryCompare(window, "showControls", true, 3000);
        TestHelper.setCursorPos(1200, 900);
        tryCompare(window.mini, "windowContainsMouse", false, 3000);
        const left = Date.now();
        verify(window.showControls);
        wait(250);
        verify(window.showControls, "still shown " + (Date.now() - left) + " ms after");
        tryCompare(window, "showControls", false, 1000);
    }

    function test_controls_hidden_during_a_resize_and_200_ms_after() {
        const window = open();
        TestHelper.setCursorPos(window.x + 100, window.y + 100);
        tryCompare(window, "showControls", true, 3000);
        // A press on the bottom border starts a resize.
        const bottom = Qt.point(window.x + 150, window.y + window.height - 5);
        TestHelper.setCursorPos(bottom.x, bottom.y);
        wait(200);
        verify(TestHelper.xtestPointer("press", bottom.x, bottom.y));
        tryCompare(window, "resizing", true, 3000);
        verify(!window.showControls);
        verify(TestHelper.xtestPointer("move", bottom.x, bottom.y + 40));
        tryVerify(() => window.height > 230, 3000);
        verify(!window.showControls);
        let ended = 0;
        const onResizing = () => {
            if (!window.resizing)
                ended = Date.now();
        };
        window.resizingChanged.connect(onResizing);
        verify(TestHelper.xtestPointer("release", bottom.x, bottom.y + 40));
        tryCompare(window, "resizing", false, 3000);
        window.resizingChanged.disconnect(onResizing);
        verify(ended > 0);
        verify(!window.showControls);
        compare(window.mediaController.windowHeightCache, -1);
        TestHelper.setCursorPos(window.x + 100, window.y + 100);
        tryCompare(window, "showControls", true, 2000);
        verify(Date.now() - ended >= 190, "shown after " + (Date.now() - ended) + " ms");
    }

    function test_during_a_break_controls_stay_and_the_share_status_hides() {
        const window = open();
        tryCompare(window, "showControls", false, 3000);
        App.clientService.coffeeBreak = true;
        verify(window.showControls);
        verify(!named(window, "MiniWindowStatusBar share status").visible);
        App.clientService.coffeeBreak = false;
        verify(!window.showControls);
        verify(named(window, "MiniWindowStatusBar share status").visible);
    }

    function test_thumbnail_row_from_three_users() {
        app.add("ada");
        app.add("bo");
        const window = open();
        verify(!window.thumbRow.show);
        tryCompare(window.thumbRow, "visible", false, 2000);
        app.add("cy");
        tryCompare(window.thumbRow, "show", true, 3000);
        tryCompare(window.thumbRow, "visible", true, 3000);
        compare(window.thumbRow.height, Math.max(0.15 * window.height, 48));
        // The gallery layout takes the speaker parts away.
        app.settings.miniWindowStageLayout.value = StageLayout.GalleryView;
        verify(!window.thumbRow.show);
        verify(window.galleryLoader.item);
        verify(!named(window, "MiniWindow speaker").visible);
    }

    function test_close_data() {
        return [
            { tag: "kept for good: the setting goes off", persistent: true },
            { tag: "minimised: the main window comes back", persistent: false },
        ];
    }
    function test_close(data) {
        app.settings.enablePersistentMiniWindow.value = data.persistent;
        const window = open();
        window.menu.closeMiniWindow();
        compare(app.settings.enablePersistentMiniWindow.value, false);
        compare(app.deactivations, data.persistent ? 0 : 1);
        if (!data.persistent)
            verify(!loader.item);
    }

    function test_keyboard_control_and_names() {
        const window = open();
        const control = named(window, "MiniWindow KeyboardControl");
        verify(control);
        verify(control.Accessible.ignored);
        tryVerify(() => window.activeFocusItem !== null && window.activeFocusItem !== window.contentItem, 3000);
        compare(TestHelper.unnamedControls(window.contentItem), []);
        // No "Show main window" on Linux.
        verify(!window.menu.showMainWindowButton.visible);
    }

    function test_gallery_sizing_data() {
        return [
            { tag: "smallest window", w: 384, h: 112, users: 2, count: 12, vip: 1 },
            { tag: "default window, three users", w: 384, h: 230, users: 3, count: 12 + (614 - 496) * 20 / (1200 - 496), vip: 2 },
            { tag: "low window, many users", w: 800, h: 215, users: 50, count: 12 + (1015 - 496) * 20 / 704, vip: 1 },
            { tag: "216 high, 41 users", w: 400, h: 216, users: 41, count: 12 + (616 - 496) * 20 / 704, vip: 3 },
            { tag: "40 users", w: 400, h: 300, users: 40, count: 12 + (700 - 496) * 20 / 704, vip: 2 },
            { tag: "two users", w: 700, h: 500, users: 2, count: 12 + (1200 - 496) * 20 / 704, vip: 1 },
            { tag: "largest window: beyond 32", w: 1920, h: 1080, users: 1, count: 12 + (3000 - 496) * 20 / 704, vip: 1 },
        ];
    }
    function test_gallery_sizing(data) {
        fuzzyCompare(MiniWindowLayout.gridSpacingMaxUserCount(data.w, data.h, 384, 112, 1920, 1080), data.count, 1e-9);
        compare(MiniWindowLayout.vipFactor(data.h, data.users), data.vip);
    }

    function test_gallery_with_200_participants() {
        app.settings.miniWindowStageLayout.value = StageLayout.GalleryView;
        TestHelper.startMessageCapture();
        for (let i = 0; i < 200; ++i)
            app.add("u" + i);
        const window = open();
        tryCompare(app.userProxyModelStageVideo, "size", 200, 3000);
        verify(window.galleryLoader.item);
        compare(window.galleryLoader.item.vipFactor, 3);
        resize(window, 384, 200);
        compare(window.galleryLoader.item.vipFactor, 1);
        resize(window, 384, 300);
        MediaFixtures.clearUsers();
        tryCompare(window.galleryLoader.item, "vipFactor", 1, 3000);
        const problems = TestHelper.takeMessages().filter(m => m.startsWith("warning") || m.startsWith("critical"));
        compare(problems, []);
    }

    // The speaker and gallery layouts, control-only mode, and a shared screen
    // with the speaker in its corner, in the light and dark themes, with the
    // pointer inside (the controls shown).
    function test_pictures() {
        app.add("ada", { name: "Ada Park" });
        app.add("bo", { name: "Bo Lind" });
        app.add("cy", { name: "Cy <b>Ito</b>" });
        app.addSharer("dee", { name: "Dee Moss" });
        const folder = TestHelper.screenshotFolder("tst_mini_window");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        for (const dark of [false, true]) {
            app.darkTheme = dark;
            const theme = dark ? "dark" : "light";
            const shots = [
                { name: "speaker", layout: StageLayout.SpeakerView, size: [384, 230] },
                { name: "gallery", layout: StageLayout.GalleryView, size: [520, 300] },
                { name: "control_only", layout: StageLayout.SpeakerView, size: [420, 150] },
                { name: "shared_media", layout: StageLayout.SpeakerView, size: [480, 300], share: true },
            ];
            for (const shot of shots) {
                app.settings.miniWindowStageLayout.value = shot.layout;
                const window = open();
                resize(window, shot.size[0], shot.size[1]);
                if (shot.share) {
                    window.mediaController.userMediaSelector.selectIndex(0);
                    verify(window.mediaController.showMedia);
                }
                TestHelper.setCursorPos(window.x + 60, window.y + window.height - 20);
                tryCompare(window, "showControls", true, 3000);
                wait(700);
                waitForRendering(window.contentItem);
                compare(TestHelper.unnamedControls(window.contentItem), []);
                const path = folder + "/mini_window_" + shot.name + "_" + theme + ".png";
                verify(TestHelper.grabWindow(window, path), path);
                app.showMiniWindow = false;
                tryCompare(loader, "item", null, 3000);
                TestHelper.setCursorPos(1200, 900);
                wait(200);
            }
        }
    }

    SignalSpy {
        id: geometryWrites

        signalName: "valueChanged"
        target: app.settings.miniWindowGeometry
    }
    MiniWindowTestApp {
        id: app

        MiniWindow {
            id: loader
        }
    }
}
