import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The stage inside the real main window on the test App: which content shows
// when, the side panel pushing the content or floating over it in a narrow
// window, the gallery's tiles beside or under it, focus after the panel
// closes, the message cards above the tool menu in a narrow window, the
// header's offset while the window is resized, the shared content over the
// whole stage and the order of the tab stops.
TestCase {
    id: testCase

    property var window: null

    name: "StageViewResponsive"
    when: windowShown

    function createMain() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        const created = component.createObject(null, { width: 1200, height: 800 });
        verify(created, "the main window is created");
        tryCompare(created, "mainWindowStartupComplete", true);
        return created;
    }

    function named(name) {
        return findChild(window.contentItem, name);
    }
    function stage() {
        const found = named("StageViewResponsive");
        verify(found, "the stage");
        return found;
    }
    function panels() {
        return window.contentPanelManager;
    }

    // The self user, a moderator, with two others (or none), signed in and
    // connected, on the stage.
    function enterRoom(options) {
        const opts = options || {};
        AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
        const users = [{ id: "me", name: "Mia Lund", subroomId: "s1", self: true, promote: true,
                         inWaitingRoom: !!opts.waiting }];
        for (const other of (opts.others !== undefined ? opts.others : ["ben", "cho"]))
            users.push({ id: other, name: other, subroomId: "s1", video: true });
        AppFixtures.setUsers(users);
        AppFixtures.updateUsers(users);
        App.clientService.roomId = "r1";
        App.clientService.loggedIn = true;
        App.clientService.connected = true;
        App.fileShareManager.enabled = true;
        App.appState.viewState = AppState.Stage;
        // (The view loader shows the view once it is whole, after its load
        // delay of a second. The first stage of a test program is also the
        // first making of its documents, compiled as the client compiles them,
        // at run time: under the thread sanitizer that once took past 5 s.)
        tryVerify(() => !!named("StageViewResponsive") && named("StageViewResponsive").visible, 20000,
                  "the stage shows");
        return stage();
    }

    function resize(width) {
        window.width = width;
        tryCompare(window, "width", width);
        tryCompare(stage(), "width", width, 5000);
    }

    // Until the window's size has settled and the header's offset stands still.
    function settle() {
        tryCompare(stage(), "disableHorizontalAnimations", false, 2000);
        const header = stage().stageControls.header;
        const target = stage().floatingSidebar ? 0 : -Math.round(stage().stageControls.horizontalContentDisplacement / 2);
        tryCompare(header, "horizontalOffset", target, 3000);
    }

    function init() {
        // A binding loop leaves its property at whatever value the loop stopped on.
        failOnWarning(/Binding loop/);
        App.clearCalls();
        App.clientService.connected = false;
        App.clientService.coffeeBreak = false;
        App.appState.viewState = AppState.None;
        window = createMain();
        window.settings.hideOnBreakUsers.value = false;
        window.settings.stageLayout.value = StageLayout.GalleryView;
        window.settings.sidebarWidth.value = window.settings.sidebarWidth.defaultValue;
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }

    function cleanup() {
        if (window) {
            window.settings.hideOnBreakUsers.value = false;
            window.settings.stageLayout.value = StageLayout.GalleryView;
            window.settings.sidebarWidth.value = window.settings.sidebarWidth.defaultValue;
            window.destroy();
            window = null;
            wait(0);
        }
        App.clientService.coffeeBreak = false;
        App.clientService.connected = false;
        App.clientService.loggedIn = false;
        App.fileShareManager.enabled = false;
        App.appState.viewState = AppState.None;
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
    }

    function activeLayouts() {
        const content = stage().stageContent;
        return ["waiting view", "speaker view", "gallery view", "empty room"].filter(
                    name => findChild(content, "StageContent " + name).active);
    }

    // Alone in the waiting room the waiting view; admitted, the layout the
    // setting asks for.
    function test_the_content_follows_the_waiting_room_and_the_setting() {
        enterRoom({ waiting: true, others: [] });
        tryCompare(stage().stageContent, "state", "waiting_view_layout");
        compare(activeLayouts(), ["waiting view"]);
        tryCompare(findChild(stage().stageContent, "StageContent waiting view"), "status", Loader.Ready);
        AppFixtures.updateUsers([{ id: "me", name: "Mia Lund", subroomId: "s1", self: true, promote: true,
                                   inWaitingRoom: false }]);
        tryCompare(stage().stageContent, "state", "gallery_view_layout");
        compare(activeLayouts(), ["gallery view"]);
        window.settings.stageLayout.value = StageLayout.SpeakerView;
        tryCompare(stage().stageContent, "state", "speaker_view_layout");
        compare(activeLayouts(), ["speaker view"]);
    }

    function test_an_empty_stage_data() {
        return [
            { tag: "absent ones hidden", hide: true, state: "empty_room", layouts: ["empty room"] },
            { tag: "absent ones shown", hide: false, state: "gallery_view_layout", layouts: ["gallery view"] }
        ];
    }
    function test_an_empty_stage(data) {
        window.settings.hideOnBreakUsers.value = data.hide;
        enterRoom({ others: [] });
        // (The self user alone: the stage's model holds nobody while the
        // absent are hidden, and the self user otherwise.)
        AppFixtures.setUsers([]);
        tryCompare(stage().stageContent, "noUserOrMediaPresent", true);
        tryCompare(stage().stageContent, "state", data.state);
        compare(activeLayouts(), data.layouts);
        if (data.hide) {
            const text = () => findChild(stage().stageContent, "StageContent empty room text");
            tryVerify(() => !!text(), 5000);
            compare(text().text, "No one is online right now");
            verify(text().width <= 512);
            enterRoom();
            tryCompare(stage().stageContent, "noUserOrMediaPresent", false);
            tryCompare(stage().stageContent, "state", "gallery_view_layout");
        }
    }

    // Wide, the panel pushes the content and the header moves by half its
    // width; narrow, it floats and a click beside it closes it.
    function test_the_side_panel_pushes_or_floats() {
        enterRoom();
        resize(1200);
        const controls = stage().stageControls;
        const sidebar = controls.sidebar;
        const content = stage().stageContent;
        settle();
        const fullWidth = content.width;
        verify(!stage().floatingSidebar);
        compare(controls.horizontalContentDisplacement, 0);
        verify(!sidebar.visible);
        verify(controls.sidebarFlap.visible, "the flap waits at the edge");

        panels().showContentType(ContentPanelManager.Chat);
        compare(controls.horizontalContentDisplacement, sidebar.width);
        verify(sidebar.width > 0);
        tryCompare(content, "width", fullWidth - sidebar.width - DesignTokens.sizeSpacingSmall);
        tryCompare(controls.header, "horizontalOffset", -Math.round(sidebar.width / 2), 3000);
        tryCompare(panels(), "contentPanelVisible", true);
        verify(!controls.sidebarFlap.visible);
        verify(!named("StageViewResponsive panel click catcher").visible);

        // 700 less the panel's 408 is below the small breakpoint.
        resize(700);
        verify(stage().floatingSidebar);
        compare(controls.horizontalContentDisplacement, 0);
        settle();
        compare(controls.header.horizontalOffset, 0);
        const catcher = named("StageViewResponsive panel click catcher");
        verify(catcher.visible);
        // The panel covers the content's right part.
        const panelLeft = sidebar.mapToItem(stage(), 0, 0).x;
        verify(panelLeft < content.mapToItem(stage(), content.width, 0).x);
        mouseClick(stage(), panelLeft / 2, stage().height / 2);
        compare(panels().contentType, ContentPanelManager.Hidden);
        tryCompare(sidebar, "visible", false, 3000);
        tryCompare(panels(), "contentPanelVisible", false);
        verify(!catcher.visible);

        // A click on the floating panel itself keeps it.
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(sidebar, "closedFraction", 0, 3000);
        mouseClick(sidebar, sidebar.width / 2, sidebar.height - 4);
        compare(panels().contentType, ContentPanelManager.Chat);

        // The stored width counts: a narrow panel in the same window pushes again.
        window.settings.sidebarWidth.value = 120;
        verify(!stage().floatingSidebar);
        compare(controls.horizontalContentDisplacement, sidebar.width);
    }

    // The gallery beside a pushing panel, or under a floating one: a panel
    // widened until the window less its width falls below the small
    // breakpoint floats, and the grid keeps the stage's whole width with
    // every participant's tile on one page, the right ones under the panel.
    function test_the_gallery_beside_or_under_the_panel_data() {
        // (1088 less 408 is above the small breakpoint, less 528 below it.)
        return [
            { tag: "3 beside the panel", panel: 408, others: ["ben", "cho"] },
            { tag: "4 beside the panel", panel: 408, others: ["ben", "cho", "dev"] },
            { tag: "3 under the widened panel", panel: 528, others: ["ben", "cho"] },
            { tag: "4 under the widened panel", panel: 528, others: ["ben", "cho", "dev"] }
        ];
    }
    function test_the_gallery_beside_or_under_the_panel(data) {
        window.settings.sidebarWidth.value = data.panel;
        enterRoom({ others: data.others });
        // (With a camera, the self user is a participant of the stage too.)
        AppFixtures.updateUsers([{ id: "me", name: "Mia Lund", subroomId: "s1", self: true, promote: true, video: true }]);
        resize(1088);
        const view = stage();
        const controls = view.stageControls;
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(controls.sidebar, "closedFraction", 0, 3000);
        verifySettledLayout();
        const floating = data.panel === 528;
        compare(view.floatingSidebar, floating);
        const grid = () => findChild(view.stageContent, "VideoGrid");
        const rect = item => {
            const topLeft = item.mapToItem(view, 0, 0);
            return { left: topLeft.x, top: topLeft.y, right: topLeft.x + item.width, bottom: topLeft.y + item.height };
        };
        // (The grid has its size once the stage's layout has run: seconds in
        // the thread-sanitizer build.)
        tryVerify(() => !!grid() && grid().videoGrid.width > 0 && grid().videoGrid.height > 0, 20000,
                  "the gallery's grid, laid out");
        const area = rect(grid().videoGrid);
        const panelLeft = rect(controls.sidebar).left;
        compare(area.right > panelLeft, floating, JSON.stringify({ grid: area, panelLeft: panelLeft }));
        // (The tiles load on their own and move into place: the first row's
        // first tiles build their types, seconds in the thread-sanitizer build.)
        const tiles = () => Array.from(grid().videoGrid.children).filter(child => child.objectName === "VideoGrid tile");
        const placed = () => tiles().every(tile => {
            const r = rect(tile);
            return tile.width > 0 && tile.height > 0 && r.left >= area.left && r.top >= area.top
                    && r.right <= area.right + 1 && r.bottom <= area.bottom + 1;
        });
        const names = ["Mia Lund"].concat(data.others).sort();
        tryVerify(() => tiles().length === names.length && placed(), 20000,
                  "a tile for each of " + names + " inside the grid; there are "
                  + JSON.stringify(tiles().map(tile => [tile.user ? tile.user.name : null, rect(tile)])));
        compare(tiles().map(tile => tile.user.name).sort(), names);
        compare(grid().pageModel.totalPages, 1);
        verify(!grid().paginationControls.visible);
        compare(tiles().some(tile => rect(tile).right > panelLeft), floating);
        const folder = TestHelper.screenshotFolder("stage_view_responsive");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + data.tag.replace(/ /g, "-") + ".png";
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
    }

    function test_closing_the_panel_focuses_the_secondary_menu() {
        enterRoom();
        const controls = stage().stageControls;
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(controls.sidebar, "closedFraction", 0, 3000);
        const field = () => findChild(controls.sidebar, "PanelSidebarGroupChat field");
        tryVerify(() => !!field() && field().visible, 5000);
        field().forceActiveFocus();
        verify(field().activeFocus);
        panels().hideContent();
        tryCompare(controls.sidebar, "visible", false, 3000);
        const menuRow = controls.header.menuStageSecondary.menuRow;
        tryVerify(() => menuRow.activeFocus, 2000, "the secondary menu's row has the focus");
    }

    function test_message_cards_sit_above_the_tool_menu_in_a_narrow_window_data() {
        return [
            { tag: "narrow", width: 800, above: true },
            { tag: "wide", width: 1200, above: false }
        ];
    }
    function test_message_cards_sit_above_the_tool_menu_in_a_narrow_window(data) {
        enterRoom();
        resize(data.width);
        const controls = stage().stageControls;
        const snackbars = controls.snackbars;
        App.clientService.coffeeBreak = true;
        tryVerify(() => snackbars.hasContent, 5000);
        const inset = data.above ? controls.toolMenu.height + DesignTokens.sizeSpacingXSmall : 0;
        // (The card grows in, and the column springs up.)
        tryVerify(() => snackbars.height > 0 && snackbars.y === controls.height - snackbars.height - inset, 5000,
                  "the cards' bottom " + inset + " above the controls' bottom");
        const cardBottom = snackbars.mapToItem(controls, 0, snackbars.height).y;
        const menuTop = controls.toolMenu.mapToItem(controls, 0, 0).y;
        compare(cardBottom <= menuTop, data.above);
    }

    // The stage's parts as laid out in the window: the content beside the
    // pushing panel (or under the floating one) and the header's offset.
    function verifySettledLayout() {
        settle();
        const view = stage();
        const controls = view.stageControls;
        compare(view.width, window.width);
        compare(view.height, window.height);
        // The pushing panel takes its width and a gap from the content's right.
        const content = view.stageContent;
        const pushed = panels().contentPanelVisible && !view.floatingSidebar;
        compare(controls.horizontalContentDisplacement, pushed ? controls.sidebar.width : 0);
        const beside = pushed ? controls.sidebar.width + DesignTokens.sizeSpacingSmall : 0;
        compare(content.anchors.rightMargin - content.anchors.leftMargin, beside);
    }
    // The warnings since the capture started; the watchdog's blocked-thread
    // notes tell how loaded the machine is, and are left to the benchmarks.
    function warnings() {
        return TestHelper.takeMessages().filter(message => !message.startsWith("debug") && !message.startsWith("info")
                                                && !message.startsWith("warning: main thread block;"));
    }

    // A window manager may give the window any size, below its minimum too:
    // the stage lays itself out without a warning, and whole again after.
    function test_tiny_windows_data() {
        return [
            { tag: "0 x 0", width: 0, height: 0 },
            { tag: "320 x 200", width: 320, height: 200 }
        ];
    }
    function test_tiny_windows(data) {
        enterRoom();
        resize(1200);
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(stage().stageControls.sidebar, "closedFraction", 0, 3000);
        verifySettledLayout();
        const fullContentWidth = stage().stageContent.width;
        TestHelper.startMessageCapture();
        window.minimumWidth = 0;
        window.minimumHeight = 0;
        window.width = data.width;
        window.height = data.height;
        // (An X window is at least one pixel wide and high.)
        tryVerify(() => window.width <= Math.max(1, data.width) && window.height <= Math.max(1, data.height),
                  5000, "the window at " + data.width + " x " + data.height);
        tryVerify(() => stage().width === window.width && stage().height === window.height, 5000);
        verify(stage().floatingSidebar, "no room for a pushing panel");
        verifySettledLayout();
        window.width = 1200;
        window.height = 800;
        tryCompare(stage(), "width", 1200, 5000);
        tryCompare(stage(), "height", 800, 5000);
        verify(!stage().floatingSidebar);
        verifySettledLayout();
        compare(stage().stageContent.width, fullContentWidth);
        compare(warnings(), []);
    }

    // A window dragged wider and narrower every 10 ms for 2 s, across the
    // width where the panel starts to float: at every step the header's
    // offset is where the panel puts it, without animating; no warning; and
    // once the size rests, the layout settles for it.
    function test_resizing_every_10_ms() {
        enterRoom();
        resize(1200);
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(stage().stageControls.sidebar, "closedFraction", 0, 3000);
        verifySettledLayout();
        TestHelper.startMessageCapture();
        const view = stage();
        const controls = view.stageControls;
        const header = controls.header;
        const seen = [];
        const onWidth = () => seen.push({
            width: view.width, suppressed: view.disableHorizontalAnimations, offset: header.horizontalOffset,
            target: view.floatingSidebar ? 0 : -Math.round(controls.horizontalContentDisplacement / 2)
        });
        view.widthChanged.connect(onWidth);
        const widths = [1000, 640, 1300, 700, 1100, 660];
        const heights = [800, 600, 700];
        let step = 0;
        const timer = Qt.createQmlObject("import QtQuick; Timer { interval: 10; repeat: true }", testCase);
        timer.triggered.connect(() => {
            step += 1;
            window.width = widths[step % widths.length];
            window.height = heights[step % heights.length];
        });
        // 2 s of steps 10 ms apart: as many as the window takes in (a loaded
        // machine stretches them).
        timer.start();
        tryVerify(() => step >= 200, 60000, "200 steps");
        timer.stop();
        const last = widths[step % widths.length];
        tryCompare(view, "width", last, 5000);
        view.widthChanged.disconnect(onWidth);
        timer.destroy();
        // (The window system may fold sizes asked for in a row into one.)
        verify(seen.length >= 20, "the view took " + seen.length + " sizes");
        verify(seen.some(s => s.target < 0) && seen.some(s => s.target === 0), "pushed and floating");
        for (const s of seen) {
            verify(s.suppressed, JSON.stringify(s));
            compare(s.offset, s.target, JSON.stringify(s));
        }
        verifySettledLayout();
        compare(view.floatingSidebar, last - window.settings.sidebarWidth.value < ScreenBreakpoints.breakpointSM);
        compare(warnings(), []);
    }

    // While the window's size changes (and for 200 ms after), the header's
    // offset follows the panel at once; once the size has settled, it moves
    // smoothly again.
    function test_no_header_animation_while_resizing() {
        enterRoom();
        resize(1300);
        settle();
        const controls = stage().stageControls;
        const header = controls.header;
        // The panel opens and closes as the window's width changes.
        const seen = [];
        const view = stage();
        const manager = panels();
        const onWidth = () => {
            manager.toggleContentType(ContentPanelManager.Chat);
            seen.push({ suppressed: view.disableHorizontalAnimations, offset: header.horizontalOffset,
                        target: -Math.round(controls.horizontalContentDisplacement / 2) });
        };
        view.widthChanged.connect(onWidth);
        for (const width of [1250, 1200]) {
            window.width = width;
            tryCompare(view, "width", width, 5000);
        }
        view.widthChanged.disconnect(onWidth);
        compare(seen.length, 2);
        for (const step of seen) {
            verify(step.suppressed, JSON.stringify(seen));
            compare(step.offset, step.target, JSON.stringify(seen));
        }
        verify(seen[0].target < 0);
        compare(panels().contentType, ContentPanelManager.Hidden);
        settle();
        panels().showContentType(ContentPanelManager.Chat);
        verify(!stage().disableHorizontalAnimations);
        verify(controls.horizontalContentDisplacement > 0);
        verify(header.horizontalOffset > -Math.round(controls.horizontalContentDisplacement / 2), "the offset animates");
        tryCompare(header, "horizontalOffset", -Math.round(controls.horizontalContentDisplacement / 2), 3000);
    }

    function test_the_top_layer_media_view_hides_the_stage() {
        enterRoom();
        MediaFixtures.updateUser({ id: "sharer", name: "sharer", subroomId: "s1", source: UserSource.App,
                                   bandwidth: UserBandwidthMode.Normal, screenUrl: MediaFixtures.silentStreamUrl() });
        tryVerify(() => window.userMediaSelector.mediaAvailable, 5000, "a shared screen");
        const stageItem = stage().stageItem;
        const loader = named("StageViewResponsive top layer media");
        verify(stageItem.visible);
        verify(!loader.active);
        window.displayTopLayerMediaView = true;
        verify(!stageItem.visible);
        // The loader loads asynchronously: a thread-sanitizer build takes seconds.
        tryCompare(loader, "status", Loader.Ready, 20000);
        window.displayTopLayerMediaView = false;
        verify(stageItem.visible);
        verify(!loader.active);
    }

    // Header menus, side panel, direct messages, tool menu, in that order.
    function test_the_tab_order() {
        enterRoom();
        AppFixtures.addChatMessage({ direct: true, id: "dm1", from: "ben", fromName: "ben", text: "Hello",
                                     subType: ChatMsgType.ToUser });
        const controls = stage().stageControls;
        panels().showContentType(ContentPanelManager.Chat);
        tryCompare(controls.sidebar, "closedFraction", 0, 3000);
        const feed = () => findChild(controls, "DirectMessageFeed");
        tryVerify(() => !!findChild(controls.sidebar, "PanelSidebarGroupChat field"), 5000);
        // (The list counts the message at once, and makes its card when it
        // next lays itself out, again after its rows are reset; an item not
        // shown is not in the focus chain. So the card is waited for last,
        // and the walk follows at once.)
        tryVerify(() => {
            const card = !!feed() && feed().listView.count === 1 ? findChild(feed().listView, "PanelDirectMessagePreview") : null;
            return !!card && card.visible;
        }, 5000, "the message's card shown");
        const parts = [["header", controls.header], ["side panel", controls.sidebar], ["direct messages", feed()],
                       ["tool menu", controls.toolMenu]];
        const within = (item, ancestor) => {
            for (let p = item; p; p = p.parent) {
                if (p === ancestor)
                    return true;
            }
            return false;
        };
        const order = [];
        let item = controls.header.menuStageSecondary.menuRow;
        item.forceActiveFocus();
        // A few rounds of the whole chain are enough to see every part.
        for (let i = 0; i < 400; ++i) {
            const part = parts.find(p => within(item, p[1]));
            const name = part ? part[0] : "";
            if (name && order[order.length - 1] !== name)
                order.push(name);
            item = item.nextItemInFocusChain(true);
            if (!item)
                break;
        }
        // From the header onwards, once round.
        const start = order.indexOf("header");
        const round = order.slice(start).concat(order.slice(0, start));
        compare(round.slice(0, 4), ["header", "side panel", "direct messages", "tool menu"],
                JSON.stringify(order.slice(0, 8)));
    }
}
