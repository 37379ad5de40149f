import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

// The directory rows: join state, occupancy, meeting times, keys and names.
Item {
    height: 600
    width: 800

    HomeTestApp {
        id: app
    }

TestCase {
    id: testCase

    name: "HomeRows"
    when: windowShown

    Component {
        id: roomRow

        ListItemPlatformRoom {
            width: 600
        }
    }
    Component {
        id: subroomRow

        ListItemPlatformSubroom {
            width: 600
        }
    }
    Component {
        id: userRow

        ListItemPlatformUser {
            width: 600
        }
    }
    Component {
        id: meetingRow

        ListItemPlatformMeeting {
            width: 600
        }
    }

    function roomAt(index) {
        return App.platformManager.roomModel.get(index);
    }
    function userEntry(userId) {
        const model = App.platformManager.flatUserModel;
        for (let i = 0; i < model.size; ++i) {
            const entry = model.get(i);
            if (entry.user.id === userId)
                return entry;
        }
        return null;
    }
    function makeRow(component, properties) {
        const row = createTemporaryObject(component, app, properties);
        verify(row);
        return row;
    }

    function init() {
        AppFixtures.setPlatformSelfUser({});
        AppFixtures.removePlatformUsers(["u-self", "u-wait", "u-other"]);
        // Removed users go with the next pass of the event loop.
        TestHelper.runEventLoop(10);
        AppFixtures.setRooms([
            { "id": "r-main", "name": "Main hall", "subrooms": [{ "id": "s-a", "name": "Corner" }, { "id": "s-b", "name": "Stage" }] },
            { "id": "r-locked", "name": "Vault", "joinable": false },
            { "id": "r-dept", "name": "Sales", "type": "department" },
            { "id": "r-other", "name": "<b>Kitchen</b> <img src=\"https://example.invalid/x.png\">" }
        ]);
        App.clientService.roomId = "";
        App.clientService.subroomId = "";
        App.clientService.connected = false;
        App.clientService.clearCalls();
        app.selfUserIsInWaitingRoom = false;
    }

    function test_joinButton_data() {
        return [
            { tag: "joined room while connecting", room: 0, joined: "r-main", connected: false, enabled: false, visible: false, text: "Join" },
            { tag: "joined room connected", room: 0, joined: "r-main", connected: true, enabled: false, visible: true, text: "Join" },
            { tag: "locked joined room", room: 1, joined: "r-locked", connected: true, enabled: false, visible: false, text: "Locked" },
            { tag: "joined room, self waiting", room: 0, joined: "r-main", connected: true, waiting: true, enabled: false, visible: false, text: "Join" },
            { tag: "another room", room: 3, joined: "r-main", connected: true, enabled: true, visible: false, text: "Join" },
            { tag: "own subroom", room: 0, subroom: 0, joined: "r-main", joinedSubroom: "s-a", connected: true, enabled: false, visible: true, text: "Join" },
            { tag: "other subroom", room: 0, subroom: 1, joined: "r-main", joinedSubroom: "s-a", connected: true, enabled: true, visible: false, text: "Join" }
        ];
    }
    function test_joinButton(data) {
        App.clientService.roomId = data.joined;
        App.clientService.subroomId = data.joinedSubroom || "";
        App.clientService.connected = data.connected;
        app.selfUserIsInWaitingRoom = data.waiting === true;
        const room = roomAt(data.room);
        const properties = { "room": room, "preferToShowControlsOnHover": true };
        if (data.subroom !== undefined)
            properties.subroom = room.subrooms.get(data.subroom);
        const row = makeRow(data.subroom !== undefined ? subroomRow : roomRow, properties);
        compare(row.joinButton.enabled, data.enabled, "enabled");
        // Controls show on hover only; a joined row forces its button.
        compare(row.joinButton.visible, data.visible, "forced visible");
        compare(row.joinButton.text, data.text);
        row.preferToShowControlsOnHover = false;
        compare(row.joinButton.visible, true, "shown without hover rule");
    }

    function test_waitingDirectoryUsers_data() {
        return [
            { tag: "waiting user", user: "u-wait", self: "u-self", enabled: false },
            { tag: "own waiting row", user: "u-self", self: "u-self", enabled: true }
        ];
    }
    function test_waitingDirectoryUsers(data) {
        AppFixtures.setPlatformSelfUser({ "id": data.self, "name": "Me" });
        AppFixtures.setPlatformUsers([
            { "id": "u-wait", "name": "Wanda", "inWaitingRoom": true, "rooms": [{ "roomId": "r-other" }] },
            { "id": "u-self", "name": "Me", "inWaitingRoom": true, "rooms": [{ "roomId": "r-other" }] }
        ]);
        const row = makeRow(userRow, { "platformUserWithRoom": userEntry(data.user) });
        compare(row.room.id, "r-other");
        compare(row.joinButton.enabled, data.enabled);
        compare(row.description, row.room.name + " \u00b7 Waiting room");
    }

    function test_userRowTexts() {
        AppFixtures.setPlatformUsers([
            { "id": "u-other", "name": "Olga", "city": "Graz", "rooms": [{ "roomId": "r-main", "subroomId": "s-b", "isOnBreak": true }] }
        ]);
        const row = makeRow(userRow, { "platformUserWithRoom": userEntry("u-other") });
        compare(row.text, "Olga \u00b7 Graz");
        compare(row.description, "Main hall \u00b7 Stage");
        verify(row.iconOnBreak.visible);
        verify(!row.moreOptionsButton.visible);
        compare(row.userIndicator.opacity, 0);
        tryCompare(findChild(row, "ListItemPlatformUser count"), "count", "1");
        row.joinButton.clicked();
        compare(App.clientService.callsOf("joinRoom")[0].arguments, ["r-main", "s-b"]);
    }

    function test_occupancy_data() {
        return [{ tag: "999", users: 999, text: "999" }, { tag: "1000", users: 1000, text: "999+" }];
    }
    function test_occupancy(data) {
        const users = [];
        for (let i = 0; i < data.users; ++i)
            users.push({ "id": "crowd-" + i, "name": "P" + i, "rooms": [{ "roomId": "r-other" }] });
        AppFixtures.setPlatformUsers(users);
        const row = makeRow(roomRow, { "room": roomAt(3) });
        tryCompare(row.flatPlatformUserProxyModel, "size", data.users);
        const label = findChild(row.userIndicator, "") ;
        compare(row.userIndicator.children[0].text, data.text);
        // Populated: bold label.
        verify(row.boldLabel);
        verify(row.Accessible.name.endsWith("Participants online: " + data.users), row.Accessible.name);
        const ids = [];
        for (let i = 0; i < data.users; ++i)
            ids.push("crowd-" + i);
        AppFixtures.removePlatformUsers(ids);
        tryCompare(row.flatPlatformUserProxyModel, "size", 0);
    }

    function test_markupShownLiterally() {
        const row = makeRow(roomRow, { "room": roomAt(3) });
        compare(row.primaryText.textFormat, Text.PlainText);
        compare(row.primaryText.text, "<b>Kitchen</b> <img src=\"https://example.invalid/x.png\">");
        compare(row.primaryText.elide, Text.ElideRight);
    }

    function test_keys_data() {
        return [
            { tag: "room joins", room: 3, calls: 1 },
            { tag: "department does not join", room: 2, calls: 0 },
            { tag: "locked room does not join", room: 1, calls: 0 }
        ];
    }
    function test_keys(data) {
        const row = makeRow(roomRow, { "room": roomAt(data.room) });
        row.forceActiveFocus(Qt.TabFocusReason);
        verify(row.activeFocus);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        compare(App.clientService.callsOf("joinRoom").length, data.calls * 2);
    }

    function test_accessibleNames() {
        const room = makeRow(roomRow, { "room": roomAt(0) });
        compare(room.Accessible.name, "Join: Main hall. Participants online: 0");
        compare(room.joinButton.Accessible.name, "Join: Main hall");
        compare(room.moreOptionsButton.Accessible.name, "Open room information: Main hall");
        const department = makeRow(roomRow, { "room": roomAt(2) });
        compare(department.Accessible.name, "Sales, Open Folder");
        verify(!department.joinButton.visible);
        verify(findChild(department, "ListItemPlatformRoom folder").visible);
        department.expandable = true;
        verify(findChild(department, "ListItemPlatformRoom expand").visible);
        TestHelper.startMessageCapture();
        department.join();
        const messages = TestHelper.takeMessages();
        verify(messages.some(m => m.indexOf("illegal action! attempted to join deptartment. Sales r-dept") >= 0), messages.join("\n"));
        compare(App.clientService.callsOf("joinRoom").length, 0);
    }

    function test_meetingTimes_data() {
        const now = new Date();
        const minutes = m => new Date(now.getTime() + m * 60000);
        const later = minutes(3 * 24 * 60);
        return [
            { tag: "ended", state: MeetingState.Ended, start: minutes(-120), end: minutes(-60), text: "Has ended", icon: false },
            { tag: "starts soon at 0 minutes", state: MeetingState.Scheduled, start: minutes(-1), end: minutes(30), text: "<b>Starts soon</b> · "
              + Qt.formatTime(minutes(-1), "hh:mm") + " to " + Qt.formatTime(minutes(30), "hh:mm"), icon: true },
            { tag: "later day", state: MeetingState.Scheduled, start: later, end: minutes(3 * 24 * 60 + 30),
              text: later.toLocaleDateString(Qt.locale(), Locale.ShortFormat) + " · " + Qt.formatTime(later, "hh:mm") + " to "
                    + Qt.formatTime(minutes(3 * 24 * 60 + 30), "hh:mm"), icon: true },
            { tag: "start after end", state: MeetingState.Scheduled, start: later, end: minutes(-60),
              text: later.toLocaleDateString(Qt.locale(), Locale.ShortFormat) + " · " + Qt.formatTime(later, "hh:mm") + " to "
                    + Qt.formatTime(minutes(-60), "hh:mm"), icon: true }
        ];
    }
    function test_meetingTimes(data) {
        AppFixtures.setMeetings([{ "id": "r-main", "name": "Review", "start": data.start, "end": data.end, "state": data.state }]);
        let meeting = null;
        for (let i = 0; i < App.meetingManager.meetingModel.size; ++i) {
            if (App.meetingManager.meetingModel.get(i).id === "r-main")
                meeting = App.meetingManager.meetingModel.get(i);
        }
        verify(meeting);
        const row = makeRow(meetingRow, { "meeting": meeting, "room": meeting.room });
        compare(row.description, data.text);
        compare(row.secondaryText.textFormat, Text.StyledText);
        compare(row.userIndicator.showIcon, data.icon);
        compare(row.userIndicator.enabled, !data.icon);
        verify(row.moreOptionsButton.visible);
        compare(row.moreOptionsButton.Accessible.name, "Meeting options: Review");
        AppFixtures.setMeetings([]);
    }
}
}
