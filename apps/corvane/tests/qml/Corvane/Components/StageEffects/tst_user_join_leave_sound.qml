import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

// The join and leave sounds: one decision 200 ms after the last change of
// the participant count, nothing for the local user's own subroom move or
// the first 200 ms, the break list with HideOnBreakUsers, and nothing while
// join and leave notifications are off.
EffectsTestApp {
    id: app

    height: 200
    width: 200

    Component {
        id: soundComponent

        UserJoinLeaveSound {}
    }
    Component {
        id: playSpy

        SignalSpy {
            signalName: "played"
        }
    }

    TestCase {
        id: testCase

        property var join: null
        property var leave: null
        property var sound: null

        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            app.settings.hideOnBreakUsers.value = false;
            app.userProxyModel.size = 3;
            app.userProxyModelStageVideo.size = 3;
            app.uiFeatureAccessManager.featureJoinAndLeaveNotificationsAvailable = true;
            App.clientService.subroomId = "s1";
            sound = createTemporaryObject(soundComponent, app);
            verify(sound.item);
            join = createTemporaryObject(playSpy, testCase, { target: sound.item.joinSound });
            leave = createTemporaryObject(playSpy, testCase, { target: sound.item.leaveSound });
            tryVerify(() => !sound.item.ignoreUserChanges, 1000);
            compare(sound.item.lastUserCount, 3);
        }
        function cleanup() {
            sound = null;
            // (The sound files play through the test's audio stand-in: nothing is heard.)
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        function test_entering_plays_nothing() {
            const fresh = createTemporaryObject(soundComponent, app);
            const spy = createTemporaryObject(playSpy, testCase, { target: fresh.item.joinSound });
            app.userProxyModel.size = 5; // within the first 200 ms
            wait(500);
            compare(spy.count, 0);
            compare(fresh.item.lastUserCount, 5);
        }

        function test_decisions_data() {
            return [
                { tag: "two join within 100 ms", sizes: [4, 5], join: 1, leave: 0 },
                { tag: "one joins, one leaves", sizes: [4, 3], join: 1, leave: 0 },
                { tag: "one leaves", sizes: [2], join: 0, leave: 1 },
                { tag: "two leave", sizes: [2, 1], join: 0, leave: 1 }
            ];
        }
        function test_decisions(data) {
            for (const size of data.sizes) {
                app.userProxyModel.size = size;
                wait(50);
            }
            compare(join.count + leave.count, 0, "judged 200 ms after the last change");
            tryVerify(() => join.count + leave.count > 0, 1000);
            wait(300);
            compare([join.count, leave.count], [data.join, data.leave]);
            compare(sound.item.lastUserCount, data.sizes[data.sizes.length - 1]);
        }

        function test_own_subroom_move() {
            app.userProxyModel.size = 8;
            App.clientService.subroomId = "s2"; // reported after the counts it caused
            wait(500);
            compare(join.count + leave.count, 0);
            compare(sound.item.lastUserCount, 8, "counting starts from the new subroom's size");
            app.userProxyModel.size = 7;
            tryCompare(leave, "count", 1, 1000);
            compare(join.count, 0);
        }

        function test_break_list_with_hide_on_break() {
            app.settings.hideOnBreakUsers.value = true;
            compare(sound.item.targetProxyModel, app.userProxyModelStageVideo);
            app.userProxyModel.size = 3;
            app.userProxyModelStageVideo.size = 2; // on a break
            tryCompare(leave, "count", 1, 1000);
            wait(250);
            app.userProxyModelStageVideo.size = 3; // back
            tryCompare(join, "count", 1, 1000);
        }

        function test_notifications_off_unload() {
            app.uiFeatureAccessManager.featureJoinAndLeaveNotificationsAvailable = false;
            compare(sound.item, null);
            app.userProxyModel.size = 9;
            wait(500);
            compare(join.count + leave.count, 0);
        }

        name: "UserJoinLeaveSound"
        when: windowShown
    }
}
