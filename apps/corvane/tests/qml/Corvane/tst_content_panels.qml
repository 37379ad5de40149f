import QtQuick
import QtTest
import Corvane
import CorvaneTest
import ruzazu

// The side panel's content manager over the real feature access: toggles,
// groups, refused contents, the closing panel's content and the withdrawal
// of features with its grace period.
TestCase {
    id: testCase

    name: "ContentPanels"

    ManagersTestApp {
        id: app
    }
    Component {
        id: managerComponent

        ContentPanelManager {
            validationDelay: 200
        }
    }

    function user(id, changes) {
        return Object.assign({ id: id, name: id, subroomId: "s1" }, changes || {});
    }

    // A fresh manager, after the self user's first connection.
    function connectedManager(self) {
        App.clientService.connected = false;
        AppFixtures.setUsers([user("me", Object.assign({ self: true }, self || {})), user("ben")]);
        const manager = createTemporaryObject(managerComponent, testCase);
        App.clientService.connected = true;
        return manager;
    }

    function init() {
        App.chatModel.clearMsgs();
        App.fileShareManager.enabled = true;
        App.transcriptionManager.serviceAvailable = true;
        App.clientService.loggedIn = true;
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one" });
    }

    function cleanup() {
        App.clientService.connected = false;
        App.clientService.loggedIn = false;
        App.fileShareManager.enabled = false;
        App.transcriptionManager.serviceAvailable = false;
        AppFixtures.setUsers([]);
        AppFixtures.setCurrentRoom({});
    }

    function test_the_groups() {
        const manager = connectedManager();
        compare(manager.groupedContentType.length, 3);
        compare(manager.groupedContentType[ContentPanelManagerTypeGroup.Attendees].items,
                [ContentPanelManager.RoomSubrooms, ContentPanelManager.WaitingRoomControl]);
        compare(manager.groupedContentType[ContentPanelManagerTypeGroup.Transcription].items,
                [ContentPanelManager.Transcription, ContentPanelManager.Translation]);
        compare(manager.groupedContentType[ContentPanelManagerTypeGroup.FileShare].items,
                [ContentPanelManager.ModeratorFiles, ContentPanelManager.ParticipantsFiles]);
        compare(manager.contentTypeOrder[0], ContentPanelManager.RoomSubrooms);
    }

    function test_chat_toggles() {
        const manager = connectedManager();
        manager.toggleContentType(ContentPanelManager.Chat);
        compare(manager.contentType, ContentPanelManager.Chat);
        verify(manager.shouldBeVisible);
        manager.toggleContentType(ContentPanelManager.Chat);
        compare(manager.contentType, ContentPanelManager.Hidden);
        verify(!manager.shouldBeVisible);
        manager.toggleContentType(ContentPanelManager.Chat);
        compare(manager.contentType, ContentPanelManager.Chat);
    }

    function test_refused_contents_data() {
        return [
            { tag: "hidden", type: ContentPanelManager.Hidden },
            { tag: "outside the enumeration", type: 42 },
            { tag: "negative", type: -1 },
            { tag: "missing", type: undefined },
            { tag: "a text", type: "3" },
            { tag: "withdrawn feature", type: ContentPanelManager.WaitingRoomControl }
        ];
    }

    function test_refused_contents(data) {
        const manager = connectedManager();
        manager.showContentType(ContentPanelManager.Chat);
        manager.showContentType(data.type);
        compare(manager.contentType, ContentPanelManager.Chat);
        manager.toggleContentType(data.type);
        compare(manager.contentType, ContentPanelManager.Chat);
    }

    function test_bad_groups_are_logged() {
        const manager = connectedManager();
        TestHelper.startMessageCapture();
        verify(!manager.groupItemIsShown(7));
        manager.toggleContentTypeGroup(5);
        manager.showGroupedContentType(ContentPanelManagerTypeGroup.Attendees, ContentPanelManager.Chat);
        compare(manager.contentType, ContentPanelManager.Hidden);
        const errors = TestHelper.takeMessages().filter(m => m.startsWith("critical"));
        compare(errors.length, 3, errors.join("; "));
        verify(errors[0].indexOf("invalid group: 7") >= 0, errors[0]);
        verify(errors[1].indexOf("invalid group: 5") >= 0, errors[1]);
        verify(errors[2].indexOf("given group does not contain the given content type! group: 0 ; newType: 3") >= 0,
               errors[2]);
    }

    function test_the_attendees_group_remembers_the_waiting_room_control() {
        const manager = connectedManager({ promote: true });
        manager.showContentType(ContentPanelManager.WaitingRoomControl);
        manager.showContentType(ContentPanelManager.Chat);
        verify(!manager.groupItemIsShown(ContentPanelManagerTypeGroup.Attendees));
        manager.toggleContentTypeGroup(ContentPanelManagerTypeGroup.Attendees);
        compare(manager.contentType, ContentPanelManager.WaitingRoomControl);
        verify(manager.groupItemIsShown(ContentPanelManagerTypeGroup.Attendees));
        manager.toggleContentTypeGroup(ContentPanelManagerTypeGroup.Attendees);
        compare(manager.contentType, ContentPanelManager.Hidden);

        // Without the right the group's first content is shown instead.
        AppFixtures.updateUsers([user("me", { self: true, promote: false })]);
        manager.toggleContentTypeGroup(ContentPanelManagerTypeGroup.Attendees);
        compare(manager.contentType, ContentPanelManager.RoomSubrooms);
    }

    function test_hiding_keeps_the_visible_content_until_the_panel_is_gone() {
        const manager = connectedManager();
        manager.contentPanelVisible = true;
        manager.showContentType(ContentPanelManager.Chat);
        compare(manager.visibleContentType, ContentPanelManager.Chat);
        manager.hideContent();
        compare(manager.contentType, ContentPanelManager.Hidden);
        compare(manager.visibleContentType, ContentPanelManager.Chat, "still animating out");
        compare(manager.lastVisibleContentType, ContentPanelManager.Chat);
        manager.contentPanelVisible = false;
        compare(manager.visibleContentType, ContentPanelManager.Hidden);
        compare(manager.lastVisibleContentType, ContentPanelManager.Chat);
    }

    // A content withdrawn while its panel closes is not shown any longer.
    function test_a_withdrawn_content_leaves_the_closing_panel() {
        const manager = connectedManager({ promote: true });
        manager.contentPanelVisible = true;
        manager.showContentType(ContentPanelManager.WaitingRoomControl);
        manager.hideContent();
        compare(manager.visibleContentType, ContentPanelManager.WaitingRoomControl);
        AppFixtures.updateUsers([user("me", { self: true, promote: false })]);
        compare(manager.visibleContentType, ContentPanelManager.Hidden);
    }

    function test_withdrawn_features_close_their_content_data() {
        return [
            { tag: "waiting-room control falls back to the list", self: { promote: true },
              show: ContentPanelManager.WaitingRoomControl, withdraw: () => AppFixtures.updateUsers([user("me", { self: true })]),
              after: ContentPanelManager.RoomSubrooms, delayed: true },
            { tag: "chat closes", self: {}, show: ContentPanelManager.Chat,
              withdraw: () => AppFixtures.updateUsers([user("me", { self: true, inWaitingRoom: true })]),
              after: ContentPanelManager.Hidden, delayed: true },
            { tag: "files close at once", self: {}, show: ContentPanelManager.ModeratorFiles,
              withdraw: () => { App.fileShareManager.enabled = false; },
              after: ContentPanelManager.Hidden, delayed: false }
        ];
    }

    function test_withdrawn_features_close_their_content(data) {
        const manager = connectedManager(data.self);
        manager.showContentType(data.show);
        compare(manager.contentType, data.show);
        wait(manager.validationDelay + 50);
        data.withdraw();
        if (data.delayed) {
            compare(manager.contentType, data.show, "the grace period");
            tryCompare(manager, "contentType", data.after, manager.validationDelay * 3);
        } else {
            compare(manager.contentType, data.after);
        }
    }

    function test_a_feature_back_within_the_grace_period_keeps_its_content() {
        const manager = connectedManager({ promote: true });
        manager.showContentType(ContentPanelManager.WaitingRoomControl);
        AppFixtures.updateUsers([user("me", { self: true })]);
        AppFixtures.updateUsers([user("me", { self: true, promote: true })]);
        wait(manager.validationDelay * 2);
        compare(manager.contentType, ContentPanelManager.WaitingRoomControl);
    }

    function test_the_last_content_comes_back() {
        const manager = connectedManager();
        manager.showLastContentType();
        compare(manager.contentType, ContentPanelManager.RoomSubrooms, "the first available on a fresh manager");
        manager.showContentType(ContentPanelManager.Toolbox);
        manager.hideContent();
        manager.showLastContentType();
        compare(manager.contentType, ContentPanelManager.Toolbox);
    }

    function test_the_first_connection_resets_the_content() {
        const manager = createTemporaryObject(managerComponent, testCase);
        manager.showContentType(ContentPanelManager.Settings);
        compare(manager.contentType, ContentPanelManager.Settings);
        AppFixtures.setUsers([user("me", { self: true }), user("ben")]);
        App.clientService.connected = true;
        compare(manager.contentType, ContentPanelManager.Hidden);
        compare(manager.lastVisibleContentType, ContentPanelManager.Hidden);
        manager.showContentType(ContentPanelManager.Settings);
        App.clientService.connected = false;
        App.clientService.connected = true;
        compare(manager.contentType, ContentPanelManager.Settings, "only the first connection of the run");
    }
}
