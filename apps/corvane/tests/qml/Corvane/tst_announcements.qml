import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane
import CorvaneTest
import ruzazu

// The screen-reader announcer: its pacing, the room description, joins and
// leaves, hands, talkers and the bounded queue, read from the calls the test
// App's accessibility manager records, with the timers shortened.
TestCase {
    id: testCase

    name: "Announcements"
    when: windowShown

    ManagersTestApp {
        id: app
    }

    readonly property var announcer: app.accessibleAnnouncements

    function user(id, changes) {
        // (With sound: participants, not spectators.)
        const entry = { id: id, name: id, subroomId: "s1", audio: true };
        for (const key in changes || {})
            entry[key] = changes[key];
        return entry;
    }

    function spoken() {
        return App.accessibilityManager.callsOf("accessibilityAnnouncement").map(call => call.arguments[0]);
    }

    // The times at which the next |count| announcements are handed over.
    function timesOf(count, timeout) {
        const times = [];
        let seen = spoken().length;
        const end = Date.now() + timeout;
        while (times.length < count && Date.now() < end) {
            wait(2);
            const now = spoken().length;
            for (; seen < now; ++seen)
                times.push(Date.now());
        }
        return times;
    }

    function enterStage() {
        App.appState.viewState = AppState.Connecting;
        App.appState.viewState = AppState.Stage;
    }

    function init() {
        App.chatModel.clearMsgs();
        announcer.pacingInterval = 50;
        announcer.readingCharactersPerSecond = 400;
        announcer.roomJoinDelay = 100;
        announcer.joinLeaveQuietPeriod = 300;
        announcer.waitingUsersDelay = 200;
        announcer.talkingAnnouncementDelay = 300;
        announcer.talkingMemory = 600;
        App.clientService.connected = true;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Blue room", raiseHands: true });
        AppFixtures.setSubrooms([{ id: "g1", name: "Group one" }]);
        App.subroomModel.setCurrentSubroomId(App.subroomModel.lobbyId);
        AppFixtures.setUsers([user("me", { self: true })]);
        // Joins are read out only where a test asks for them.
        app.settings.a11yEnableUserJoinLeaveAnnouncements.value = false;
        // Whatever an earlier test left in the queue is spoken first.
        wait(300);
        App.accessibilityManager.clearCalls();
    }

    function cleanup() {
        Platform.forcedPlatform = Platform.ForcedPlatformOff;
        app.settings.a11yReadActiveSpeakerName.value = false;
        App.appState.viewState = AppState.Home;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
    }

    function test_three_in_one_turn_are_paced() {
        const longText = "A text of exactly eighty characters that the reader needs two hundred ms for....";
        compare(longText.length, 80);
        const start = Date.now();
        announcer.announce(longText);
        announcer.announce("second");
        announcer.announce("third");
        const times = timesOf(3, 2000);
        compare(spoken(), [longText, "second", "third"]);
        const first = times[0] - start;
        // (Lower bounds as set; the upper ones leave room for a busy machine.)
        verify(first >= 45 && first < 500, "the pacing interval after the last: " + first);
        const second = times[1] - times[0];
        verify(second >= 190 && second < 700, "the first's length at 400 characters a second: " + second);
        const third = times[2] - times[1];
        verify(third >= 45 && third < 400, "the pacing interval: " + third);
    }

    function test_the_web_build_queues_nothing() {
        Platform.forcedPlatform = Platform.ForcedPlatformWasm;
        verify(!Platform.osSupportsScreenReader);
        announcer.announce("nobody hears this");
        wait(200);
        compare(spoken(), []);
    }

    // More than a screen reader could speak: the newest 20 stay, the drop is logged once.
    function test_a_flood_keeps_the_newest() {
        TestHelper.startMessageCapture();
        for (let i = 0; i < 500; ++i)
            announcer.announce("text " + i);
        const drops = TestHelper.takeMessages().filter(m => m.indexOf("announcement queue full") >= 0);
        compare(drops.length, 1, "one debug record");
        verify(drops[0].startsWith("debug"), drops[0]);
        tryVerify(() => spoken().length === 20, 3000);
        wait(200);
        compare(spoken().length, 20);
        compare(spoken()[0], "text 480");
        compare(spoken()[19], "text 499");
    }

    function test_entering_a_room_describes_it_once() {
        app.settings.a11yEnableUserJoinLeaveAnnouncements.value = true;
        const others = [];
        for (let i = 1; i <= 5; ++i)
            others.push(user("u" + i));
        enterStage();
        AppFixtures.updateUsers(others);
        wait(50);
        verify(spoken().every(text => text.indexOf("Blue room") < 0), "the room not before the delay");
        tryVerify(() => spoken().length === 2, 1000);
        wait(300);
        compare(spoken(), ["Connection is being established ...",
                           "You are now in Room: \"Blue room\", there are 5 other participants in this room with you."]);
    }

    function test_the_company_in_the_description_data() {
        return [
            { tag: "alone", others: 0, text: "you are alone in this room." },
            { tag: "one", others: 1, text: "there is one other participant in the room with you." },
            { tag: "two", others: 2, text: "there are 2 other participants in this room with you." }
        ];
    }

    function test_the_company_in_the_description(data) {
        const users = [user("me", { self: true })];
        for (let i = 0; i < data.others; ++i)
            users.push(user("u" + i));
        AppFixtures.setUsers(users);
        announcer.announceRoomJoin();
        tryVerify(() => spoken().length === 1, 1000);
        compare(spoken()[0], "You are now in Room: \"Blue room\", " + data.text);
    }

    function test_joins_in_the_quiet_period_data() {
        return [
            { tag: "2 s apart", gap: 200, spoken: ["anna has entered your room."] },
            { tag: "4 s apart", gap: 400, spoken: ["anna has entered your room.", "ben has entered your room."] }
        ];
    }

    // (At a tenth of the real times: a 300 ms quiet period.)
    function test_joins_in_the_quiet_period(data) {
        app.settings.a11yEnableUserJoinLeaveAnnouncements.value = true;
        enterStage();
        wait(500);
        App.accessibilityManager.clearCalls();
        AppFixtures.updateUsers([user("anna")]);
        wait(data.gap);
        AppFixtures.updateUsers([user("ben")]);
        wait(300);
        compare(spoken(), data.spoken);
    }

    function test_leaving_the_room_announces_nothing_in_the_quiet_period() {
        app.settings.a11yEnableUserJoinLeaveAnnouncements.value = true;
        AppFixtures.setUsers([user("me", { self: true }), user("anna"), user("ben")]);
        enterStage();
        wait(500);
        App.accessibilityManager.clearCalls();
        App.clientService.roomIdAboutToChange();
        AppFixtures.setUsers([user("me", { self: true })]);
        wait(200);
        compare(spoken(), []);
    }

    function test_subroom_moves_describe_the_group_data() {
        return [
            { tag: "a breakout group", subroom: "g1",
              text: "You are now in Room: \"Blue room\", Breakout group: \"Group one\", you are alone in this room." },
            { tag: "the lobby", subroom: "lobby", text: "You are now in Room: \"Blue room\", you are alone in this room." }
        ];
    }

    function test_subroom_moves_describe_the_group(data) {
        App.subroomModel.setCurrentSubroomId("g1");
        if (data.subroom === "lobby")
            App.subroomModel.setCurrentSubroomId(App.subroomModel.lobbyId);
        wait(50);
        compare(spoken(), [], "after the room-join delay");
        tryVerify(() => spoken().length === 1, 1000);
        compare(spoken(), [data.text]);
    }

    function test_the_coffee_break() {
        App.clientService.coffeeBreak = true;
        App.clientService.coffeeBreak = false;
        tryVerify(() => spoken().length === 2, 2000);
        compare(spoken(), ["You have entered the coffee break. No one can hear or see you until you leave the coffee break.",
                           "You have left the coffee break.You are now in Room: \"Blue room\", you are alone in this room."]);
    }

    function test_the_first_raised_hand_data() {
        return [
            { tag: "moderator", promote: true, spoken: ["A participant has raised their hand"] },
            { tag: "participant", promote: false, spoken: [] }
        ];
    }

    function test_the_first_raised_hand(data) {
        AppFixtures.setUsers([user("me", { self: true, promote: data.promote }), user("anna"), user("ben")]);
        AppFixtures.updateUsers([user("anna", { handRaised: true })]);
        AppFixtures.updateUsers([user("ben", { handRaised: true })]);
        if (data.spoken.length > 0)
            tryVerify(() => spoken().length >= data.spoken.length, 2000);
        wait(300);
        compare(spoken(), data.spoken);
    }

    // (Talk bursts at a fifth of the real times: 100 ms bursts never, 500 ms once.)
    function test_the_active_speaker_readout() {
        AppFixtures.setUsers([user("me", { self: true }), user("anna")]);
        app.settings.a11yReadActiveSpeakerName.value = true;
        for (let i = 0; i < 4; ++i) {
            AppFixtures.setUserTalking("anna", true);
            wait(100);
            AppFixtures.setUserTalking("anna", false);
            wait(50);
        }
        wait(100);
        compare(spoken(), [], "bursts shorter than the delay");
        // Until the last talk start is no longer recent.
        wait(announcer.talkingMemory * 2);
        AppFixtures.setUserTalking("anna", true);
        wait(500);
        AppFixtures.setUserTalking("anna", false);
        tryVerify(() => spoken().length === 1, 2000);
        wait(200);
        compare(spoken(), ["anna is talking"]);
    }

    function test_the_readout_shortcut_toggles_the_setting() {
        verify(!app.settings.a11yReadActiveSpeakerName.value);
        keyClick(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier);
        verify(app.settings.a11yReadActiveSpeakerName.value);
        keyClick(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier);
        verify(!app.settings.a11yReadActiveSpeakerName.value);
    }

    // The waiting room's description is followed by the room's welcome note as a sentence of its own.
    function test_the_waiting_room_description_data() {
        return [
            { tag: "no note", note: "",
              text: "You are in the waiting room of Blue room. We have informed the moderator that you are waiting." },
            { tag: "a note", note: "  Welcome, we start at ten. ",
              text: "You are in the waiting room of Blue room. We have informed the moderator that you are waiting. Welcome, we start at ten." }
        ];
    }

    function test_the_waiting_room_description(data) {
        App.clientService.waitingRoomWelcomeNote = data.note;
        AppFixtures.setUsers([user("me", { self: true, inWaitingRoom: true })]);
        announcer.announceRoomJoin();
        tryVerify(() => spoken().length === 1, 1000);
        compare(spoken()[0], data.text);
        App.clientService.waitingRoomWelcomeNote = "";
    }

    function test_waiting_users_are_announced_once() {
        announcer.announceFirstWaitingUserJoined();
        wait(100);
        announcer.announceFirstWaitingUserJoined();
        wait(100);
        announcer.announceFirstWaitingUserJoined();
        wait(500);
        compare(spoken(), ["Participants are waiting to join"]);
    }

    function test_views_are_announced_data() {
        return [
            { tag: "home", state: AppState.Home, text: "You are now on your Home view." },
            { tag: "network error", state: AppState.NetworkError, text: "A network error has occurred." },
            { tag: "connecting", state: AppState.Connecting, text: "Connection is being established ..." },
            { tag: "login", state: AppState.Login, text: "" }
        ];
    }

    function test_views_are_announced(data) {
        App.appState.viewState = AppState.None;
        wait(100);
        App.accessibilityManager.clearCalls();
        App.appState.viewState = data.state;
        wait(200);
        compare(spoken(), data.text === "" ? [] : [data.text]);
    }

    function test_the_library_texts_are_translated() {
        compare(ZentraAccessibility.i18n.tr_press_to_go_back, "Press to go back");
        compare(ZentraAccessibility.i18n.tr_subview_header, "Header of %1");
    }
}
