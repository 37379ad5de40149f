import QtQuick
import QtTest
import Corvane
import Corvane.Settings
import CorvaneTest
import ruzazu

// The shared models of the main window on a stub of the window with the
// window's real feature access, against a room fed through the participant
// and chat models, each proxy watched by Qt's model tester.
Item {
    id: app

    property QtObject contentPanelManager: null
    readonly property var currentRoom: null
    property bool displayTopLayerMediaView: false
    readonly property alias notificationContext: context
    property QtObject popoutWindows: null
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: !!selfUser && selfUser.inWaitingRoom
    readonly property alias settings: settingsObject
    property QtObject stageNotificationManager: QtObject {
        property int directMessages: 0
        property var firstHands: []
        property int groupMessages: 0

        function onDirectMessageReceived() {
            directMessages += 1;
        }
        function onFirstHandRaised(user) {
            firstHands = firstHands.concat([user.id]);
        }
        function onGroupMessageReceived(msg) {
            groupMessages += 1;
        }
    }
    readonly property alias uiFeatureAccessManager: featureAccess
    readonly property alias userProxyModelWithSpectators: models.userProxyModelWithSpectators
    readonly property alias waitingUserSubroomModel: models.waitingUserSubroomModel
    property bool windowHasFocus: false

    width: 100
    height: 100

    DynSettingsApp {
        id: settingsObject
    }
    NotificationContext {
        id: context

        name: "app"
    }
    SharedModels {
        id: models
    }
    UIFeatureAccessManager {
        id: featureAccess
    }

    Component {
        id: panelManagerComponent

        ContentPanelManager {}
    }
    Component {
        id: popoutsComponent

        QtObject {
            property QtObject chat: QtObject {
                property bool windowHasFocus: false
            }
        }
    }

    TestCase {
        id: testCase

        property int messageCount: 0

        name: "SharedModels"

        function entry(id, changes) {
            return Object.assign({ id: id, name: id, subroomId: "s1", handState: UserHandState.Lowered }, changes || {});
        }

        function message(changes) {
            messageCount += 1;
            AppFixtures.addChatMessage(Object.assign({ id: "m" + messageCount, from: "anna", fromName: "anna",
                                                       text: "hello " + messageCount, subroomId: "s1" },
                                                     changes || {}));
        }

        function initTestCase() {
            const names = ["digitalInterpreterProxyModel", "directMessageProxyModel", "groupChatMasterProxyModel",
                           "groupChatUnreadProxyModel", "raisedHandsProxyModelAll", "raisedHandsProxyModelWithoutSelf",
                           "subroomProxyModel", "toolboxCardProxyModel", "transcriptionProxyModel",
                           "translationProxyModel", "userMediaSelectorProxyModel", "userProxyModel",
                           "userProxyModelStageVideo", "userProxyModelWithSpectators", "vipUserProxyModel",
                           "waitingNonAdminProxyModel", "waitingUserSubroomModel", "waitingUserSubroomProxyModel"];
            for (const name of names)
                verify(AppFixtures.testModel(models[name]), name);
        }

        function init() {
            App.chatModel.clearMsgs();
            App.directMessageModel.clearMsgs();
            AppFixtures.setUsers([entry("me", { self: true }), entry("anna"), entry("ben"), entry("cleo")]);
            app.contentPanelManager = null;
            app.popoutWindows = null;
            app.windowHasFocus = false;
            app.stageNotificationManager.firstHands = [];
            app.stageNotificationManager.groupMessages = 0;
            app.stageNotificationManager.directMessages = 0;
            App.clientService.connected = true;
            app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = false;
        }

        function cleanup() {
            App.clientService.connected = false;
        }

        function test_reading_the_chat_clears_the_badge() {
            app.contentPanelManager = createTemporaryObject(panelManagerComponent, testCase);
            verify(featureAccess.featureGroupChatAvailable, "the chat is offered in the room");
            for (let i = 0; i < 5; ++i)
                message();
            message({ subroomId: "s2" });
            compare(models.groupChatUnreadProxyModel.size, 5, "another subroom's message is not counted");
            compare(app.stageNotificationManager.groupMessages, 5);

            app.windowHasFocus = true;
            app.contentPanelManager.showContentType(ContentPanelManager.Chat);
            compare(app.contentPanelManager.visibleContentType, ContentPanelManager.Chat);
            verify(models.groupChatUnreadProxyModel.userIsReadingChat);
            compare(models.groupChatUnreadProxyModel.size, 0);
            message();
            compare(models.groupChatUnreadProxyModel.size, 0, "read while the chat is open");

            app.contentPanelManager.hideContent();
            compare(app.contentPanelManager.visibleContentType, ContentPanelManager.Hidden);
            compare(models.groupChatUnreadProxyModel.size, 0);
            message();
            compare(models.groupChatUnreadProxyModel.size, 1);
        }

        // (The pop-out window's own focus is the pop-out windows' test; here its flag.)
        function test_the_focused_popped_out_chat_is_read() {
            verify(featureAccess.featureGroupChatAvailable);
            app.popoutWindows = createTemporaryObject(popoutsComponent, testCase);
            app.popoutWindows.chat.windowHasFocus = true;
            message();
            message();
            compare(models.groupChatUnreadProxyModel.size, 0);
            app.popoutWindows.chat.windowHasFocus = false;
            compare(models.groupChatUnreadProxyModel.size, 0);
            message();
            compare(models.groupChatUnreadProxyModel.size, 1);
        }

        function test_direct_messages_reach_the_notification_manager() {
            AppFixtures.addChatMessage({ id: "d1", from: "anna", fromName: "anna", text: "psst", direct: true });
            compare(app.stageNotificationManager.directMessages, 1);
            compare(models.directMessageProxyModel.size, 1);
        }

        function test_the_stage_follows_the_second_sharer_only() {
            const selector = models.userMediaSelector;
            AppFixtures.updateUsers([entry("me", { self: true, screenShare: true })]);
            compare(selector.mediaCount, 1);
            compare(selector.selectedUser, App.userModel.self);
            AppFixtures.updateUsers([entry("anna", { screenShare: true })]);
            compare(selector.selectedUser.id, "anna");
            AppFixtures.updateUsers([entry("ben", { screenShare: true })]);
            compare(selector.selectedUser.id, "anna", "a third share changes nothing");
            compare(selector.mediaCount, 3);

            app.displayTopLayerMediaView = true;
            AppFixtures.updateUsers([entry("me", { self: true }), entry("anna"), entry("ben")]);
            compare(selector.mediaAvailable, false);
            compare(app.displayTopLayerMediaView, false);
        }

        function test_first_raised_hand_and_queue_positions() {
            const all = models.raisedHandsProxyModelAll;
            AppFixtures.updateUsers([entry("me", { self: true, handState: UserHandState.Raised })]);
            compare(app.stageNotificationManager.firstHands, [], "the own hand never");
            AppFixtures.updateUsers([entry("anna", { handState: UserHandState.Raised })]);
            AppFixtures.updateUsers([entry("ben", { handState: UserHandState.Raised })]);
            compare(app.stageNotificationManager.firstHands, ["anna"]);

            const user = id => {
                const everybody = models.userProxyModelWithSpectators;
                for (let i = 0; i < everybody.size; ++i) {
                    if (everybody.get(i).id === id)
                        return everybody.get(i);
                }
                return null;
            };
            compare(all.size, 3);
            compare([user("anna"), user("ben"), user("me")].map(u => all.getUserQueuePosition(u)), [1, 2, 3]);
            AppFixtures.updateUsers([entry("anna")]);
            compare(all.getUserQueuePosition(user("ben")), 1);
            compare(all.getUserQueuePosition(user("anna")), -1, "lowered");
            compare(all.getUserQueuePosition(user("cleo")), -1, "no raised hand");
            compare(all.getUserQueuePosition(null), -1);
        }

        function test_expanded_tree_nodes_survive_the_feature_going_off() {
            app.settings.expandedTreeViewRoomListNodes.value = [];
            compare(models.flatPlatformRoomStructureModel, null);
            // The feature comes with a directory that has a structure and the preview on.
            const structured = [{ "id": "d-hall", "name": "Hall", "type": "department" },
                                { "id": "r-hall", "name": "Main hall", "parentId": "d-hall" }];
            AppFixtures.setRooms(structured);
            compare(models.flatPlatformRoomStructureModel, null, "not without the preview");
            const preview = app.settings.enablePlatformRoomListTreeViewFeaturePreview;
            preview.value = true;
            verify(featureAccess.featureRoomListTreeViewAvailable);
            verify(models.flatPlatformRoomStructureModel);
            verify(AppFixtures.testModel(models.flatPlatformRoomStructureModel));
            verify(models.flatPlatformRoomStructureModel.setExpandedForNode("d-hall", true));
            compare(app.settings.expandedTreeViewRoomListNodes.value, ["d-hall"]);

            preview.value = false;
            compare(models.flatPlatformRoomStructureModel, null);
            preview.value = true;
            compare(models.flatPlatformRoomStructureModel.expandedNodes, ["d-hall"]);
            AppFixtures.setRooms([]);
            verify(!featureAccess.featureRoomListTreeViewAvailable, "a directory without structure");
            compare(models.flatPlatformRoomStructureModel, null);
            preview.value = false;
        }
    }
}
