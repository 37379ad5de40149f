import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The room details over the test App's real directory: which tabs show for
// which rights, the fallback when a right goes, the empty states, the
// favourite's heartbeat, the participants' descriptions and the closing rules.
Item {
    height: 700
    width: 900

    ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 900

        RoomDialogsTestApp {
            id: app

            DialogRoomDetail {
                id: dialog
            }
        }
    }

    TestCase {
        id: testCase

        name: "RoomDetails"
        when: windowShown

        function roomById(id) {
            const model = App.platformManager.roomModel;
            for (let i = 0; i < model.size; ++i) {
                const room = model.get(i);
                if (room.id === id)
                    return room;
            }
            return null;
        }
        function openDetails(roomId, contentType) {
            dialog.room = roomById(roomId);
            verify(dialog.room, roomId);
            dialog.openAndShow(contentType);
            tryVerify(() => !!dialog.dialog && dialog.dialog.isOpen, 5000, "the dialog opens");
            return dialog.dialog;
        }
        function find(name) {
            return findChild(dialog.dialog.panel, name);
        }
        function shownTabs() {
            const names = [];
            for (const tab of ["groups", "participants", "manage"]) {
                const item = find("HeaderRoomDetail " + tab);
                if (item && item.visible)
                    names.push(tab);
            }
            return names;
        }

        function init() {
            App.appState.viewState = AppState.Home;
            AppFixtures.setSubrooms([{ id: "s-x", name: "Other" }]);
            App.subroomModel.setCurrentSubroomId("");
            AppFixtures.setBackendPermissions({ userList: true });
            AppFixtures.setRooms([
                { id: "r-hall", name: "Main hall", subrooms: [{ id: "s-1", name: "Table one" }, { id: "s-2", name: "Table two" }] },
                { id: "r-empty", name: "Empty room" },
                { id: "r-edit", name: "Editable room", editable: true },
                { id: "r-dept", name: "Department", type: "department" },
                { id: "r-meet", name: "Standup", type: "meeting" },
                { id: "r-markup", name: "<b>bold</b> & co" }
            ]);
            AppFixtures.setPlatformUsers([
                { id: "u-anna", name: "Anna", city: "Berlin", rooms: [{ roomId: "r-hall", subroomId: "s-1" }] },
                { id: "u-guest", name: "Gus", isGuest: true, rooms: [{ roomId: "r-hall" }] },
                { id: "u-wait", name: "Wanda", city: "Graz", inWaitingRoom: true, rooms: [{ roomId: "r-hall" }] }
            ]);
        }
        function cleanup() {
            dialog.close();
            tryVerify(() => !dialog.active, 5000);
            dialog.room = null;
        }

        function test_tabs_follow_the_rights_data() {
            return [
                { tag: "reader, plain room", read: true, admin: false, room: "r-hall", tabs: ["groups", "participants"] },
                { tag: "no reader, plain room", read: false, admin: false, room: "r-hall", tabs: ["groups"] },
                { tag: "no reader, editable room", read: false, admin: false, room: "r-edit", tabs: ["groups", "manage"] },
                { tag: "administrator, plain room", read: true, admin: true, room: "r-hall", tabs: ["groups", "participants", "manage"] },
                { tag: "administrator, meeting", read: true, admin: true, room: "r-meet", tabs: ["groups", "participants"] },
                { tag: "administrator, department", read: true, admin: true, room: "r-dept", tabs: ["groups", "participants"] }
            ];
        }
        function test_tabs_follow_the_rights(data) {
            AppFixtures.setBackendPermissions({ userList: data.read, roomAdmin: data.admin });
            openDetails(data.room, ContentRoomDetail.Subrooms);
            compare(shownTabs(), data.tabs);
            // The management page's button follows the same rule.
            if (data.tabs.indexOf("manage") !== -1) {
                dialog.contentType = ContentRoomDetail.ManageRoom;
                tryVerify(() => !!find("ContentRoomDetail open management") && find("ContentRoomDetail open management").visible);
            }
        }

        function test_a_withdrawn_right_leaves_its_tab_data() {
            return [
                { tag: "participants", tab: ContentRoomDetail.Userlist, room: "r-hall", start: { userList: true }, end: {} },
                { tag: "manage", tab: ContentRoomDetail.ManageRoom, room: "r-hall", start: { roomAdmin: true }, end: {} }
            ];
        }
        function test_a_withdrawn_right_leaves_its_tab(data) {
            AppFixtures.setBackendPermissions(data.start);
            openDetails(data.room, data.tab);
            compare(dialog.contentType, data.tab);
            AppFixtures.setBackendPermissions(data.end);
            compare(dialog.contentType, ContentRoomDetail.Subrooms);
            tryVerify(() => !!find("ContentRoomDetail subrooms"));
            verify(find("HeaderRoomDetail groups").selected);
        }

        function test_tab_clicks_ask_the_owner() {
            openDetails("r-hall", ContentRoomDetail.Subrooms);
            const participants = find("HeaderRoomDetail participants");
            mouseClick(participants);
            compare(dialog.contentType, ContentRoomDetail.Userlist);
            tryVerify(() => !!find("ContentRoomDetail users"));
            verify(participants.selected);
            verify(!find("ContentRoomDetail subrooms"), "the groups' list is gone");
        }

        function test_empty_states() {
            openDetails("r-empty", ContentRoomDetail.Subrooms);
            tryVerify(() => !!find("ContentRoomDetail no groups") && find("ContentRoomDetail no groups").visible);
            compare(find("ContentRoomDetail no groups").text, "There are no groups available for this room");
            dialog.contentType = ContentRoomDetail.Userlist;
            tryVerify(() => !!find("ContentRoomDetail nobody") && find("ContentRoomDetail nobody").visible);
            compare(find("ContentRoomDetail nobody").text, "Room is currently empty");
            compare(find("ContentRoomDetail nobody").description, "Connected participants will be shown here.");
            // A room with groups lists them, lobby first.
            cleanup();
            openDetails("r-hall", ContentRoomDetail.Subrooms);
            const list = find("ContentRoomDetail subrooms");
            tryVerify(() => list.count === 2, 5000, "the two tables");
            const names = [];
            for (let i = 0; i < list.count; ++i)
                names.push(list.itemAtIndex(i).text);
            compare(names, ["Table one", "Table two"]);
            verify(!find("ContentRoomDetail no groups").visible);
        }

        function test_participant_descriptions() {
            openDetails("r-hall", ContentRoomDetail.Userlist);
            const list = find("ContentRoomDetail users");
            tryVerify(() => list.count === 3, 5000);
            const descriptions = {};
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain);
                const row = list.itemAtIndex(i);
                descriptions[row.text] = row.description;
            }
            compare(descriptions["Anna"], "Berlin \u00b7 Table one");
            compare(descriptions["Gus"], "Guest");
            compare(descriptions["Wanda"], "Graz \u00b7 Waiting room");
        }

        function test_heartbeat_only_on_marking() {
            openDetails("r-hall", ContentRoomDetail.Subrooms);
            const button = find("HeaderRoomDetail favorite");
            const heart = find("HeaderRoomDetail heartbeat");
            verify(button.visible);
            compare(button.text, "Add room to favorites");
            compare(heart.scale, 0, "at rest");
            mouseClick(button);
            verify(dialog.room.favorite);
            verify(heart.scale >= 0.5, "marking plays the heartbeat");
            compare(button.text, "Remove room from favorites");
            tryCompare(heart, "scale", 0, 3000, "back at rest");
            mouseClick(button);
            verify(!dialog.room.favorite);
            compare(heart.scale, 0, "removal plays nothing");
            wait(100);
            compare(heart.scale, 0);
        }

        function test_title_is_plain_text() {
            openDetails("r-markup", ContentRoomDetail.Subrooms);
            const title = find("HeaderRoomDetail title");
            compare(title.text, "<b>bold</b> & co");
            compare(title.textFormat, Text.PlainText);
        }

        function test_closing_rules_data() {
            return [
                { tag: "view change", act: () => App.appState.viewState = AppState.Stage },
                { tag: "group change", act: () => App.subroomModel.setCurrentSubroomId("s-x") },
                { tag: "room gone", act: () => dialog.room = null },
                { tag: "close button", act: () => mouseClick(find("HeaderRoomDetail close")) }
            ];
        }
        function test_closing_rules(data) {
            openDetails("r-hall", ContentRoomDetail.Subrooms);
            data.act();
            tryVerify(() => !dialog.active, 5000, "the dialog closed");
        }
    }
}
