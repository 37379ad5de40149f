import QtQuick
import QtTest
import Corvane
import CorvaneTest
import ruzazu

// What the interface offers, as truth tables over rooms and participants fed
// through the room's models.
TestCase {
    id: testCase

    name: "FeatureAccess"

    ManagersTestApp {
        id: app
    }

    function user(id, changes) {
        return Object.assign({ id: id, name: id, subroomId: "s1" }, changes || {});
    }

    function init() {
        // (The fixture's messages would count as received when the self user's subroom is first known.)
        App.chatModel.clearMsgs();
        App.clientService.connected = true;
        App.clientService.coffeeBreak = false;
        App.fileShareManager.enabled = true;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([user("me", { self: true })]);
    }

    function cleanup() {
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
        AppFixtures.setBackendPermissions({});
        AppFixtures.setRooms([]);
        App.clientService.connected = false;
        App.fileShareManager.enabled = false;
    }

    function test_the_waiting_room_data() {
        return [
            { tag: "participant alone", users: [user("me", { self: true, inWaitingRoom: true, screen: true })],
              chat: false, media: false, toolbox: false, list: false, files: false, waitingControl: false },
            { tag: "participant with a second waiting user",
              users: [user("me", { self: true, inWaitingRoom: true, screen: true }), user("ben", { inWaitingRoom: true })],
              chat: true, media: true, toolbox: false, list: false, files: false, waitingControl: false },
            { tag: "participant without the share right, with others",
              users: [user("me", { self: true, inWaitingRoom: true }), user("ben", { inWaitingRoom: true })],
              chat: true, media: false, toolbox: false, list: false, files: false, waitingControl: false },
            { tag: "moderator alone", users: [user("me", { self: true, inWaitingRoom: true, promote: true })],
              chat: true, media: false, toolbox: false, list: true, files: false, waitingControl: true },
            { tag: "moderator with others",
              users: [user("me", { self: true, inWaitingRoom: true, promote: true }), user("ben", { inWaitingRoom: true })],
              chat: true, media: false, toolbox: false, list: true, files: false, waitingControl: true },
            { tag: "participant in the room", users: [user("me", { self: true, screen: true }), user("ben")],
              chat: true, media: true, toolbox: true, list: true, files: true, waitingControl: false }
        ];
    }

    function test_the_waiting_room(data) {
        AppFixtures.setUsers(data.users);
        const access = app.uiFeatureAccessManager;
        compare(access.featureGroupChatAvailable, data.chat, "chat");
        compare(access.featureMediaShareAvailable, data.media, "media sharing");
        compare(access.featureToolboxAvailable, data.toolbox, "toolbox");
        compare(access.featureRoomSubroomsListAvailable, data.list, "participant list");
        compare(access.featureFileShareAvailable, data.files, "files");
        compare(access.featureWaitingRoomControlAvailable, data.waitingControl, "waiting-room control");
    }

    function test_nothing_is_offered_while_not_connected() {
        AppFixtures.setUsers([user("me", { self: true, screen: true, promote: true }), user("ben")]);
        App.clientService.connected = false;
        const access = app.uiFeatureAccessManager;
        verify(!access.selfUserIsConnected);
        verify(!access.featureToolboxAvailable);
        verify(!access.featureMediaShareAvailable);
        verify(!access.featureTranscriptionAvailable);
        verify(access.featureGroupChatAvailable, "a moderator's chat needs no connection rule of its own");
    }

    function test_hidden_raised_hands_data() {
        return [
            { tag: "participant", promote: false, count: 0 },
            { tag: "moderator", promote: true, count: 3 }
        ];
    }

    function test_hidden_raised_hands(data) {
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true, hideRaisedHands: true });
        AppFixtures.setUsers([user("me", { self: true, promote: data.promote, handRaised: true }),
                              user("anna", { handRaised: true }), user("ben", { handRaised: true }), user("cleo")]);
        compare(app.stageNotificationManager.raisedHandNotificationCount, data.count);
        compare(app.stageNotificationManager.participantNotificationCount, data.count);
    }

    function test_host_tools_data() {
        return [
            { tag: "admin in a room", admin: true, meeting: false, roomAdmin: false, tools: true },
            { tag: "room admin of the platform", admin: false, meeting: false, roomAdmin: true, tools: true },
            { tag: "participant", admin: false, meeting: false, roomAdmin: false, tools: false },
            { tag: "admin in a meeting", admin: true, meeting: true, roomAdmin: true, tools: false }
        ];
    }

    function test_host_tools(data) {
        AppFixtures.setCurrentRoom({ id: data.meeting ? "m1" : "r1", name: "Room one", meeting: data.meeting });
        AppFixtures.setBackendPermissions({ roomAdmin: data.roomAdmin });
        AppFixtures.setUsers([user("me", { self: true, admin: data.admin })]);
        compare(app.uiFeatureAccessManager.featureHostToolsAvailable, data.tools);
    }

    function test_many_platform_rooms_load_rows_lazily() {
        const rooms = [];
        for (let i = 0; i < 50; ++i)
            rooms.push({ id: "room" + i, name: "Room " + i });
        AppFixtures.setRooms(rooms);
        verify(!app.uiFeatureAccessManager.optimizePlatformListItemLoading, "50 rooms");
        rooms.push({ id: "room50", name: "Room 50" });
        AppFixtures.setRooms(rooms);
        verify(app.uiFeatureAccessManager.optimizePlatformListItemLoading, "51 rooms");
    }

    function test_hand_raise_follows_room_and_place() {
        const access = app.uiFeatureAccessManager;
        AppFixtures.setUsers([user("me", { self: true }), user("ben")]);
        verify(access.featureHandRaiseAvailable);
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: false });
        verify(!access.featureHandRaiseAvailable, "a room without raised hands");
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([user("me", { self: true, inWaitingRoom: true }), user("ben", { inWaitingRoom: true })]);
        verify(!access.featureHandRaiseAvailable, "the waiting room");
    }

    // Rights flapping ten times a second: the flags end on the last values,
    // and no notification sounds come of it.
    function test_flapping_rights_settle() {
        const access = app.uiFeatureAccessManager;
        const played = signalSpy.createObject(testCase, { target: app.stageNotificationManager, signalName: "sfxPlayed" });
        AppFixtures.setUsers([user("me", { self: true }), user("ben")]);
        for (let i = 0; i < 10; ++i) {
            AppFixtures.updateUsers([user("me", { self: true, promote: i % 2 === 0, screen: i % 2 === 0 })]);
            AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: i % 2 === 0 });
            wait(100);
        }
        verify(!access.selfUserCanPromote);
        verify(!access.featureMediaShareAvailable);
        verify(!access.featureHandRaiseAvailable);
        verify(!access.featureHandRaiseNotificationsAvailable);
        wait(400);
        compare(played.count, 0, played.count ? played.signalArguments[0][0].objectName : "");
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
