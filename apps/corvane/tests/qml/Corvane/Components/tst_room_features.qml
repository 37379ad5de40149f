import QtQuick
import QtTest
import ruzazu
import Corvane.Components
import CorvaneTest

// The room feature switches and the management entries over the joined room.
Item {
    id: root

    height: 900
    width: 500

    RowsTestApp {
        id: app
    }
    Component {
        id: featuresComponent

        ListItemRoomFeatures {
            width: 400
        }
    }
    Component {
        id: manageComponent

        ListItemsManageRoom {
            width: 400
        }
    }
    SignalSpy {
        id: featureSpy

        signalName: "requestRoomFeatureChange"
    }
    SignalSpy {
        id: notificationSpy

        signalName: "notificationReceived"
        target: App.notificationManager
    }
    SignalSpy {
        id: selectedSpy

        signalName: "selected"
    }

    TestCase {
        id: testCase

        name: "RoomFeatures"
        when: windowShown

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"
        readonly property var roomFeatures: ["raiseHands", "hideRaisedHands", "allowCopyRoomInfo",
            "disableJoinAndLeaveNotifications", "disableMiniWindow", "hideCameraOffOption", "sixteenByNineVideos",
            "sortVideoGridAlphabetically", "centeredVideoGrid", "localRecording", "localLiveStreaming"]

        function enterRoom(self, room) {
            AppFixtures.setCurrentRoom(Object.assign({ id: "r1", name: "Daily standup" }, room || {}));
            App.subroomModel.setCurrentSubroomId(lobby);
            AppFixtures.setUsers([Object.assign({ id: "me", name: "Mia", subroomId: lobby, self: true }, self || {})]);
        }

        function cleanup() {
            App.clientService.clearCalls();
            AppFixtures.reportWaitingRoomEnabled(false);
            App.fileShareManager.enabled = false;
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
            featureSpy.target = null;
            selectedSpy.target = null;
        }

        function test_no_room_leaves_every_switch_unchecked() {
            AppFixtures.reportWaitingRoomEnabled(true);
            App.fileShareManager.enabled = true;
            const features = createTemporaryObject(featuresComponent, app);
            for (const feature of roomFeatures)
                verify(!findChild(features, "ListItemRoomFeatures " + feature).checked, feature);
            verify(!findChild(features, "ListItemRoomFeatures waiting room").checked);
            verify(!findChild(features, "ListItemRoomFeatures file sharing").checked);
        }

        function test_switches_ask_and_follow_the_room_data() {
            return [
                { tag: "raise hands", feature: "raiseHands", initial: { raiseHands: true } },
                { tag: "hide raised hands", feature: "hideRaisedHands", initial: {} },
                { tag: "camera off option", feature: "hideCameraOffOption", initial: { hideCameraOffOption: true } },
                { tag: "16:9", feature: "sixteenByNineVideos", initial: {} },
                { tag: "centered grid", feature: "centeredVideoGrid", initial: { centeredVideoGrid: true } },
                { tag: "no join notifications", feature: "disableJoinAndLeaveNotifications", initial: {} }
            ];
        }

        function test_switches_ask_and_follow_the_room(data) {
            enterRoom({ promote: true }, data.initial);
            const features = createTemporaryObject(featuresComponent, app);
            const row = findChild(features, "ListItemRoomFeatures " + data.feature);
            const before = data.initial[data.feature] === true;
            compare(row.checked, before);
            featureSpy.target = app.currentRoom;
            featureSpy.clear();
            mouseClick(row);
            compare(featureSpy.count, 1, "the change is asked of the room");
            compare(featureSpy.signalArguments[0][2], !before);
            compare(row.checked, before, "unchanged until the room reports it");
            const reported = {};
            reported[data.feature] = !before;
            AppFixtures.setCurrentRoom(Object.assign({ id: "r1", name: "Daily standup" }, data.initial, reported));
            tryCompare(row, "checked", !before);
        }

        function test_waiting_room_switch_waits_for_the_room() {
            enterRoom({ promote: true });
            const features = createTemporaryObject(featuresComponent, app);
            const row = findChild(features, "ListItemRoomFeatures waiting room");
            verify(!row.checked);
            mouseClick(row);
            const calls = App.clientService.callsOf("requestWaitingRoomEnabledChange");
            compare(calls.length, 1);
            compare(calls[0].arguments, [true]);
            verify(!row.checked);
            AppFixtures.reportWaitingRoomEnabled(true);
            verify(row.checked);
        }

        // (The file-sharing right comes with the real file-sharing state, whose
        // rights the test App's stand-in does not carry: never shown here.)
        function test_no_file_sharing_switch_without_the_right() {
            enterRoom({ promote: true });
            const features = createTemporaryObject(featuresComponent, app);
            verify(!findChild(features, "ListItemRoomFeatures file sharing").visible);
        }

        function test_management_list_data() {
            return [
                { tag: "a moderator, room without info copying", self: { promote: true }, room: {},
                  list: false, entries: [] },
                { tag: "a moderator, room with info copying", self: { promote: true }, room: { allowCopyRoomInfo: true },
                  list: true, entries: ["copy attendance list"] },
                { tag: "an administrator in a meeting room", self: { promote: true, admin: true }, room: { meeting: true },
                  list: true, entries: ["copy attendance list"] },
                { tag: "an administrator in a static room", self: { promote: true, admin: true }, room: { id: "r-static", static: true },
                  list: true, entries: ["manage room", "guest links", "group links", "divider", "copy attendance list"] }
            ];
        }

        function test_management_list(data) {
            enterRoom(data.self, data.room);
            const features = createTemporaryObject(featuresComponent, app);
            const manage = findChild(features, "ListItemsManageRoom");
            compare(manage.visible, data.list);
            compare(findChild(features, "ListItemRoomFeatures management divider").visible, data.list);
            for (const entry of ["manage room", "guest links", "group links", "divider", "copy attendance list"])
                compare(findChild(manage, "ListItemsManageRoom " + entry).visible, data.entries.indexOf(entry) >= 0, entry);
        }

        function test_copying_the_attendance_list_data() {
            return [
                { tag: "in a room", room: true, notified: 1 },
                { tag: "no room joined: the copy fails", room: false, notified: 0 }
            ];
        }

        function test_copying_the_attendance_list(data) {
            enterRoom({ promote: true, admin: true }, { allowCopyRoomInfo: true });
            const manage = createTemporaryObject(manageComponent, app);
            const copy = findChild(manage, "ListItemsManageRoom copy attendance list");
            verify(copy.visible);
            if (!data.room)
                AppFixtures.setCurrentRoom({});
            verify(copy.visible, "an administrator may copy");
            waitForRendering(manage);
            selectedSpy.target = manage;
            selectedSpy.clear();
            notificationSpy.clear();
            TestHelper.startMessageCapture();
            mouseClick(copy);
            TestHelper.takeMessages();
            compare(selectedSpy.count, 1);
            compare(notificationSpy.count, data.notified);
            if (data.notified > 0)
                compare(notificationSpy.signalArguments[0][0].title, "The attendance list was copied to the clipboard.");
        }
    }
}
