import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The room directory's lists over the test App's real directory models, filled
// from the fixture rooms.json (a company tree three departments deep, static
// rooms, meetings, a room whose parent is unknown, favourites): the level-by-
// level list with its breadcrumbs, the room tree, the flat list, the home
// view's two room panels and the room list sidebar, with pictures in both
// themes.
Item {
    height: 760
    width: 1000

    ZentraWindow {
        id: window

        height: 760
        visible: true
        width: 1000

        RoomListTestApp {
            id: app

            Rectangle {
                id: stage

                anchors.fill: parent
                color: DesignTokens.colorBackgroundBase
            }
        }
    }

    // A scrolling host of |list| 500 wide that records the Escape presses the
    // list leaves to it.
    component Host: Flickable {
        id: host

        property int escapes: 0
        property Item list: null

        contentHeight: list ? list.height : 0
        focus: true
        height: 640
        width: 500
        x: 20
        y: 20

        Keys.onEscapePressed: escapes += 1

        // The lists lie on a panel wherever they are placed.
        Rectangle {
            color: DesignTokens.colorBackgroundPanelBase
            height: Math.max(host.height, host.contentHeight)
            width: host.width
            z: -1
        }
    }
    Component {
        id: pushHost

        Host {
            id: host

            list: pushList

            PushViewRoomListStructured {
                id: pushList

                focus: true
                height: implicitHeight
                width: host.width
            }
        }
    }
    Component {
        id: treeHost

        Host {
            id: host

            list: treeList

            TreeViewRoomListStructured {
                id: treeList

                width: host.width
            }
        }
    }
    Component {
        id: flatHost

        Host {
            id: host

            list: flatList

            RoomListFlat {
                id: flatList

                model.filterFavorite: true
                width: host.width
            }
        }
    }
    Component {
        id: structuredPanelHost

        Host {
            id: host

            list: panel

            // (As wide as its parent by itself, as the home view places it.)
            PanelStructuredRoomList {
                id: panel

                focus: true
            }
        }
    }
    Component {
        id: flatPanelHost

        Host {
            id: host

            list: panel

            PanelFlatRoomList {
                id: panel

                roomProxyModel.filterFavorite: true
            }
        }
    }
    Component {
        id: sidebar

        PanelSidebarRoomList {
            height: 640
            width: 360
            x: 20
            y: 20
        }
    }
    // The settings and the room tree of a main window made anew.
    Component {
        id: freshSettings

        DynSettingsApp {}
    }
    Component {
        id: freshTreeModel

        FlatPlatformRoomStructureModel {
            sourceModel: App.platformManager.roomModel
        }
    }

    TestCase {
        id: testCase

        name: "RoomDirectoryLists"
        when: windowShown

        // The room loaders of a rows column, top to bottom.
        function loaders(column) {
            const list = [];
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i];
                if (child.room !== undefined && child.index !== undefined && child.index >= 0)
                    list.push(child);
            }
            return list.sort((a, b) => a.index - b.index);
        }
        function names(column) {
            return loaders(column).map(loader => loader.room ? loader.room.name : "");
        }
        // The row a loader made, or null while it has none.
        function rowOf(loader) {
            for (let i = 0; i < loader.children.length; ++i) {
                const item = loader.children[i].item;
                if (item)
                    return item;
            }
            return null;
        }
        function rowsLoaded(column) {
            tryVerify(() => {
                const list = loaders(column);
                return list.length > 0 && list.every(loader => rowOf(loader) !== null);
            }, 5000, "every row made");
            return loaders(column).map(rowOf);
        }
        function rowNamed(column, name) {
            // Clicks land where the column has placed its rows.
            tryVerify(() => !isPolishScheduled(column), 5000, "the rows placed");
            const loader = loaders(column).find(entry => entry.room && entry.room.name === name);
            verify(loader, "a row " + name + " among " + names(column).join(", "));
            tryVerify(() => rowOf(loader) !== null, 5000, "the row of " + name);
            return rowOf(loader);
        }
        function crumbs(list) {
            const found = [];
            for (let i = 0; ; ++i) {
                const crumb = findChild(list, "PushViewRoomListStructured crumb " + i);
                if (!crumb)
                    return found;
                found.push(crumb);
            }
        }
        function room(id) {
            return App.platformManager.roomModel.getRoom(id);
        }
        // Key presses go to the active window: the window under test.
        function activate() {
            window.requestActivate();
            tryCompare(window, "active", true);
        }
        function makePush() {
            const host = createTemporaryObject(pushHost, stage);
            verify(host);
            return host;
        }
        function setPreview(on, layout) {
            app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = on;
            if (layout !== undefined)
                app.settings.layoutTypeHomeViewRoomList.value = layout;
        }

        function init() {
            tryCompare(window, "visible", true);
            DesignTokens.darkTheme = false;
            ZentraConfig.enablePushViewAnimations = false;
            App.platformManager.roomModel.setCurrentRoomId("");
            AppFixtures.setRooms(AppFixtures.fixtureRooms());
            setPreview(false, LayoutTypes.Tree);
            app.settings.layoutTypeSidebarRoomList.value = LayoutTypes.Tree;
            app.settings.expandedTreeViewRoomListNodes.value = [];
            app.roomDetailsRequests = [];
        }
        function cleanup() {
            TestHelper.releaseIncubation();
            setPreview(false, LayoutTypes.Tree);
            TestHelper.runEventLoop(10);
        }

        function test_fixtureIsRead() {
            const rooms = AppFixtures.fixtureRooms();
            verify(rooms.length >= 15);
            verify(room("r-core-sync").favorite);
            compare(room("r-core-sync").parentRoom.parentRoom.parentRoom.id, "d-eng");
            compare(room("r-orphan").parentRoom, null);
        }

        // Which rows each level lists: departments without static rooms below
        // them (only meetings, only empty departments) are left out, meetings
        // never show, a room whose parent is unknown lies at the top level.
        function test_levels_data() {
            return [
                { tag: "top", department: "", rows: ["Main hall", "Kitchen", "Engineering", "Orphan room", "Atrium"] },
                { tag: "Engineering", department: "d-eng", rows: ["Platform", "Engineering hall"] },
                { tag: "Platform", department: "d-platform", rows: ["Core", "Platform room"] },
                { tag: "Core", department: "d-core", rows: ["Core sync", "Core lab"] }
            ];
        }
        function test_levels(data) {
            const host = makePush();
            const list = host.list;
            if (data.department !== "")
                list.show(room(data.department));
            compare(names(list.column), data.rows);
            compare(list.roomProxyModel.size, data.rows.length);
            compare(list.atRoot, data.department === "");
            compare(findChild(list, "PushViewRoomListStructured breadcrumbs").visible, data.department !== "");
            rowsLoaded(list.column);
        }

        function test_escape() {
            activate();
            const host = makePush();
            const list = host.list;
            const rows = rowsLoaded(list.column);
            rows[0].forceActiveFocus();
            AppFixtures.keyClick(window, Qt.Key_Escape);
            compare(host.escapes, 1, "left to the host at the top level");
            list.show(room("d-platform"));
            rowsLoaded(list.column)[0].forceActiveFocus();
            AppFixtures.keyClick(window, Qt.Key_Escape);
            compare(host.escapes, 1, "taken below the top level");
            compare(list.parentRoom.id, "d-eng");
            AppFixtures.keyClick(window, Qt.Key_Escape);
            verify(list.atRoot);
            compare(host.escapes, 1);
        }

        function test_staticRoomsDoNotNavigate() {
            const host = makePush();
            const list = host.list;
            list.show(room("d-eng"));
            list.show(room("r-eng-hall"));
            compare(list.parentRoom.id, "d-eng");
            mouseClick(rowNamed(list.column, "Engineering hall"), 200, 10);
            compare(list.parentRoom.id, "d-eng");
            mouseClick(rowNamed(list.column, "Platform"), 200, 10);
            compare(list.parentRoom.id, "d-platform");
        }

        function test_interactKeysOpenDepartments_data() {
            return [{ tag: "enter", key: Qt.Key_Enter }, { tag: "return", key: Qt.Key_Return }, { tag: "space", key: Qt.Key_Space }];
        }
        function test_interactKeysOpenDepartments(data) {
            activate();
            const host = makePush();
            const list = host.list;
            const row = rowNamed(list.column, "Engineering");
            row.forceActiveFocus();
            verify(row.activeFocus);
            AppFixtures.keyClick(window, data.key);
            compare(list.parentRoom ? list.parentRoom.id : "", "d-eng");
            // The focus moves into the new level.
            tryVerify(() => {
                const first = rowOf(loaders(list.column)[0]);
                return !!first && first.activeFocus;
            }, 5000, "the first row of the level focused");
        }

        function test_trail() {
            const host = makePush();
            const list = host.list;
            list.show(room("d-eng"));
            // (Apart, so that the second click is no double click.)
            mouseClick(rowNamed(list.column, "Platform"), 200, 10);
            mouseClick(rowNamed(list.column, "Core"), 300, 30);
            compare(list.parentRoom.id, "d-core");
            const trail = crumbs(list);
            compare(trail.map(crumb => crumb.text), ["Engineering", "Platform", "Core"]);
            compare(trail.map(crumb => crumb.enabled), [true, true, false]);
            compare(trail.map(crumb => crumb.weightFont),
                    [DesignTokens.weightFontNormal, DesignTokens.weightFontNormal, DesignTokens.weightFontMedium]);
            tryVerify(() => trail[2].parent.x > trail[1].parent.x && trail[1].parent.x > trail[0].parent.x, 2000, "the crumbs placed");
            // The shown department's crumb keeps an enabled crumb's colour.
            compare(trail[2].effectiveContentColor, trail[0].effectiveContentColor);
            mouseClick(trail[2]);
            compare(list.parentRoom.id, "d-core");
            mouseClick(trail[0]);
            compare(list.parentRoom.id, "d-eng");
            compare(crumbs(list).map(crumb => crumb.text), ["Engineering"]);
            const home = findChild(list, "PushViewRoomListStructured home");
            compare(home.Accessible.name, "Jump to root directory");
            mouseClick(home);
            verify(list.atRoot);
            compare(names(list.column)[0], "Main hall");
        }

        function test_slides() {
            const host = makePush();
            const list = host.list;
            rowsLoaded(list.column);
            // Off: the level changes at once, and the rows stay interactive.
            let seen = [];
            list.isAnimationFinishedChanged.connect(() => seen.push(list.isAnimationFinished));
            list.show(room("d-eng"));
            compare(list.viewContainer.x, 0);
            rowsLoaded(list.column).forEach(row => compare(row.interactive, true));
            list.show(null, false);
            compare(seen, []);
            // On: a push slides from the right, and the rows take nothing meanwhile.
            ZentraConfig.enablePushViewAnimations = true;
            list.show(room("d-eng"));
            compare(list.isAnimationFinished, false);
            verify(list.animator.from > 0, "from the right");
            const moving = loaders(list.column).map(rowOf).filter(row => !!row);
            moving.forEach(row => compare(row.interactive, false));
            tryCompare(list, "isAnimationFinished", true, 2000);
            rowsLoaded(list.column).forEach(row => compare(row.interactive, true));
            list.goBack();
            verify(list.animator.from < 0, "a pop from the left");
            tryCompare(list, "isAnimationFinished", true, 2000);
            verify(list.atRoot);
        }

        function test_currentRoomOpensItsDepartment() {
            const host = makePush();
            const list = host.list;
            verify(list.atRoot);
            App.platformManager.roomModel.setCurrentRoomId("r-core-sync");
            compare(list.parentRoom ? list.parentRoom.id : "", "d-core");
            App.platformManager.roomModel.setCurrentRoomId("r-eng-hall");
            compare(list.parentRoom ? list.parentRoom.id : "", "d-eng");
            // After one navigation the session's room no longer moves the list.
            list.show(null, false);
            App.platformManager.roomModel.setCurrentRoomId("r-platform");
            verify(list.atRoot);
            // A new list starts at the current room's department again.
            const other = makePush();
            compare(other.list.parentRoom.id, "d-platform");
        }

        function test_emptyLevelFallsBack_data() {
            return [
                { tag: "static rooms gone", remove: ["r-core-sync", "r-core-lab"], delayed: true },
                { tag: "department gone", remove: ["d-core", "r-core-sync", "r-core-lab"], delayed: false }
            ];
        }
        function test_emptyLevelFallsBack(data) {
            const host = makePush();
            const list = host.list;
            list.show(room("d-core"));
            rowsLoaded(list.column);
            const start = Date.now();
            App.platformManager.roomModel.removeRooms(data.remove);
            if (data.delayed) {
                compare(list.atRoot, false, "the level stays until the fallback fires");
                compare(list.roomProxyModel.size, 0);
            }
            tryCompare(list, "atRoot", true, 1000);
            if (data.delayed)
                verify(Date.now() - start >= 9, "about 10 ms later, not at once");
            // The top level, not the parent department.
            compare(names(list.column)[0], "Main hall");
        }

        function test_moreOptionsOpensRoomDetails() {
            const host = makePush();
            const list = host.list;
            list.show(room("d-eng"));
            const row = rowNamed(list.column, "Engineering hall");
            verify(row.moreOptionsButton.visible && row.moreOptionsButton.enabled);
            mouseClick(row.moreOptionsButton);
            compare(app.roomDetailsRequests.length, 1);
            compare(app.roomDetailsRequests[0].room.id, "r-eng-hall");
            compare(app.roomDetailsRequests[0].contentType, 0);
        }

        // Outside names: literal in the crumbs, the trail wider than its strip
        // still ends at the shown department, and a path deeper than 50
        // shows its 50 nearest rooms.
        function test_hostileNamesAndDeepPaths() {
            const longName = "<b>Bold</b> &amp; \u202Eevil\u202C \u0007 " + "x".repeat(480);
            const rooms = [
                { id: "d-1", name: "<i>Markup</i> & <img src=\"http://127.0.0.1:9/x.png\">", type: "department" },
                { id: "d-2", name: "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627", type: "department", parentId: "d-1" },
                { id: "d-3", name: longName, type: "department", parentId: "d-2" },
                { id: "r-1", name: "Room", parentId: "d-3" }
            ];
            for (let i = 0; i < 60; ++i)
                rooms.push({ id: "deep-" + i, name: "Level " + i, type: "department", parentId: i === 0 ? "d-1" : "deep-" + (i - 1) });
            rooms.push({ id: "r-deep", name: "Bottom", parentId: "deep-59" });
            AppFixtures.setRooms(rooms);
            const host = makePush();
            const list = host.list;
            list.show(room("d-3"));
            let trail = crumbs(list);
            compare(trail.length, 3);
            compare(trail[0].text, "<i>Markup</i> & <img src=\"http://127.0.0.1:9/x.png\">");
            compare(trail[1].text, "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627");
            compare(trail[2].text, Utils.shownName(longName));
            verify(trail[2].text.indexOf("<b>Bold</b>") === 0);
            const strip = findChild(list, "PushViewRoomListStructured trail");
            tryVerify(() => strip.contentWidth > strip.width, 2000, "a trail wider than its strip");
            tryVerify(() => strip.atXEnd, 2000, "scrolled to the shown department");
            const last = trail[2].mapToItem(strip, 0, 0);
            verify(last.x + trail[2].width <= strip.width + 1, "the last crumb in view");
            tryCompare(findChild(list, "PushViewRoomListStructured fade right"), "opacity", 0);
            tryCompare(findChild(list, "PushViewRoomListStructured fade left"), "opacity", 1);
            list.show(room("deep-59"));
            trail = crumbs(list);
            compare(trail.length, 50);
            compare(trail[49].text, "Level 59");
            compare(trail[0].text, "Level 10");
            compare(names(list.column), ["Bottom"]);
        }

        // 10,000 rooms in 1000 departments: only rows near the visible band
        // hold content.
        function test_largeDirectory() {
            const rooms = [];
            for (let d = 0; d < 1000; ++d) {
                rooms.push({ id: "d" + d, name: "Department " + d, type: "department" });
                for (let r = 0; r < 9; ++r)
                    rooms.push({ id: "d" + d + "r" + r, name: "Room " + d + "." + r, parentId: "d" + d });
            }
            AppFixtures.setRooms(rooms);
            verify(app.uiFeatureAccessManager.optimizePlatformListItemLoading);
            setPreview(true);
            const host = makePush();
            const list = host.list;
            compare(list.roomProxyModel.size, 1000);
            const band = Math.ceil((host.height + 2 * 10 * 56) / 56) + 2;
            tryVerify(() => loaders(list.column).filter(loader => rowOf(loader) !== null).length > 0, 5000);
            wait(50);
            const made = loaders(list.column).filter(loader => rowOf(loader) !== null).length;
            verify(made <= band, made + " rows made, at most " + band);
            host.contentY = 40000;
            tryVerify(() => rowOf(loaders(list.column)[720]) !== null, 5000, "rows where the view now is");
            compare(rowOf(loaders(list.column)[0]), null, "rows far above hold nothing");

            const tree = createTemporaryObject(treeHost, stage);
            verify(app.flatPlatformRoomStructureModel);
            for (let d = 0; d < 20; ++d)
                app.flatPlatformRoomStructureModel.setExpandedForNode("d" + d, true);
            compare(loaders(tree.list).length, 1000 + 20 * 9);
            wait(50);
            const treeMade = loaders(tree.list).filter(loader => rowOf(loader) !== null).length;
            verify(treeMade <= band, treeMade + " tree rows made");
            for (let d = 0; d < 20; ++d)
                app.flatPlatformRoomStructureModel.setExpandedForNode("d" + d, false);
            compare(loaders(tree.list).length, 1000);
        }

        function test_treeIndentation_data() {
            return [
                { tag: "359", width: 359, step: 16, onHover: true },
                { tag: "360", width: 360, step: 32, onHover: false }
            ];
        }
        function test_treeIndentation(data) {
            setPreview(true);
            const host = createTemporaryObject(treeHost, stage);
            host.width = data.width;
            const tree = host.list;
            compare(tree.denseTreeLayout, data.width < 360);
            const model = app.flatPlatformRoomStructureModel;
            verify(model.setExpandedForNode("d-eng", true));
            verify(model.setExpandedForNode("d-platform", true));
            compare(names(tree), ["Main hall", "Kitchen", "Engineering", "Platform", "Core", "Platform room", "Engineering hall",
                                  "Atrium"]);
            const top = rowNamed(tree, "Main hall");
            const core = rowNamed(tree, "Core");
            compare(top.indentation, 0);
            compare(rowNamed(tree, "Platform").indentation, data.step);
            compare(core.indentation, 2 * data.step);
            compare(top.preferToShowControlsOnHover, data.onHover);
            compare(top.height, 56);
            compare(loaders(tree).every(loader => loader.height === 56), true);
            verify(core.expandable && !core.expanded);
            verify(rowNamed(tree, "Engineering").expanded);
        }

        function test_treeOpenAndClose() {
            activate();
            setPreview(true);
            const host = createTemporaryObject(treeHost, stage);
            const tree = host.list;
            // (The tree model places no room whose parent is unknown.)
            const base = ["Main hall", "Kitchen", "Engineering", "Atrium"];
            compare(names(tree), base, "no row for departments without static rooms");
            mouseClick(rowNamed(tree, "Engineering"), 250, 10);
            compare(names(tree), ["Main hall", "Kitchen", "Engineering", "Platform", "Engineering hall", "Atrium"]);
            // The expand button opens too.
            mouseClick(findChild(rowNamed(tree, "Platform"), "ListItemPlatformRoom expand"));
            compare(names(tree).slice(3, 7), ["Platform", "Core", "Platform room", "Engineering hall"]);
            mouseClick(rowNamed(tree, "Engineering"), 250, 10);
            compare(names(tree), base);
            mouseClick(rowNamed(tree, "Engineering"), 250, 10);
            compare(names(tree).slice(3, 7), ["Platform", "Core", "Platform room", "Engineering hall"]);
            compare(app.settings.expandedTreeViewRoomListNodes.value.slice().sort(), ["d-eng", "d-platform"]);
            // A static room's row opens nothing.
            mouseClick(rowNamed(tree, "Kitchen"), 250, 10);
            compare(names(tree).length, 8);
            // Keys open and close a focused department.
            const engineering = rowNamed(tree, "Engineering");
            engineering.forceActiveFocus();
            AppFixtures.keyClick(window, Qt.Key_Space);
            compare(names(tree), base);
        }

        function test_treeSharedAndStored() {
            setPreview(true, LayoutTypes.Tree);
            const home = createTemporaryObject(structuredPanelHost, stage);
            const homeLoader = findChild(home.list, "PanelStructuredRoomList loader");
            tryVerify(() => homeLoader.item instanceof TreeViewRoomListStructured);
            const panel = createTemporaryObject(sidebar, stage, { x: 560 });
            tryVerify(() => !!panel.contentItem);
            const sideLoader = findChild(panel.contentItem, "PanelSidebarRoomList tree loader");
            tryVerify(() => sideLoader.item instanceof TreeViewRoomListStructured);
            mouseClick(rowNamed(homeLoader.item, "Engineering"), 250, 10);
            compare(names(sideLoader.item).slice(2, 5), ["Engineering", "Platform", "Engineering hall"]);
            // A window made anew on the same settings folder opens the same departments.
            // (The settings file is written a second after the last change.)
            tryVerify(() => String(SettingsFiles.value("app_settings_local.ini", "ExpandedTreeViewRoomListNodes")) === "d-eng", 5000,
                      "the open department stored");
            const settings = createTemporaryObject(freshSettings, testCase);
            compare(settings.expandedTreeViewRoomListNodes.value, ["d-eng"]);
            const model = createTemporaryObject(freshTreeModel, testCase, { expandedNodes: settings.expandedTreeViewRoomListNodes.value });
            compare(model.rowCount(), 6);
        }

        // Stored open departments that do not exist, twice, or by the
        // hundred thousand: the tree shows what exists.
        function test_storedNodesOutOfRange() {
            const stored = ["d-unknown", "d-eng", "d-eng", "r-kitchen"];
            for (let i = 0; i < 100000; ++i)
                stored.push("n-" + i);
            app.settings.expandedTreeViewRoomListNodes.value = stored;
            setPreview(true);
            const host = createTemporaryObject(treeHost, stage);
            compare(names(host.list), ["Main hall", "Kitchen", "Engineering", "Platform", "Engineering hall", "Atrium"]);
        }

        function test_flatFavorites() {
            const host = createTemporaryObject(flatHost, stage);
            const list = host.list;
            // Alphabetical; the meeting and the department marked favourite never show.
            compare(names(list), ["Core sync", "Main hall"]);
            room("r-atrium").favorite = true;
            compare(names(list), ["Atrium", "Core sync", "Main hall"]);
            room("r-hall").favorite = false;
            compare(names(list), ["Atrium", "Core sync"]);
            compare(list.itemHeight, 64);
            compare(loaders(list)[0].height, 64);
            list.denseLayout = true;
            compare(loaders(list)[0].height, 56);
            const row = rowNamed(list, "Core sync");
            mouseClick(row.moreOptionsButton);
            compare(app.roomDetailsRequests.map(entry => entry.room.id), ["r-core-sync"]);
        }

        function test_treeMoreOptions() {
            setPreview(true);
            const host = createTemporaryObject(treeHost, stage);
            mouseClick(rowNamed(host.list, "Kitchen").moreOptionsButton);
            compare(app.roomDetailsRequests.map(entry => entry.room.id + ":" + entry.contentType), ["r-kitchen:0"]);
        }

        // The home view's rooms panel: the tree only with the preview on a
        // nested directory and the layout setting at Tree (2).
        function test_structuredPanelChoice_data() {
            return [
                { tag: "preview off", preview: false, flat: false, layout: LayoutTypes.Tree, tree: false },
                { tag: "flat directory", preview: true, flat: true, layout: LayoutTypes.Tree, tree: false },
                { tag: "list", preview: true, flat: false, layout: LayoutTypes.List, tree: false },
                { tag: "tree", preview: true, flat: false, layout: LayoutTypes.Tree, tree: true },
                { tag: "stored 7", preview: true, flat: false, layout: 7, tree: false },
                { tag: "stored -1", preview: true, flat: false, layout: -1, tree: false }
            ];
        }
        function test_structuredPanelChoice(data) {
            if (data.flat)
                AppFixtures.setRooms([{ id: "r-a", name: "A" }, { id: "r-b", name: "B" }]);
            setPreview(data.preview, data.layout);
            const host = createTemporaryObject(structuredPanelHost, stage);
            const loader = findChild(host.list, "PanelStructuredRoomList loader");
            tryCompare(loader, "status", Loader.Ready);
            compare(loader.item instanceof TreeViewRoomListStructured, data.tree);
            compare(loader.item instanceof PushViewRoomListStructured, !data.tree);
            compare(loader.height, loader.item.implicitHeight);
            compare(host.list.width, host.width);
            compare(loader.item.width, host.width);
            if (data.tag === "list") {
                app.settings.layoutTypeHomeViewRoomList.value = LayoutTypes.Tree;
                verify(loader.item instanceof TreeViewRoomListStructured, "replaced at once");
            }
        }

        function test_homeSectionKeys() {
            activate();
            const host = createTemporaryObject(structuredPanelHost, stage);
            const loader = findChild(host.list, "PanelStructuredRoomList loader");
            tryCompare(loader, "status", Loader.Ready);
            const rows = rowsLoaded(loader.item.column);
            rows[0].forceActiveFocus();
            // Down moves forward through the section's rows and their buttons, Up back.
            let presses = 0;
            while (!rows[1].activeFocus && presses < 5) {
                AppFixtures.keyClick(window, Qt.Key_Down);
                ++presses;
                verify(!rows[0].activeFocus, "Down moved the focus");
            }
            verify(rows[1].activeFocus, "Down reaches the next row, not " + window.activeFocusItem);
            for (presses = 0; !rows[0].activeFocus && presses < 5; ++presses)
                AppFixtures.keyClick(window, Qt.Key_Up);
            verify(rows[0].activeFocus, "Up comes back to the first row, not " + window.activeFocusItem);
        }

        function test_flatPanelMargins() {
            const host = createTemporaryObject(flatPanelHost, stage);
            const content = findChild(host.list, "PanelFlatRoomList content");
            compare(host.list.width, host.width);
            compare(host.list.roomProxyModel.size, 2);
            tryCompare(content, "height", 2 * 64 + 16);
            room("r-hall").favorite = false;
            room("r-core-sync").favorite = false;
            compare(host.list.roomProxyModel.size, 0);
            tryCompare(content, "height", 16);
        }

        function test_sidebarLayouts() {
            // The preview off: the level-by-level list, whatever is stored, and no footer.
            const panel = createTemporaryObject(sidebar, stage);
            tryVerify(() => !!panel.contentItem);
            const content = panel.contentItem;
            const loader = findChild(content, "PanelSidebarRoomList tree loader");
            const favorites = findChild(content, "PanelSidebarRoomList favorites");
            const footer = findChild(panel, "PanelSidebarRoomList footer");
            tryVerify(() => loader.item instanceof PushViewRoomListStructured);
            compare(footer.visible, false);
            compare(panel.title, "Rooms");
            // Favourites above the rooms at the top level, hidden in a department.
            verify(favorites.visible);
            compare(loader.item.includeTopMargin, false);
            const list = findChild(content, "PanelSidebarRoomList list");
            list.contentY = 100;
            mouseClick(rowNamed(loader.item.column, "Engineering"), 150, 10);
            compare(loader.item.parentRoom.id, "d-eng");
            compare(favorites.visible, false);
            compare(list.contentY, 0);
            loader.item.goBack();
            verify(favorites.visible);
            // Without favourites: neither section nor heading, and the list keeps its top margin.
            room("r-hall").favorite = false;
            room("r-core-sync").favorite = false;
            compare(favorites.visible, false);
            compare(loader.item.includeTopMargin, true);
            // The preview on: the footer shows and its button switches the layout.
            setPreview(true);
            tryVerify(() => loader.item instanceof TreeViewRoomListStructured);
            verify(footer.visible);
            const button = footer.secondary.children[0];
            compare(button.Accessible.name, "List layout");
            mouseClick(button);
            compare(app.settings.layoutTypeSidebarRoomList.value, LayoutTypes.List);
            verify(loader.item instanceof PushViewRoomListStructured);
            compare(button.Accessible.name, "Tree layout");
            mouseClick(button);
            verify(loader.item instanceof TreeViewRoomListStructured);
            // A stored value out of range lists level by level; the button writes List.
            app.settings.layoutTypeSidebarRoomList.value = 7;
            verify(loader.item instanceof PushViewRoomListStructured);
            mouseClick(button);
            compare(app.settings.layoutTypeSidebarRoomList.value, LayoutTypes.List);
        }

        // What a screen reader would meet shown below |item| without a name,
        // by the interface self-test's rule: an item with a role other than
        // none, list row or dialog that is not ignored and has an empty name.
        function unnamedShown(item) {
            const found = [];
            const visit = parent => {
                const children = parent.visibleChildren;
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    const accessible = child.Accessible;
                    const role = accessible.role;
                    if (!accessible.ignored && role !== Accessible.NoRole && role !== Accessible.ListItem
                            && role !== Accessible.Dialog && !accessible.name)
                        found.push(String(child) + " (role " + role + ")");
                    visit(child);
                }
            };
            visit(item);
            return found;
        }

        // The panel's content is made asynchronously, in steps between
        // which the event loop runs. Whatever step the self-test or a screen
        // reader comes in at, nothing of it shows unnamed: the favourites'
        // headings, whose role is fixed before their name is bound, were
        // read as unnamed headings while the rest of the content was made.
        function test_sidebarShownWholeWhileMade() {
            verify(TestHelper.holdIncubation(testCase));
            const panel = createTemporaryObject(sidebar, stage);
            verify(panel.visible);
            const loader = panel.contentLoader;
            let steps = 0;
            let halfMade = false;
            let unnamed = [];
            // (Every step is checked up to the first finding.)
            while (unnamed.length === 0 && steps < 100000 && TestHelper.stepIncubation() > 0) {
                ++steps;
                halfMade = halfMade || (loader.status === Loader.Loading && loader.children.length > 0);
                unnamed = unnamedShown(panel);
            }
            TestHelper.releaseIncubation();
            verify(halfMade, "the content was half made for " + steps + " steps");
            compare(unnamed, [], "shown unnamed at step " + steps);
            compare(loader.status, Loader.Ready);
            // Whole, it shows its two headings with their names.
            const favorites = findChild(panel.contentItem, "PanelSidebarRoomList favorites");
            verify(favorites.visible);
            const names = [];
            for (let i = 0; i < favorites.children.length; ++i) {
                const child = favorites.children[i];
                if (child.Accessible.role === Accessible.Heading)
                    names.push(child.Accessible.name);
            }
            compare(names, [I18n.dTr("control", "tr_favorite_rooms"), "Rooms"]);
            compare(unnamedShown(panel), []);
        }

        function test_sidebarControlsOnHover_data() {
            return [{ tag: "359", width: 359, onHover: true }, { tag: "360", width: 360, onHover: false }];
        }
        function test_sidebarControlsOnHover(data) {
            const panel = createTemporaryObject(sidebar, stage, { width: data.width });
            tryVerify(() => !!panel.contentItem);
            const loader = findChild(panel.contentItem, "PanelSidebarRoomList tree loader");
            tryVerify(() => !!loader.item);
            const row = rowNamed(loader.item.column, "Kitchen");
            compare(row.preferToShowControlsOnHover, data.onHover);
            compare(row.joinButton.visible, !data.onHover || !Platform.deviceDesktop);
        }

        // The directory count: held during the first 5000 ms even when the
        // panel is hidden at once, released when hidden afterwards, taken
        // again when shown.
        function test_sidebarHoldsTheDirectory() {
            const before = App.platformManager.refCounter;
            const panel = createTemporaryObject(sidebar, stage);
            tryVerify(() => !!panel.contentItem);
            compare(App.platformManager.refCounter, before + 1);
            panel.show = false;
            wait(1000);
            compare(App.platformManager.refCounter, before + 1, "held in the priming period");
            tryCompare(App.platformManager, "refCounter", before, 7000);
            panel.show = true;
            compare(App.platformManager.refCounter, before + 1);
            panel.show = false;
            compare(App.platformManager.refCounter, before);
        }

        function test_pictures_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
        }
        function test_pictures(data) {
            DesignTokens.darkTheme = data.dark;
            const folder = TestHelper.screenshotFolder("room_directory");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const longName = "Research and development of the " + "very ".repeat(12) + "long-named department";
            AppFixtures.setRooms(AppFixtures.fixtureRooms().concat([
                { id: "d-long", name: longName, type: "department", parentId: "d-core" },
                { id: "r-long", name: "Lab <b>bench</b>", parentId: "d-long" },
                { id: "r-long-2", name: "Quiet corner", parentId: "d-long" }
            ]));
            // The drill-down list four levels deep, its trail scrolled to the middle: both fades.
            const host = makePush();
            host.list.show(room("d-long"));
            rowsLoaded(host.list.column);
            const strip = findChild(host.list, "PushViewRoomListStructured trail");
            strip.contentX = (strip.contentWidth - strip.width) / 2;
            tryCompare(findChild(host.list, "PushViewRoomListStructured fade left"), "opacity", 1);
            tryCompare(findChild(host.list, "PushViewRoomListStructured fade right"), "opacity", 1);
            waitForRendering(window.contentItem);
            verify(TestHelper.grabWindow(window, folder + "/drilldown_trail_" + data.tag + ".png"));
            host.visible = false;
            // The tree at 359 and 360, side by side.
            setPreview(true);
            app.flatPlatformRoomStructureModel.setExpandedForNode("d-eng", true);
            app.flatPlatformRoomStructureModel.setExpandedForNode("d-platform", true);
            const narrow = createTemporaryObject(treeHost, stage, { width: 359 });
            const wide = createTemporaryObject(treeHost, stage, { width: 360, x: 400 });
            rowsLoaded(narrow.list);
            rowsLoaded(wide.list);
            waitForRendering(window.contentItem);
            wait(200);
            verify(TestHelper.grabWindow(window, folder + "/tree_359_360_" + data.tag + ".png"));
            narrow.visible = false;
            wide.visible = false;
            setPreview(false);
            // The sidebar's room list with favourites.
            const panel = createTemporaryObject(sidebar, stage);
            tryVerify(() => !!panel.contentItem);
            const loader = findChild(panel.contentItem, "PanelSidebarRoomList tree loader");
            tryVerify(() => !!loader.item);
            rowsLoaded(loader.item.column);
            waitForRendering(window.contentItem);
            wait(200);
            verify(TestHelper.grabWindow(window, folder + "/sidebar_rooms_" + data.tag + ".png"));
            const unnamed = TestHelper.unnamedControls(window.contentItem);
            compare(unnamed, [], unnamed.join("\n"));
        }
    }
}
