import QtQuick
import QtTest
import ruzazu
import Corvane.Assets.Icons
import Corvane.Components
import CorvaneTest

// The participant rows of the in-room list and of the waiting room, over the
// real participant models, with the user context menu as a recording double.
Item {
    id: root

    height: 600
    width: 600

    RowsTestApp {
        id: app

        Column {
            id: host

            width: 420
            x: 20
            y: 20
        }
    }
    Component {
        id: userRowComponent

        ListItemRoomUser {
            width: 420
        }
    }
    Component {
        id: waitingRowComponent

        ListItemRoomUserWaitingRoomAdmit {
            width: 420
        }
    }
    SignalSpy {
        id: permissionSpy

        signalName: "permissionChangeDesired"
    }

    TestCase {
        id: testCase

        name: "ParticipantRows"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function person(id, name, subroomId, changes) {
            const entry = { id: id, name: name, subroomId: subroomId, audio: true, video: true };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }

        // The self user "me" in the lobby with |selfChanges|, and |others|.
        function enterRoom(selfChanges, others, room) {
            const roomEntry = { id: "r1", name: "Daily standup" };
            for (const key in room || {})
                roomEntry[key] = room[key];
            AppFixtures.setCurrentRoom(roomEntry);
            AppFixtures.setSubrooms([{ id: "s1", name: "Breakout A" }]);
            App.subroomModel.setCurrentSubroomId(lobby);
            const users = [person("me", "Mia", lobby, Object.assign({ self: true }, selfChanges || {}))].concat(others || []);
            AppFixtures.setUsers(users);
            App.clientService.connected = true;
        }

        function user(id) {
            for (let i = 0; i < App.userModel.size; ++i) {
                const candidate = App.userModel.get(i);
                if (candidate.id === id)
                    return candidate;
            }
            return null;
        }

        function makeRow(id, properties, component) {
            const row = createTemporaryObject(component || userRowComponent, host,
                                              Object.assign({ user: user(id) }, properties || {}));
            verify(row, "row of " + id);
            waitForRendering(row);
            return row;
        }

        function shown(row, name) {
            const item = findChild(row, name);
            verify(item, name);
            return item.visible;
        }

        function cleanup() {
            app.dialogUserContext.clear();
            app.dialogSubroomContext.clear();
            App.interpreterManager.activeInterpreter = "";
            App.clientService.clearCalls();
            App.clientService.connected = false;
            App.clientService.subroomId = "";
            AppFixtures.setUsers([]);
            AppFixtures.setSubrooms([]);
            AppFixtures.setCurrentRoom({});
            mouseMove(root, 590, 590);
        }

        function test_state_icon_data() {
            return [
                { tag: "left the room", state: UserState.LeftRoom, icon: Icons.iconExitRoom },
                { tag: "quit", state: UserState.Quit, icon: Icons.iconExitRoom },
                { tag: "kicked", state: UserState.Kicked, icon: Icons.iconExitRoom },
                { tag: "unknown", state: UserState.Unknown, icon: Icons.iconExitRoom },
                { tag: "a state outside the enumeration", state: 42, icon: Icons.iconExitRoom },
                { tag: "timed out", state: UserState.TimedOut, icon: Icons.iconWarning },
                { tag: "user error", state: UserState.UserError, icon: Icons.iconWarning },
                { tag: "system error", state: UserState.SystemError, icon: Icons.iconWarning },
                { tag: "updating", state: UserState.Updating, icon: Icons.iconCached },
                { tag: "on a break", state: UserState.OnBreak, icon: Icons.iconFreeBreakfast },
                { tag: "connected", state: UserState.Connected, icon: "" }
            ];
        }

        function test_state_icon(data) {
            enterRoom({}, [person("ann", "Ann", lobby, { state: data.state })]);
            const row = makeRow("ann");
            const icon = findChild(row, "ListItemRoomUserBase state");
            compare(icon.visible, data.icon !== "");
            if (data.icon !== "")
                compare(icon.name, data.icon);
        }

        function test_indicators_data() {
            return [
                { tag: "microphone off", changes: { audio: false }, shown: ["microphone off"] },
                { tag: "camera off", changes: { video: false }, shown: ["camera off"] },
                { tag: "VIP", changes: { vip: true }, shown: ["vip"] },
                { tag: "dialled in", changes: { source: UserSource.DialIn }, shown: ["dial-in"] },
                { tag: "minimum bandwidth", changes: { bandwidthMode: UserBandwidthMode.Minimum }, shown: ["minimum bandwidth"] },
                { tag: "recording", changes: { recordingState: UserStageCaptureState.Active }, shown: ["recording"] },
                { tag: "streaming", changes: { streamingState: UserStageCaptureState.Active }, shown: ["streaming"] },
                { tag: "nothing to say", changes: {}, shown: [] }
            ];
        }

        function test_indicators(data) {
            enterRoom({}, [person("ann", "Ann", lobby, data.changes)]);
            const row = makeRow("ann");
            const all = ["volume off", "microphone off", "camera off", "sharing", "recording", "streaming",
                         "minimum bandwidth", "vip", "state", "dial-in", "raised hand"];
            for (const name of all)
                compare(shown(row, "ListItemRoomUserBase " + name), data.shown.indexOf(name) >= 0, name);
        }

        function test_interpreter_data() {
            return [
                { tag: "another interpreter", self: false, active: false, volumeOff: true },
                { tag: "the active interpreter", self: false, active: true, volumeOff: false },
                { tag: "the self user as interpreter", self: true, active: false, volumeOff: false }
            ];
        }

        function test_interpreter(data) {
            if (data.self)
                enterRoom({ city: "INTERPRETER" });
            else
                enterRoom({}, [person("ivy", "Ivy", lobby, { city: "INTERPRETER" })]);
            const id = data.self ? "me" : "ivy";
            if (data.active)
                App.interpreterManager.activeInterpreter = id;
            const row = makeRow(id);
            compare(row.description, "Interpreter");
            compare(shown(row, "ListItemRoomUserBase volume off"), data.volumeOff);
        }

        function test_the_city_is_plain_text() {
            enterRoom({}, [person("ann", "<b>Ann</b>", lobby, { city: "<i>Berlin</i>\nMitte" })]);
            const row = makeRow("ann");
            compare(row.primaryText.textFormat, Text.PlainText);
            compare(row.secondaryText.textFormat, Text.PlainText);
            verify(row.text.indexOf("<b>Ann</b>") >= 0, row.text);
        }

        function test_another_subroom_is_faded_until_hovered() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1"), person("bob", "Bob", lobby)]);
            const other = makeRow("ann");
            const same = makeRow("bob");
            compare(other.opacity, 0.7);
            compare(same.opacity, 1);
            mouseMove(other, other.width / 2, other.height / 2);
            tryCompare(other, "showMenu", true);
            compare(other.opacity, 1);
            verify(!shown(other, "ListItemRoomUserBase indicators"), "the controls replace the indicators");
            verify(shown(other, "ListItemRoomUserBase controls"));
        }

        function test_moderator_buttons_data() {
            return [
                { tag: "no promote right", promote: false, source: UserSource.App, moderator: false, camera: false },
                { tag: "a moderator, camera user", promote: true, source: UserSource.App, moderator: true, camera: true },
                { tag: "a moderator, dialled-in user", promote: true, source: UserSource.DialIn, moderator: true, camera: false }
            ];
        }

        function test_moderator_buttons(data) {
            enterRoom({ promote: data.promote }, [person("ann", "Ann", lobby, { source: data.source })]);
            const row = makeRow("ann", { alwaysShowSecondaryControls: true });
            const group = findChild(row, "ListItemRoomUser moderator controls");
            verify(group);
            compare(group.visible, data.moderator);
            compare(findChild(row, "ListItemRoomUser camera").visible, data.camera);
        }

        function test_shortcuts_exist_only_with_the_controls() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann");
            compare(findChild(row, "ListItemRoomUser microphone"), null, "no buttons while not hovered");
            mouseMove(row, row.width / 2, row.height / 2);
            tryVerify(() => !!findChild(row, "ListItemRoomUser microphone"));
            mouseMove(root, 590, 590);
            tryVerify(() => !findChild(row, "ListItemRoomUser microphone"));
        }

        function test_hand_button_data() {
            return [
                { tag: "a moderator, hand raised", promote: true, raised: true, raiseHands: true, shown: true },
                { tag: "no promote right", promote: false, raised: true, raiseHands: true, shown: false },
                { tag: "hand not raised", promote: true, raised: false, raiseHands: true, shown: false },
                { tag: "room without raised hands", promote: true, raised: true, raiseHands: false, shown: false }
            ];
        }

        function test_hand_button(data) {
            enterRoom({ promote: data.promote }, [person("ann", "Ann", lobby, { handRaised: data.raised })],
                      { raiseHands: data.raiseHands });
            const row = makeRow("ann", { alwaysShowSecondaryControls: true });
            const hand = findChild(row, "ListItemRoomUser hand");
            compare(hand.visible, data.shown);
            if (!data.shown)
                return;
            verify(hand.checked);
            compare(hand.text, "Lower hand");
            mouseClick(hand);
            compare(user("ann").handState, UserHandState.Raised, "a request only: the room reports the change");
        }

        function test_raised_hand_indicator() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby, { handRaised: true })], { raiseHands: true });
            const row = makeRow("ann");
            tryVerify(() => shown(row, "ListItemRoomUserBase raised hand"));
            AppFixtures.updateUsers([person("ann", "Ann", lobby, { handRaised: false, handState: UserHandState.Lowered })]);
            tryVerify(() => !shown(row, "ListItemRoomUserBase raised hand"));
        }

        // The buttons show the room's state: a click asks and changes nothing until the update.
        function test_permission_buttons_follow_the_room_data() {
            return [
                { tag: "microphone", button: "microphone", property: "audioAllowed", key: "audio" },
                { tag: "camera", button: "camera", property: "videoAllowed", key: "video" }
            ];
        }

        function test_permission_buttons_follow_the_room(data) {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann", { alwaysShowSecondaryControls: true });
            const button = findChild(row, "ListItemRoomUser " + data.button);
            permissionSpy.target = user("ann");
            permissionSpy.clear();
            verify(!button.checked);
            mouseClick(button);
            compare(permissionSpy.count, 1, "the change is asked of the room");
            compare(permissionSpy.signalArguments[0][1], false);
            verify(!button.checked, "unchecked until the room reports it");
            verify(user("ann")[data.property]);
            const changes = {};
            changes[data.key] = false;
            AppFixtures.updateUsers([person("ann", "Ann", lobby, changes)]);
            tryVerify(() => button.checked);
            permissionSpy.target = null;
        }

        function test_vip_button_follows_the_room() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann", { alwaysShowSecondaryControls: true });
            const button = findChild(row, "ListItemRoomUser vip");
            compare(button.text, "Mark as VIP");
            mouseClick(button);
            verify(!button.checked);
            AppFixtures.updateUsers([person("ann", "Ann", lobby, { vip: true })]);
            tryVerify(() => button.checked);
            compare(button.text, "Remove VIP marker");
        }

        function test_the_context_menu() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann");
            const menu = app.dialogUserContext;
            verify(row.interactive);
            mouseClick(row, 40, row.height / 2, Qt.LeftButton);
            compare(menu.calls.length, 0, "a left click opens nothing with a mouse");
            mouseClick(row, 40, row.height / 2, Qt.RightButton);
            compare(menu.calls.length, 1);
            compare(menu.calls[0].method, "openAtPoint");
            compare(menu.calls[0].category, "userlist");
            verify(menu.calls[0].user === user("ann"));
            verify(row.localContextDialogIsOpen);
            verify(row.highlight);
            verify(shown(row, "ListItemRoomUserBase controls"), "the controls stay while the menu is open");
            // The button closes it and opens it again at the row.
            const button = findChild(row, "ListItemRoomUserBase context button");
            compare(button.text, "User permissions");
            mouseClick(button);
            verify(!menu.isOpen);
            mouseMove(row, 40, row.height / 2);
            mouseClick(button);
            compare(menu.calls[menu.calls.length - 1].method, "openAtItem");
            verify(menu.calls[menu.calls.length - 1].item === row.background);
            // The interaction key closes it and gives the row the focus.
            row.forceActiveFocus();
            keyClick(Qt.Key_Space);
            verify(!menu.isOpen);
            verify(row.activeFocus);
        }

        function test_a_row_without_a_menu_takes_no_clicks() {
            // Neither a moderator nor allowed to chat, and the user is in another subroom.
            enterRoom({ chat: false }, [person("cat", "Cat", "s1")]);
            const row = makeRow("cat");
            verify(!row.interactive);
            mouseClick(row, 40, row.height / 2, Qt.RightButton);
            compare(app.dialogUserContext.calls.length, 0);
            verify(!findChild(row, "ListItemRoomUserBase context button").visible);
        }

        function test_a_user_who_goes_closes_the_menu() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann");
            mouseClick(row, 40, row.height / 2, Qt.RightButton);
            verify(app.dialogUserContext.isOpen);
            AppFixtures.setUsers([person("me", "Mia", lobby, { self: true, promote: true })]);
            tryVerify(() => !app.dialogUserContext.isOpen, 5000, "the menu of a user who went closes");
        }

        function test_a_new_user_moves_the_menu() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby), person("bob", "Bob", lobby)]);
            const row = makeRow("ann");
            mouseClick(row, 40, row.height / 2, Qt.RightButton);
            row.user = user("bob");
            const last = app.dialogUserContext.calls[app.dialogUserContext.calls.length - 1];
            compare(last.method, "updateTargetItem");
            verify(last.item === row);
        }

        function test_double_click_moves_to_the_subroom() {
            enterRoom({ promote: true }, [person("ann", "Ann", "s1")]);
            const row = makeRow("ann");
            mouseDoubleClickSequence(row, 40, row.height / 2);
            compare(App.clientService.subroomId, "s1");
        }

        function test_waiting_row_interaction_data() {
            return [
                { tag: "connected, click", state: UserState.Connected, checkable: true, input: "click", toggles: 1, menu: 0 },
                { tag: "connected, key on a checkable row", state: UserState.Connected, checkable: true, input: "key", toggles: 1, menu: 0 },
                { tag: "connected, key on a plain row", state: UserState.Connected, checkable: false, input: "key", toggles: 0, menu: 1 },
                { tag: "connected, right click", state: UserState.Connected, checkable: true, input: "right", toggles: 0, menu: 1 },
                { tag: "on a break, click", state: UserState.OnBreak, checkable: true, input: "click", toggles: 1, menu: 0 },
                { tag: "updating, click", state: UserState.Updating, checkable: true, input: "click", toggles: 0, menu: 0 },
                { tag: "updating, key", state: UserState.Updating, checkable: true, input: "key", toggles: 0, menu: 0 },
                { tag: "updating, right click", state: UserState.Updating, checkable: true, input: "right", toggles: 0, menu: 0 }
            ];
        }

        function test_waiting_row_interaction(data) {
            enterRoom({ promote: true }, [person("walt", "Walter", "w1", { inWaitingRoom: true, state: data.state })]);
            const row = makeRow("walt", { checkable: data.checkable }, waitingRowComponent);
            let toggles = 0;
            row.wantsToggleChecked.connect(() => ++toggles);
            if (data.input === "key") {
                row.forceActiveFocus();
                keyClick(Qt.Key_Space);
            } else {
                mouseClick(row, 60, row.height / 2, data.input === "right" ? Qt.RightButton : Qt.LeftButton);
            }
            compare(toggles, data.toggles);
            compare(app.dialogUserContext.calls.length, data.menu);
            if (data.menu > 0)
                compare(app.dialogUserContext.calls[0].category, "waiting_room");
        }

        function test_waiting_row_admits_and_shows_support() {
            enterRoom({ promote: true }, [person("walt", "Walter", "w1", { inWaitingRoom: true })]);
            const row = makeRow("walt", { checkable: true, alwaysShowSecondaryControls: true }, waitingRowComponent);
            verify(!shown(row, "ListItemRoomUserWaitingRoomAdmit support"));
            compare(row.Accessible.role, Accessible.CheckBox);
            verify(shown(row, "ListItemRoomUserWaitingRoomAdmit check"));
            const admit = findChild(row, "ListItemRoomUserWaitingRoomAdmit admit");
            compare(admit.text, "Admit");
            mouseClick(admit);
            const calls = App.clientService.callsOf("moveUsersToLobby");
            compare(calls.length, 1);
            compare(calls[0].arguments[0], ["walt"]);
            row.userCanBeAdmitted = false;
            verify(!admit.enabled);
            // A supporter joins the waiting user's own subroom.
            AppFixtures.updateUsers([person("sue", "Sue", "w1", { inWaitingRoom: true })]);
            tryVerify(() => shown(row, "ListItemRoomUserWaitingRoomAdmit support"));
            row.checkable = false;
            compare(row.Accessible.role, Accessible.ListItem);
        }

        function test_names() {
            enterRoom({ promote: true }, [person("ann", "Ann", lobby)]);
            const row = makeRow("ann", { alwaysShowSecondaryControls: true });
            const waiting = makeRow("ann", { checkable: true, alwaysShowSecondaryControls: true }, waitingRowComponent);
            compare(TestHelper.unnamedControls(row), []);
            compare(TestHelper.unnamedControls(waiting), []);
        }
    }
}
