import QtQuick
import QtTest
import Corvane
import Corvane.Components
import Corvane.Util
import CorvaneTest
import ruzazu

// The stage's notification sounds, the window's alert and the badge counts,
// with chat messages fed through the chat model and the sounds' spacing
// injected.
TestCase {
    id: testCase

    property int messageCount: 0
    property var played: []

    name: "StageNotifications"

    ManagersTestApp {
        id: app
    }
    Connections {
        function onSfxPlayed(sfx) {
            testCase.played = testCase.played.concat([{ name: sfx.objectName.replace("StageNotificationManager ", ""),
                                                        at: Date.now() }]);
        }

        target: app.stageNotificationManager
    }

    function user(id, changes) {
        return Object.assign({ id: id, name: id, subroomId: "s1" }, changes || {});
    }

    function message(from) {
        messageCount += 1;
        AppFixtures.addChatMessage({ id: "m" + messageCount, from: from, fromName: from, text: "hello", subroomId: "s1" });
    }

    function names() {
        return played.map(entry => entry.name);
    }

    function init() {
        App.chatModel.clearMsgs();
        App.directMessageModel.clearMsgs();
        App.clientService.connected = true;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([user("me", { self: true }), user("anna"), user("ben")]);
        app.settings.notificationStyle.value = NotificationLevelModel.Discreet;
        app.windowHasFocus = false;
        app.alerts = [];
        app.stageNotificationManager.fixedSpacing = 20;
        app.stageNotificationManager.alertDuration = 200;
        // Until the sounds of an earlier test have played.
        wait(300);
        played = [];
        App.accessibilityManager.clearCalls();
    }

    function cleanup() {
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
    }

    function test_an_own_message_plays_the_sent_sound_and_never_alerts() {
        message("me");
        tryVerify(() => played.length === 1, 1000);
        compare(names(), ["group message sent sound"]);
        compare(app.alerts, []);
        compare(App.accessibilityManager.calls(), [], "not announced either");
    }

    function test_received_group_messages_data() {
        return [
            { tag: "discreet", style: NotificationLevelModel.Discreet, sounds: ["group message sound"], alerts: 1 },
            { tag: "normal", style: NotificationLevelModel.Normal, sounds: ["group message loud sound"], alerts: 1 },
            { tag: "off", style: NotificationLevelModel.Off, sounds: [], alerts: 1 }
        ];
    }

    function test_received_group_messages(data) {
        app.settings.notificationStyle.value = data.style;
        message("anna");
        wait(400);
        compare(names(), data.sounds);
        compare(app.alerts.length, data.alerts);
        compare(app.alerts[0], 200);
    }

    function test_a_reader_of_the_chat_hears_the_quiet_sound_and_no_alert() {
        app.settings.notificationStyle.value = NotificationLevelModel.Normal;
        app.windowHasFocus = true;
        App.clientService.loggedIn = true;
        app.contentPanelManager.showContentType(ContentPanelManager.Chat);
        verify(app.groupChatUnreadProxyModel.userIsReadingChat);
        message("anna");
        tryVerify(() => played.length === 1, 1000);
        compare(names(), ["group message sound"]);
        compare(app.alerts, []);
        app.contentPanelManager.hideContent();
    }

    function test_direct_messages_data() {
        return [
            { tag: "discreet, unfocused", style: NotificationLevelModel.Discreet, focus: false,
              sound: "direct message sound", alerts: 1 },
            { tag: "normal, unfocused", style: NotificationLevelModel.Normal, focus: false,
              sound: "direct message loud sound", alerts: 1 },
            { tag: "normal, focused", style: NotificationLevelModel.Normal, focus: true,
              sound: "direct message sound", alerts: 0 }
        ];
    }

    function test_direct_messages(data) {
        app.settings.notificationStyle.value = data.style;
        app.windowHasFocus = data.focus;
        AppFixtures.addChatMessage({ id: "d1", from: "anna", fromName: "anna", text: "psst", direct: true });
        tryVerify(() => played.length === 1, 1000);
        compare(names(), [data.sound]);
        compare(app.alerts.length, data.alerts);
    }

    // Sounds that come together play one after the other: the first after
    // the stage has settled, then with the injected spacing.
    function test_a_burst_plays_in_turn() {
        AppFixtures.updateUsers([user("me", { self: true, promote: true })]);
        App.transcriptionManager.serviceAvailable = true;
        const manager = createTemporaryObject(managerComponent, testCase, { fixedSpacing: 30 });
        const sounds = [];
        manager.sfxPlayed.connect(sfx => sounds.push({ name: sfx.objectName, at: Date.now() }));
        const start = Date.now();
        manager.onGroupMessageReceived({ fromUserId: "anna", fromDisplayName: "anna", text: "hi", html: "hi" });
        manager.onFirstHandRaised(null);
        manager.onTranscriptionEnabled();
        tryVerify(() => sounds.length === 3, 2000);
        compare(sounds.map(sound => sound.name.replace("StageNotificationManager ", "")),
                ["group message sound", "first hand sound", "transcription sound"]);
        const first = sounds[0].at - start;
        // (Lower bounds as set; the upper ones leave room for a busy machine.)
        verify(first >= 240 && first < 1000, "the first after about 250 ms: " + first);
        for (let i = 1; i < 3; ++i) {
            const gap = sounds[i].at - sounds[i - 1].at;
            verify(gap >= 25 && gap < 240, "then about 30 ms apart, well before a second first delay: " + gap);
        }
        App.transcriptionManager.serviceAvailable = false;
    }

    Component {
        id: managerComponent

        StageNotificationManager {}
    }

    // A flood of messages: the window alerts once and the sound plays at
    // most once per cool-down.
    function test_a_flood_of_messages() {
        app.stageNotificationManager.alertDuration = 4000;
        app.stageNotificationManager.fixedSpacing = -1;
        for (let i = 0; i < 1000; ++i)
            message(i % 2 ? "anna" : "ben");
        wait(1200);
        compare(app.alerts.length, 1);
        verify(played.length <= 6, "sounds: " + played.length);
        verify(played.length >= 1);
        for (let i = 1; i < played.length; ++i)
            verify(played[i].at - played[i - 1].at >= 190, "one sound per cool-down");
        compare(App.accessibilityManager.calls().length <= 20 + 1, true, "the announcements are bounded too");
    }

    function test_moderator_notifications_data() {
        return [
            { tag: "moderator", promote: true, sounds: ["first hand sound"] },
            { tag: "participant", promote: false, sounds: [] }
        ];
    }

    function test_moderator_notifications(data) {
        AppFixtures.updateUsers([user("me", { self: true, promote: data.promote })]);
        AppFixtures.updateUsers([user("anna", { handRaised: true })]);
        wait(400);
        compare(names(), data.sounds);
    }

    function test_the_settings_badge() {
        const manager = app.stageNotificationManager;
        compare(manager.settingsNotificationCount, 0);
        app.updateAvailable = true;
        compare(manager.settingsNotificationCount, 1);
        compare(manager.totalNotificationCount, 1);
        manager.dismissSettingsNotificationBadge = true;
        compare(manager.settingsNotificationCount, 0);
        app.updateAvailable = false;
        manager.dismissSettingsNotificationBadge = false;
    }

    function test_waiting_users_count_for_moderators_outside_the_waiting_room() {
        const manager = app.stageNotificationManager;
        AppFixtures.setUsers([user("me", { self: true, promote: true }), user("wendy", { inWaitingRoom: true }),
                              user("walt", { inWaitingRoom: true })]);
        compare(manager.waitingRoomUsersNotificationCount, 2);
        compare(manager.participantNotificationCount, 2);
        AppFixtures.updateUsers([user("me", { self: true, promote: false })]);
        compare(manager.waitingRoomUsersNotificationCount, 0);
    }
}
