import QtQuick
import QtTest
import ruzazu
import Corvane.Components
import CorvaneTest

// The participant list panels over the real subroom and participant models,
// and the tooltip of a directory room's online users.
Item {
    id: root

    height: 700
    width: 900

    InRoomAppStub {
        id: app

        Item {
            id: target

            height: 24
            width: 40
            x: 600
            y: 300
        }
    }
    Component {
        id: roomPanelComponent

        PanelSidebarParticipantListRoom {
            height: 400
            width: 320
        }
    }
    Component {
        id: basePanelComponent

        PanelSidebarParticipantListBase {
            height: 400
            width: 320
        }
    }
    Component {
        id: tooltipComponent

        TooltipRoomParticipantList {
            flatPlatformUserProxyModel: occupancy
            room: null
        }
    }
    FlatPlatformUserProxyModel {
        id: occupancy

        filterRoomId: "r-main"
        showResultsOnEmptyFilterString: true
        sourceModel: App.platformManager.flatUserModel
    }

    TestCase {
        id: testCase

        name: "ParticipantLists"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function participant(id, name, subroomId, changes) {
            const entry = { id: id, name: name, subroomId: subroomId, audio: true };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        function enterRoom(extra) {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Daily standup" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }, { id: "s2", name: "Breakout B" }]);
            App.subroomModel.setCurrentSubroomId(lobby);
            const users = [participant("me", "Mia", lobby, { self: true }), participant("ann", "Ann", "s1"),
                           participant("spec", "Sam Spectator", "s1", { audio: false }),
                           participant("cat", "Cat", "s2"), participant("wait", "Walter", lobby, { inWaitingRoom: true })]
                          .concat(extra || []);
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
            App.clientService.connected = true;
        }

        function names(panel) {
            const found = [];
            const stack = [panel];
            while (stack.length > 0) {
                const item = stack.pop();
                if (item.objectName === "ListItemRoomUser" && item.visible)
                    found.push(item.name);
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i]);
            }
            return found.sort();
        }

        function makePanel(component, properties) {
            const panel = createTemporaryObject(component, app, properties || {});
            verify(panel);
            tryVerify(() => !!panel.contentItem, 10000, "the list is built");
            return panel;
        }

        function cleanup() {
            app.settings.showSpectatorsOnSidebar.value = false;
            App.clientService.connected = false;
            AppFixtures.setUsers([]);
            AppFixtures.setSubrooms([]);
            AppFixtures.setCurrentRoom({});
            AppFixtures.setPlatformUsers([]);
            AppFixtures.removePlatformUsers(["u1", "u2", "u3"]);
            AppFixtures.setBackendPermissions({});
            AppFixtures.setRooms([]);
        }

        function test_groups_and_spectators() {
            enterRoom();
            const panel = makePanel(roomPanelComponent);
            compare(panel.title, "List of participants");
            verify(TestHelper.accessibleName(panel).endsWith("List of participants"));
            tryCompare(findChild(panel, "ListItemColumnParticipantList"), "count", 3);
            tryVerify(() => names(panel).length === 3, 10000);
            compare(names(panel), ["Ann", "Cat", "Mia"], "no spectator and nobody waiting");
            app.settings.showSpectatorsOnSidebar.value = true;
            tryVerify(() => names(panel).length === 4, 10000);
            compare(names(panel), ["Ann", "Cat", "Mia", "Sam Spectator"]);
            app.settings.showSpectatorsOnSidebar.value = false;
            tryVerify(() => names(panel).length === 3, 10000);
        }

        // Rows of people and groups of subrooms that go take nothing stale with them.
        function test_participants_and_subrooms_going() {
            enterRoom();
            const panel = makePanel(roomPanelComponent);
            tryVerify(() => names(panel).length === 3, 10000);
            TestHelper.startMessageCapture();
            AppFixtures.setUsers([participant("me", "Mia", lobby, { self: true }), participant("cat", "Cat", "s2")]);
            tryVerify(() => names(panel).length === 2, 10000);
            compare(names(panel), ["Cat", "Mia"]);
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }]);
            tryCompare(findChild(panel, "ListItemColumnParticipantList"), "count", 2);
            tryVerify(() => names(panel).length === 1, 10000);
            wait(50);
            compare(TestHelper.takeMessages().filter(m => /^(warning|critical)/.test(m)), []);
        }

        function test_the_fades_data() {
            return [
                { tag: "empty model", crowd: 0, empty: true, scroll: "top", top: false, bottom: false },
                { tag: "short list", crowd: 0, scroll: "top", top: false, bottom: false },
                { tag: "long list at the top", crowd: 40, scroll: "top", top: false, bottom: true },
                { tag: "long list in the middle", crowd: 40, scroll: "middle", top: true, bottom: true },
                { tag: "long list at the end", crowd: 40, scroll: "end", top: true, bottom: false }
            ];
        }

        function test_the_fades(data) {
            const crowd = [];
            for (let i = 0; i < data.crowd; ++i)
                crowd.push(participant("p" + i, "Person " + (100 + i), "s1"));
            enterRoom(crowd);
            const panel = makePanel(data.empty ? basePanelComponent : roomPanelComponent);
            const list = findChild(panel, "ListItemColumnParticipantList");
            // (The rows come one by one, each after its own short delay.)
            tryVerify(() => names(panel).length === (data.empty ? 0 : 3 + data.crowd), 10000, "every row is made");
            // (The column places the last rows when the next frame is drawn.)
            waitForRendering(list);
            if (data.crowd > 0)
                tryVerify(() => list.contentHeight > list.height * 2, 10000, "the list scrolls");
            if (data.scroll === "middle")
                list.contentY = (list.contentHeight - list.height) / 2;
            else if (data.scroll === "end")
                // (The list estimates its height anew as it makes rows: to its end until it stays there.)
                for (let tries = 0; tries < 100; ++tries) {
                    list.contentY = list.originY + list.contentHeight + list.bottomMargin - list.height;
                    wait(50);
                    if (list.atYEnd)
                        break;
                }
            wait(50);
            compare(findChild(panel, "PanelSidebarParticipantListBase top fade").visible, data.top);
            compare(findChild(panel, "PanelSidebarParticipantListBase bottom fade").visible, data.bottom);
        }

        function openTooltip(room) {
            const tooltip = createTemporaryObject(tooltipComponent, target, { room: room });
            tooltip.open();
            tryVerify(() => !!tooltip.dialog && tooltip.dialog.isOpen, 10000, "the tooltip opens");
            return tooltip;
        }

        function directoryRoom(joinable) {
            AppFixtures.setRooms([{ id: "r-main", name: "Main hall", joinable: joinable }]);
            return App.platformManager.roomModel.get(0);
        }

        function onlineUsers(count, changes) {
            const users = [];
            for (let i = 1; i <= count; ++i) {
                const entry = { id: "u" + i, name: "User " + i, city: "City " + i, rooms: [{ roomId: "r-main" }] };
                for (const key in (changes || {})[i] || {})
                    entry[key] = changes[i][key];
                users.push(entry);
            }
            AppFixtures.setPlatformUsers(users);
            tryCompare(occupancy, "size", count);
        }

        function tooltipMessage(tooltip) {
            const line = findChild(tooltip.dialog.panel, "TooltipRoomParticipantList message");
            return line && line.visible ? line.text : "";
        }

        function test_the_tooltip_message_data() {
            return [
                { tag: "locked room with users", joinable: false, users: 3, names: true, message: "Room is locked" },
                { tag: "nobody online", joinable: true, users: 0, names: true, message: "No users online" },
                { tag: "names hidden, one user", joinable: true, users: 1, names: false, message: "1 user online" },
                { tag: "names hidden, three users", joinable: true, users: 3, names: false, message: "3 users online" },
                { tag: "names shown", joinable: true, users: 3, names: true, message: "" }
            ];
        }

        function test_the_tooltip_message(data) {
            const room = directoryRoom(data.joinable);
            AppFixtures.setBackendPermissions(data.names ? { userList: true } : {});
            onlineUsers(data.users);
            const tooltip = openTooltip(room);
            compare(tooltipMessage(tooltip), data.message);
            const users = findChild(tooltip.dialog.panel, "TooltipRoomParticipantList users");
            compare(users.visible, data.message === "");
            compare(users.count, data.message === "" ? data.users : 0);
            tooltip.close();
            tryVerify(() => !tooltip.isOpen, 10000);
        }

        function test_the_tooltip_rows() {
            const room = directoryRoom(true);
            AppFixtures.setBackendPermissions({ userShow: true });
            onlineUsers(3, { 2: { isGuest: true }, 3: { inWaitingRoom: true, rooms: [{ roomId: "r-main", isOnBreak: true }] } });
            const tooltip = openTooltip(room);
            const users = findChild(tooltip.dialog.panel, "TooltipRoomParticipantList users");
            tryCompare(users, "count", 3);
            const rows = {};
            for (let i = 0; i < 3; ++i) {
                const row = users.itemAtIndex(i);
                rows[row.platformUser.id] = row;
            }
            compare(findChild(rows.u1, "TooltipRoomParticipantList description").text, "City 1");
            compare(findChild(rows.u2, "TooltipRoomParticipantList description").text, "Guest");
            verify(!findChild(rows.u1, "TooltipRoomParticipantList break icon").visible);
            verify(findChild(rows.u3, "TooltipRoomParticipantList break icon").visible);
            verify(findChild(rows.u3, "TooltipRoomParticipantList waiting room icon").visible);
            verify(!findChild(rows.u2, "TooltipRoomParticipantList waiting room icon").visible);
            // Left of its target, strictly.
            const panel = tooltip.dialog.panel;
            const place = panel.mapToItem(app, 0, 0);
            verify(place.x + panel.width <= target.x, "left of the target: " + place.x + " + " + panel.width);
            // A user who goes takes the row along.
            AppFixtures.removePlatformUsers(["u2"]);
            tryCompare(users, "count", 2);
            // A press outside closes it (it takes no focus, so the keys stay where they were).
            mouseClick(app, 20, 20);
            tryVerify(() => !tooltip.isOpen, 10000, "a press outside closes the tooltip");
        }

        // A thousand online: the tooltip stays inside the window and scrolls.
        function test_a_thousand_users_online() {
            const room = directoryRoom(true);
            AppFixtures.setBackendPermissions({ userList: true });
            const users = [];
            for (let i = 0; i < 1000; ++i)
                users.push({ id: "crowd-" + i, name: "Person " + i, rooms: [{ roomId: "r-main" }] });
            AppFixtures.setPlatformUsers(users);
            tryCompare(occupancy, "size", 1000, 10000);
            const tooltip = openTooltip(room);
            const panel = tooltip.dialog.panel;
            tryVerify(() => panel.height > 100, 10000);
            verify(panel.height <= root.height, "within the window: " + panel.height);
            const list = findChild(panel, "TooltipRoomParticipantList users");
            verify(list.interactive, "the list scrolls");
            const ids = [];
            for (let i = 0; i < 1000; ++i)
                ids.push("crowd-" + i);
            AppFixtures.removePlatformUsers(ids);
            tooltip.close();
        }
    }
}
