import QtQuick
import QtTest
import ruzazu
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest

// The subroom groups of the participant list over the window's real subroom
// proxies (each under QAbstractItemModelTester), with the subroom context
// menu as a recording double.
Item {
    id: root

    height: 700
    width: 600

    RowsTestApp {
        id: app
    }
    Component {
        id: listComponent

        ListItemColumnParticipantList {
            height: 600
            width: 400
            x: 20
            y: 20
        }
    }

    TestCase {
        id: testCase

        name: "SubroomGroups"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"
        property bool modelsTested: false

        function person(id, name, subroomId, changes) {
            const entry = { id: id, name: name, subroomId: subroomId, audio: true, video: true };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        function enterRoom(selfChanges, others, room) {
            AppFixtures.setCurrentRoom(Object.assign({ id: "r1", name: "Daily standup" }, room || {}));
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }, { id: "s2", name: "Breakout B" }]);
            App.subroomModel.setCurrentSubroomId(lobby);
            AppFixtures.setUsers([person("me", "Mia", lobby, Object.assign({ self: true }, selfChanges || {}))]
                                 .concat(others || []));
            App.clientService.connected = true;
            if (!modelsTested) {
                verify(AppFixtures.testModel(app.subroomProxyModel));
                verify(AppFixtures.testModel(app.waitingUserSubroomProxyModel));
                modelsTested = true;
            }
        }

        function makeList(properties) {
            const list = createTemporaryObject(listComponent, app,
                                               Object.assign({ model: app.subroomProxyModel }, properties || {}));
            verify(list);
            tryVerify(() => list.count > 0, 5000);
            return list;
        }

        function group(list, subroomId) {
            let found = null;
            tryVerify(() => {
                const groups = findAll(list, "ListItemRoomSubroom");
                found = groups.find(g => g.subroomId === subroomId) || null;
                return !!found;
            }, 5000, "the group of " + subroomId);
            return found;
        }

        function findAll(item, name) {
            const found = [];
            const stack = [item];
            while (stack.length > 0) {
                const next = stack.pop();
                if (next.objectName === name)
                    found.push(next);
                for (let i = 0; i < next.children.length; ++i)
                    stack.push(next.children[i]);
            }
            return found;
        }

        // The names of a group's rows, top to bottom, once all are made.
        function rowNames(g) {
            const column = findChild(g, "ListItemRoomSubroom users");
            tryVerify(() => {
                for (let i = 0; i < column.children.length; ++i) {
                    const child = column.children[i];
                    if (child instanceof Loader && !child.item)
                        return false;
                }
                return true;
            }, 5000, "the rows are made");
            // (The column places new rows when the next frame is drawn.)
            waitForRendering(column);
            const names = [];
            const loaders = [];
            for (let i = 0; i < column.children.length; ++i)
                if (column.children[i] instanceof Loader)
                    loaders.push(column.children[i]);
            loaders.sort((a, b) => a.y - b.y);
            for (const loader of loaders)
                names.push(loader.item.name);
            return names;
        }

        function hover(g) {
            const header = findChild(g, "ListItemRoomSubroom header");
            mouseMove(header, header.width / 3, header.height / 2);
            tryVerify(() => header.isHovered);
            return header;
        }

        function cleanup() {
            app.dialogUserContext.clear();
            app.dialogSubroomContext.clear();
            app.settings.showSpectatorsOnSidebar.value = false;
            App.clientService.clearCalls();
            App.clientService.connected = false;
            App.clientService.subroomId = "";
            AppFixtures.setUsers([]);
            AppFixtures.setSubrooms([]);
            AppFixtures.setCurrentRoom({});
            mouseMove(root, 590, 690);
        }

        function test_groups_in_the_models_order() {
            enterRoom({}, [person("ann", "Ann", "s1"), person("bob", "Bob", "s2")]);
            const list = makeList();
            tryCompare(list, "count", 3);
            compare(rowNames(group(list, "s1")), ["Ann"]);
            compare(rowNames(group(list, "s2")), ["Bob"]);
            // A subroom that goes takes its group along.
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }]);
            tryCompare(list, "count", 2);
        }

        function test_own_empty_subroom_expands_with_the_dot() {
            // Only a spectator in the self user's subroom: nobody listed.
            enterRoom({ subroomId: "s1" }, [person("spec", "Sam", "s1", { audio: false })]);
            AppFixtures.updateUsers([person("me", "Mia", "s1", { self: true })]);
            App.subroomModel.setCurrentSubroomId("s1");
            const list = makeList();
            const own = group(list, "s1");
            verify(own.isCurrentSubroom);
            const expand = findChild(own, "ListItemRoomSubroom expand");
            compare(expand.icon.name, Icons.iconDot);
            verify(expand.enabled, "the own subroom can be expanded");
            const empty = group(list, "s2");
            verify(!findChild(empty, "ListItemRoomSubroom expand").enabled, "another empty subroom cannot");
            verify(!findChild(empty, "ListItemRoomSubroom users").visible);
        }

        function test_collapsed_group_count_and_hover() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1"), person("bob", "Bob", "s1")]);
            const list = makeList();
            const g = group(list, "s1");
            const count = findChild(g, "ListItemRoomSubroom count");
            verify(!count.visible, "no count while expanded");
            mouseClick(findChild(g, "ListItemRoomSubroom expand"));
            verify(!findChild(g, "ListItemRoomSubroom users").visible);
            mouseMove(root, 590, 690);
            tryVerify(() => count.visible);
            compare(findChild(count, "").text, "2");
            verify(!findChild(g, "ListItemRoomSubroom options").visible);
            verify(!findChild(g, "ListItemRoomSubroom join").visible);
            hover(g);
            verify(!count.visible, "hovering replaces the count");
            verify(findChild(g, "ListItemRoomSubroom options").visible);
            const join = findChild(g, "ListItemRoomSubroom join");
            verify(join.visible);
            verify(join.enabled);
            compare(join.text, "Join");
            mouseClick(join);
            compare(App.clientService.subroomId, "s1");
        }

        function test_current_subroom_join_is_disabled() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const list = makeList();
            const lobbyGroup = group(list, lobby);
            hover(lobbyGroup);
            const join = findChild(lobbyGroup, "ListItemRoomSubroom join");
            verify(join.visible);
            verify(!join.enabled);
        }

        function test_options_only_where_the_menu_may_show() {
            // Not a moderator: the menu of a subroom may not show.
            enterRoom({ promote: false }, [person("ann", "Ann", "s1")]);
            const list = makeList();
            const g = group(list, "s1");
            const header = hover(g);
            verify(!findChild(g, "ListItemRoomSubroom options").visible);
            mouseClick(header, header.width / 3, header.height / 2, Qt.RightButton);
            compare(app.dialogSubroomContext.calls.length, 0);
        }

        function test_the_group_menu() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1")]);
            const list = makeList();
            const g = group(list, "s1");
            const header = hover(g);
            mouseClick(header, header.width / 3, header.height / 2, Qt.RightButton);
            const menu = app.dialogSubroomContext;
            compare(menu.calls.length, 1);
            compare(menu.calls[0].method, "openAtPoint");
            verify(menu.calls[0].subroom === g.subroom);
            verify(header.highlight);
            mouseMove(root, 590, 690);
            verify(findChild(g, "ListItemRoomSubroom options").visible, "kept while the menu is open");
            const options = findChild(g, "ListItemRoomSubroom options");
            compare(options.text, "Group options");
            // (The header lays out its buttons anew when a frame is drawn.)
            waitForRendering(list);
            mouseClick(options);
            verify(!menu.isOpen);
            verify(header.activeFocus, "the focus returns to the header");
            hover(g);
            waitForRendering(list);
            mouseClick(options);
            compare(menu.calls[menu.calls.length - 1].method, "openAtItem");
            compare(menu.calls[menu.calls.length - 1].category, "room_subroom");
            // A subroom that goes closes its menu.
            AppFixtures.setSubrooms([{ id: "s2", name: "Breakout B" }]);
            tryVerify(() => !menu.isOpen, 5000);
        }

        function test_spectators_off_the_sidebar() {
            const others = [person("ann", "Zoe", "s1"),
                            person("sharer", "Sharing spectator", "s1", { audio: false, video: false, screenShare: true }),
                            person("hand", "Waving spectator", "s1", { audio: false, video: false, handRaised: true }),
                            person("quiet", "Quiet spectator", "s1", { audio: false, video: false })];
            enterRoom({ promote: true, subroomId: "s1" }, others, { raiseHands: true });
            AppFixtures.updateUsers([person("me", "Mia", "s1", { self: true, promote: true })]);
            App.subroomModel.setCurrentSubroomId("s1");
            const list = makeList();
            const g = group(list, "s1");
            const names = rowNames(g);
            // The rows follow the group's model, whose order puts raised hands on top.
            tryCompare(g.userModel.get(0), "name", "Waving spectator");
            verify(names.indexOf("Sharing spectator") >= 0, names);
            verify(names.indexOf("Quiet spectator") < 0, names);
            app.settings.showSpectatorsOnSidebar.value = true;
            tryVerify(() => rowNames(group(list, "s1")).indexOf("Quiet spectator") >= 0, 5000);
        }

        // A group's rows are made asynchronously, in steps between which the
        // event loop runs, their items placed before any of their bindings
        // have run: a row's permission button stood there without its text.
        // Whatever step the self-test or a screen reader comes in at, nothing
        // of the group shows unlabeled; a row takes no height until it is
        // whole, so keeping it hidden meanwhile moves nothing; once whole,
        // every row shows.
        function test_rows_shown_whole_while_made() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1"), person("bo", "Bo", "s1")]);
            const rowLoaders = g => {
                const column = findChild(g, "ListItemRoomSubroom users");
                const loaders = [];
                for (let i = 0; i < column.children.length; ++i)
                    if (column.children[i] instanceof Loader)
                        loaders.push(column.children[i]);
                return loaders;
            };
            let halfMade = false;
            let heightWhileMade = 0;
            const watched = SteppedMaking.watch(testCase, () => {
                const g = group(makeList(), "s1");
                tryVerify(() => rowLoaders(g).length === 2 && rowLoaders(g).every(loader => loader.active), 5000,
                          "the rows switched on");
                return g;
            }, g => {
                for (const loader of rowLoaders(g)) {
                    if (loader.status === Loader.Loading && loader.children.length > 0) {
                        halfMade = true;
                        heightWhileMade = Math.max(heightWhileMade, loader.height);
                    }
                }
            });
            verify(halfMade, "half made over " + watched.steps + " steps");
            compare(watched.findings, []);
            compare(heightWhileMade, 0);
            compare(rowNames(watched.item), ["Ann", "Bo"]);
            for (const loader of rowLoaders(watched.item))
                verify(loader.visible && loader.item.visible && loader.height > 0);
            compare(SteppedMaking.unlabeledShown(watched.item), []);
        }

        function test_accessible_names_and_keys() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1")]);
            const list = makeList();
            const g = group(list, "s1");
            const header = findChild(g, "ListItemRoomSubroom header");
            compare(header.Accessible.name, "Press to join Breakout group Breakout A");
            header.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(App.clientService.subroomId, "s1");
            hover(g);
            rowNames(g);
            compare(TestHelper.unnamedControls(list), []);
        }
    }
}
