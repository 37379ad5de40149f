import QtQuick
import Corvane.Models
import Corvane.UIKit
import ruzazu

// The filtered and sorted views of the room's users, chat messages, subrooms
// and toolbox cards that several parts of the interface share, so that counts,
// unread state and selections agree everywhere. The main window names each on
// "app". A few carry window-level behaviour: the unread state of the group
// chat, the triggers for new messages and a first raised hand, the choice of
// the media on the stage and the persistence of the expanded room-tree nodes.
// Objects of the window that do not exist yet count as "panel closed" and
// "no notification".
Object {
    id: root

    readonly property alias digitalInterpreterProxyModel: digitalInterpreterProxyModelObject
    readonly property alias directMessageProxyModel: directMessageProxyModelObject
    readonly property var flatPlatformRoomStructureModel: flatPlatformRoomStructureModelLoader.item
    readonly property alias groupChatMasterProxyModel: groupChatMasterProxyModelObject
    readonly property alias groupChatUnreadProxyModel: groupChatUnreadProxyModelObject
    readonly property alias raisedHandsProxyModelAll: raisedHandsProxyModelAllObject
    readonly property alias raisedHandsProxyModelWithoutSelf: raisedHandsProxyModelWithoutSelfObject
    readonly property string selfSubroomId: app.selfUser ? app.selfUser.subroomId : ""
    readonly property alias subroomProxyModel: subroomProxyModelObject
    readonly property alias toolboxCardProxyModel: toolboxCardProxyModelObject
    readonly property alias transcriptionProxyModel: transcriptionProxyModelObject
    readonly property alias translationProxyModel: translationProxyModelObject
    readonly property alias userMediaSelector: userMediaSelectorObject
    readonly property alias userMediaSelectorProxyModel: userMediaSelectorProxyModelObject
    readonly property alias userProxyModel: userProxyModelObject
    readonly property alias userProxyModelStageVideo: userProxyModelStageVideoObject
    readonly property alias userProxyModelWithSpectators: userProxyModelWithSpectatorsObject
    readonly property alias vipUserProxyModel: vipUserProxyModelObject
    readonly property alias waitingNonAdminProxyModel: waitingNonAdminProxyModelObject
    readonly property alias waitingUserSubroomModel: waitingUserSubroomModelObject
    readonly property alias waitingUserSubroomProxyModel: waitingUserSubroomProxyModelObject

    UserProxyModelBase {
        id: userProxyModelObject
    }
    UserProxyModelStageVideo {
        id: userProxyModelStageVideoObject
    }
    UserProxyModelWithSpectators {
        id: userProxyModelWithSpectatorsObject
    }
    UserProxyModelVipParticipants {
        id: vipUserProxyModelObject
    }
    UserProxyModelWaitingNonAdmin {
        id: waitingNonAdminProxyModelObject
    }

    // A remote share replaces the self user's own share on the stage, but
    // never another remote share that the user chose.
    UserProxyModelUserMediaSelector {
        id: userMediaSelectorProxyModelObject

        onRowsInserted: (parent, first) => {
            if (size !== 2)
                return;
            const added = get(first);
            if (!added || added.self)
                return;
            const selected = userMediaSelectorObject.selectedUser;
            if (selected && !selected.self)
                return;
            userMediaSelectorObject.selectIndex(userMediaSelectorObject.firstNonSelfIndex());
        }
    }
    UserSelector {
        id: userMediaSelectorObject

        readonly property bool mediaAvailable: mediaCount > 0
        readonly property int mediaCount: userMediaSelectorProxyModelObject.size

        model: userMediaSelectorProxyModelObject

        onMediaAvailableChanged: {
            if (!mediaAvailable)
                app.displayTopLayerMediaView = false;
        }
    }

    RaisedHandsProxyModelAll {
        id: raisedHandsProxyModelAllObject

        raisedHandsAlwaysOnTop: true
        vipsAlwaysOnTop: false
    }
    RaisedHandsProxyModelWithoutSelf {
        id: raisedHandsProxyModelWithoutSelfObject

        onUserRaisedHand: (user, isFirst) => {
            if (isFirst && app.stageNotificationManager)
                app.stageNotificationManager.onFirstHandRaised(user);
        }
    }

    SubroomProxyModel {
        id: subroomProxyModelObject

        sourceModel: App.subroomModel || null
    }
    // Its own waiting users, so their order stays while other lists resort.
    UserProxyModelWaitingAll {
        id: waitingUsersObject
    }
    WaitingUserSubroomModel {
        id: waitingUserSubroomModelObject

        userProxyModel: waitingUsersObject
    }
    SubroomProxyModelWaitingUser {
        id: waitingUserSubroomProxyModelObject
    }

    ChatMasterProxyModel {
        id: groupChatMasterProxyModelObject

        function copyChatHistoryToClipboard() {
            copyToClipboard();
            App.notificationManager.notify(app.notificationContext, NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", "tr_group_chat_messages_copied"), "");
        }

        acceptedMessageTypes: [ChatMsgType.RoomChat]
        filterSubroomId: root.selfSubroomId
        sourceModel: App.chatModel

        onNewMessage: msg => {
            if (app.stageNotificationManager)
                app.stageNotificationManager.onGroupMessageReceived(msg);
        }
    }
    // The unread group messages: none while the user reads the chat; when the
    // user stops reading, everything so far counts as read.
    ChatProxyModel {
        id: groupChatUnreadProxyModelObject

        readonly property bool userIsReadingChat: {
            const panels = app.contentPanelManager;
            // (3: the chat of the content panel's contents.)
            if (app.windowHasFocus && !!panels && panels.visibleContentType === 3)
                return true;
            const popouts = app.popoutWindows;
            return !!popouts && !!popouts.chat && popouts.chat.windowHasFocus === true;
        }

        function follow() {
            if (userIsReadingChat) {
                sourceModel = null;
                return;
            }
            groupChatMasterProxyModelObject.markAllAsRead();
            sourceModel = groupChatMasterProxyModelObject;
        }

        acceptedMessageTypes: [ChatMsgType.RoomChat]
        filterReadMessages: true
        filterSubroomId: root.selfSubroomId
        // Until the user first reads the chat (then set by follow()).
        sourceModel: groupChatMasterProxyModelObject

        onUserIsReadingChatChanged: follow()
    }
    ChatProxyModel {
        id: directMessageProxyModelObject

        acceptedMessageTypes: [ChatMsgType.Direct]
        filterReadMessages: true
        sourceModel: App.directMessageModel || null
        subroomFilterEnabled: false

        onNewMessage: {
            if (app.stageNotificationManager)
                app.stageNotificationManager.onDirectMessageReceived();
        }
    }
    ChatMasterProxyModel {
        id: transcriptionProxyModelObject

        acceptedMessageTypes: [ChatMsgType.Transcription]
        filterLanguage: App.transcriptionManager ? App.transcriptionManager.transcriptionOnlyCode : ""
        filterReadMessages: true
        filterSubroomId: root.selfSubroomId
        sourceModel: App.chatModel
    }
    ChatMasterProxyModel {
        id: translationProxyModelObject

        acceptedMessageTypes: [ChatMsgType.Transcription]
        filterLanguage: App.transcriptionManager ? App.transcriptionManager.translationLanguage : ""
        filterReadMessages: true
        filterSubroomId: root.selfSubroomId
        sourceModel: App.chatModel
    }
    ChatMasterProxyModel {
        id: digitalInterpreterProxyModelObject

        acceptedMessageTypes: [ChatMsgType.Transcription]
        filterLanguage: App.transcriptionManager ? App.transcriptionManager.userSpokenLanguage : ""
        filterReadMessages: true
        filterSubroomId: root.selfSubroomId
        sourceModel: App.chatModel
    }
    ToolboxCardProxyModel {
        id: toolboxCardProxyModelObject

        sourceModel: App.toolboxManager ? App.toolboxManager.cardModel : null
    }

    // The company's room tree, only while its feature is available; each new
    // model starts from the stored expanded nodes and writes back every change.
    Loader {
        id: flatPlatformRoomStructureModelLoader

        active: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureRoomListTreeViewAvailable === true

        sourceComponent: FlatPlatformRoomStructureModel {
            property bool restored: false

            sourceModel: App.platformManager.roomModel

            Component.onCompleted: {
                expandedNodes = app.settings.expandedTreeViewRoomListNodes.value;
                restored = true;
            }
            onExpandedNodesChanged: {
                if (restored)
                    app.settings.expandedTreeViewRoomListNodes.value = expandedNodes;
            }
        }
    }
}
