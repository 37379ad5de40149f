import QtQuick
import QtTest
import Corvane
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// The main window's rules and the self-user notifications, on a stub of the
// window: rules as tables over stub users and rooms, notifications through
// real participants fed by room updates.
Item {
    id: app

    property bool advancedSettingsOpen: false
    property int advancedSettingsPanel: 0
    property var currentPlatformRoom: null
    property var currentRoom: null
    property bool displayTopLayerMediaView: false
    readonly property alias fontScaleModelInterface: fontScaleModel
    readonly property alias helpers: helpersObject
    property bool mediaWindowPoppedOut: false
    readonly property alias notificationContext: context
    property var selfUser: App.userModel.self
    readonly property alias settings: settingsObject
    readonly property alias settingsDev: settingsDevObject
    property var uiFeatureAccessManager: null
    property QtObject video: QtObject {
        property int stops: 0

        function stopMediaInput() {
            stops += 1;
        }
    }

    signal hidePopoutMediaView
    signal showPopoutMediaView

    width: 100
    height: 100

    DynSettingsApp {
        id: settingsObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
    }
    FontScaleModelInterface {
        id: fontScaleModel
    }
    NotificationContext {
        id: context

        name: "app"
    }
    Helpers {
        id: helpersObject
    }

    // A user as the rules read it.
    Component {
        id: userComponent

        QtObject {
            property bool audioAllowed: false
            property bool canPromote: false
            property bool canScreenshare: false
            property bool chatAllowed: false
            property bool downgradedToSpectator: false
            property bool fileUploadAllowed: false
            property int handState: UserHandState.Hidden
            property bool inSameSubroom: true
            property bool interpreter: false
            property bool self: false
            property bool spectator: false
            property int state: UserState.Connected
            property string subroomId: ""
            property bool videoAllowed: false
            property bool vip: false
        }
    }

    SignalSpy {
        id: notifications

        signalName: "notificationReceived"
        target: App.notificationManager
    }

    TestCase {
        id: testCase

        name: "Helpers"

        // The titles (and messages) of the notifications since the last call.
        function takeNotifications() {
            const texts = [];
            for (let i = 0; i < notifications.count; ++i) {
                const info = notifications.signalArguments[i][0];
                compare(info.context, context);
                compare(info.priority, NotificationInfo.Priority_High);
                compare(info.type, NotificationType.Discreet);
                texts.push(info.message === "" ? info.title : info.title + " | " + info.message);
            }
            notifications.clear();
            return texts;
        }

        function user(properties) {
            return createTemporaryObject(userComponent, testCase, properties || {});
        }

        function selfEntry(changes) {
            return Object.assign({ id: "me", name: "Me", self: true, subroomId: "s1", chat: true, audio: false,
                                   video: false, handState: UserHandState.Lowered }, changes || {});
        }

        function init() {
            App.devMode = false;
            app.settingsDev.developerMenuOptions.value = false;
            app.selfUser = Qt.binding(() => App.userModel.self);
            app.currentRoom = null;
            app.uiFeatureAccessManager = null;
            app.video.stops = 0;
            App.fileShareManager.enabled = false;
            AppFixtures.setUsers([]);
            notifications.clear();
        }

        function test_context_dialog_data() {
            const otherSubroom = { inSameSubroom: false };
            return [
                { tag: "other subroom, no chat right", self: {}, user: otherSubroom, expected: false },
                { tag: "same subroom: local mute", self: {}, user: {}, expected: true },
                { tag: "other subroom with chat right", self: { chatAllowed: true }, user: otherSubroom, expected: true },
                { tag: "other subroom, moderator", self: { canPromote: true }, user: otherSubroom, expected: true },
                { tag: "other subroom, developer options", self: {}, user: otherSubroom, devOptions: true, expected: true },
                { tag: "other subroom VIP", self: {}, user: { inSameSubroom: false, vip: true }, expected: false },
                { tag: "own tile: pop-out entry", self: {}, user: null, expected: true },
                { tag: "own tile as spectator", self: { spectator: true }, user: null, expected: false },
                { tag: "own tile as spectator, moderator", self: { spectator: true, canPromote: true }, user: null,
                  expected: true },
                { tag: "own tile as spectator with chat right", self: { spectator: true, chatAllowed: true }, user: null,
                  expected: false },
            ];
        }

        function test_context_dialog(data) {
            const self = user(Object.assign({ self: true }, data.self));
            app.selfUser = self;
            if (data.devOptions) {
                App.devMode = true;
                app.settingsDev.developerMenuOptions.value = true;
            }
            compare(helpersObject.canShowUserContextDialog(data.user ? user(data.user) : self), data.expected);
        }

        function test_context_dialog_needs_both_users() {
            compare(helpersObject.canShowUserContextDialog(null), false);
            app.selfUser = null;
            compare(helpersObject.canShowUserContextDialog(user({})), false);
        }

        function test_pop_out_data() {
            return [
                { tag: "VIP in the same subroom", user: { vip: true }, expected: true },
                { tag: "spectator VIP", user: { vip: true, spectator: true }, expected: false },
                { tag: "VIP in another subroom", user: { vip: true, inSameSubroom: false }, expected: false },
                { tag: "participant", user: {}, expected: false },
                { tag: "self", user: { self: true }, expected: true },
            ];
        }

        function test_pop_out(data) {
            compare(helpersObject.userCanBePoppedOut(user(data.user)), data.expected);
        }

        function test_room_editing_data() {
            return [
                { tag: "meeting room", room: { isStaticRoom: false, editable: true }, expected: false },
                { tag: "department", room: { isStaticRoom: false, editable: false }, expected: false },
                { tag: "editable static room", room: { isStaticRoom: true, editable: true }, expected: true },
                { tag: "static room", room: { isStaticRoom: true, editable: false }, expected: false },
                { tag: "no room", room: null, expected: false },
            ];
        }

        function test_room_editing(data) {
            compare(helpersObject.userCanEditRoom(data.room), data.expected);
        }

        function test_lowering_hands_data() {
            const raised = { handState: UserHandState.Raised };
            return [
                { tag: "hands off: self may not raise", raiseHands: false, self: {}, target: "self", expected: false },
                { tag: "hands off: moderator lowers nobody", raiseHands: false, self: { canPromote: true },
                  target: raised, moderator: true, expected: false },
                { tag: "self may raise", raiseHands: true, self: {}, target: "self", expected: true },
                { tag: "self as moderator control", raiseHands: true, self: {}, target: "self", moderator: true,
                  expected: false },
                { tag: "moderator lowers a raised hand", raiseHands: true, self: { canPromote: true }, target: raised,
                  moderator: true, expected: true },
                { tag: "moderator and a lowered hand", raiseHands: true, self: { canPromote: true }, target: {},
                  moderator: true, expected: false },
                { tag: "participant and a raised hand", raiseHands: true, self: {}, target: raised, moderator: true,
                  expected: false },
                { tag: "other subroom", raiseHands: true, self: { canPromote: true },
                  target: { handState: UserHandState.Raised, inSameSubroom: false }, moderator: true, expected: false },
            ];
        }

        function test_lowering_hands(data) {
            const self = user(Object.assign({ self: true }, data.self));
            app.selfUser = self;
            app.currentRoom = { raiseHands: data.raiseHands, hideRaisedHands: false };
            const target = data.target === "self" ? self : user(data.target);
            compare(helpersObject.localUserCanLowerRaisedHandOfUser(target, !!data.moderator), data.expected);
        }

        function test_displaying_raised_hands_data() {
            return [
                { tag: "moderator, hidden hands", moderator: true, hide: true, expected: true },
                { tag: "participant, hidden hands", moderator: false, hide: true, expected: false },
                { tag: "participant, visible hands", moderator: false, hide: false, expected: true },
                { tag: "hands off", moderator: true, hide: false, raiseHands: false, expected: false },
                { tag: "not in a room subroom", moderator: true, hide: false, inRoomSubroom: false, expected: false },
                { tag: "no feature access", moderator: true, hide: false, noAccess: true, expected: false },
            ];
        }

        function test_displaying_raised_hands(data) {
            app.selfUser = user({ self: true, canPromote: data.moderator });
            app.currentRoom = { raiseHands: data.raiseHands !== false, hideRaisedHands: data.hide };
            app.uiFeatureAccessManager = data.noAccess ? null : { selfUserIsInRoomSubroom: data.inRoomSubroom !== false };
            compare(helpersObject.localUserIsAllowedToDisplayRaisedHands(), data.expected);
        }

        function test_hand_toggle_and_window_toggles() {
            const someone = user({ handState: UserHandState.Hidden });
            const states = [];
            for (let i = 0; i < 3; ++i) {
                helpersObject.toggleUserHandState(someone);
                states.push(someone.handState);
            }
            compare(states, [UserHandState.Raised, UserHandState.Lowered, UserHandState.Raised]);
            helpersObject.toggleUserHandState(null);

            helpersObject.toggleTopLayerMediaView();
            compare(app.displayTopLayerMediaView, true);
            const shown = signalSpy(app, "showPopoutMediaView");
            const hidden = signalSpy(app, "hidePopoutMediaView");
            helpersObject.toggleMediaPopOutWindow();
            app.mediaWindowPoppedOut = true;
            helpersObject.toggleMediaPopOutWindow();
            compare([shown.count, hidden.count], [1, 1]);
        }

        function signalSpy(target, name) {
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy {}", testCase);
            spy.target = target;
            spy.signalName = name;
            return spy;
        }

        function test_font_size_steps_data() {
            return [
                { tag: "1 up", stored: 1, increment: 1, expected: 1.2 },
                { tag: "1.5 up stays", stored: 1.5, increment: 1, expected: 1.5 },
                { tag: "1.35 down", stored: 1.35, increment: -1, expected: 1.2 },
                { tag: "1 down stays", stored: 1, increment: -1, expected: 1 },
                { tag: "1.1 not in the list", stored: 1.1, increment: 1, expected: 1.1 },
            ];
        }

        function test_font_size_steps(data) {
            app.settings.fontScaleFactor.value = data.stored;
            helpersObject.changeInterfaceFontSize(data.increment);
            compare(app.settings.fontScaleFactor.value, data.expected);
            app.settings.fontScaleFactor.value = 1;
        }

        function test_texts() {
            App.appState.viewState = AppState.Stage;
            compare(helpersObject.appStateString, "InRoom");
            App.appState.viewState = AppState.Busy;
            compare(helpersObject.appStateString, "");
            App.appState.viewState = AppState.None;
            verify(helpersObject.localeAboutText.endsWith(
                       "\n\nThis software uses libraries from the FFmpeg project under the LGPLv2.1"),
                   helpersObject.localeAboutText);
        }

        function test_right_changes_notify() {
            AppFixtures.setUsers([selfEntry()]);
            const steps = [
                [{ vip: true }, "You have been marked as VIP | Your camera image is now displayed larger and you have been moved to the top of the participant list."],
                [{ vip: false }, "Your VIP marker has been removed"],
                [{ vip: true }, "You have been marked as VIP | Your camera image is now displayed larger and you have been moved to the top of the participant list."],
                [{ vip: true, audio: true }, "You have received permission to share your microphone"],
                [{ vip: true, audio: true, chat: false }, "You can no longer write chat messages"],
                [{ vip: true, audio: true, chat: false, video: true }, "You have received permission to share your camera"],
                [{ vip: true, audio: true, chat: false, video: true, screen: true }, "You have received permission to share your screen"],
            ];
            for (const [changes, expected] of steps) {
                AppFixtures.updateUsers([selfEntry(changes)]);
                compare(takeNotifications(), [expected], JSON.stringify(changes));
            }
        }

        function test_upload_right_only_while_file_sharing_is_on() {
            AppFixtures.setUsers([selfEntry()]);
            AppFixtures.updateUsers([selfEntry({ uploadFiles: true })]);
            AppFixtures.updateUsers([selfEntry({ uploadFiles: false })]);
            compare(takeNotifications(), [], "file sharing off");
            App.fileShareManager.enabled = true;
            AppFixtures.updateUsers([selfEntry({ uploadFiles: true })]);
            AppFixtures.updateUsers([selfEntry({ uploadFiles: false })]);
            compare(takeNotifications(), ["You can now upload files", "You can no longer upload files"]);
        }

        function test_hand_notifications_and_subroom_moves() {
            AppFixtures.setUsers([selfEntry()]);
            AppFixtures.updateUsers([selfEntry({ handState: UserHandState.Raised })]);
            compare(takeNotifications(), ["You are raising your hand"]);

            // The room lowers the hand on the move: no "You lowered your hand".
            AppFixtures.updateUsers([selfEntry({ subroomId: "s2", handState: UserHandState.Lowered })]);
            compare(takeNotifications(), []);
            compare(app.video.stops, 1, "the shares stop on a subroom move");

            // Only that one change was ignored.
            AppFixtures.updateUsers([selfEntry({ subroomId: "s2", handState: UserHandState.Raised })]);
            AppFixtures.updateUsers([selfEntry({ subroomId: "s2", handState: UserHandState.Lowered })]);
            compare(takeNotifications(), ["You are raising your hand", "A moderator lowered your hand"]);

            // A move without a raised hand stops the shares only; hands that
            // are hidden or only become visible say nothing.
            AppFixtures.updateUsers([selfEntry({ subroomId: "s3", handState: UserHandState.Lowered })]);
            compare(app.video.stops, 2);
            AppFixtures.updateUsers([selfEntry({ subroomId: "s3", handState: UserHandState.Hidden })]);
            AppFixtures.updateUsers([selfEntry({ subroomId: "s3", handState: UserHandState.Raised })]);
            compare(takeNotifications(), []);
        }

        function test_no_notification_for_a_user_who_left() {
            AppFixtures.setUsers([selfEntry({ audio: true, vip: true })]);
            notifications.clear();
            AppFixtures.setUsers([]);
            compare(app.selfUser, null);
            compare(takeNotifications(), []);
            // A replaced self user is watched instead of the old one.
            AppFixtures.setUsers([selfEntry({ id: "me-again" })]);
            AppFixtures.updateUsers([selfEntry({ id: "me-again", audio: true })]);
            compare(takeNotifications(), ["You have received permission to share your microphone"]);
        }
    }
}
