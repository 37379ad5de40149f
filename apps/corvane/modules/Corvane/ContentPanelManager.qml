import QtQml
import Zentra

// Which content the side panel of the stage shows. Contents change only
// through the functions: a content the self user may not use is refused, the
// last content and the last of each tab group are remembered, and a content
// whose feature is withdrawn closes after a grace period (file sharing at
// once). While the panel animates out, the visible content stays.
Object {
    id: root

    enum ContentPanel {
        Hidden,
        RoomSubrooms,
        WaitingRoomControl,
        Chat,
        Transcription,
        Translation,
        ModeratorFiles,
        ParticipantsFiles,
        Toolbox,
        Settings,
        Rooms
    }

    // Set by the stage: false once the panel is completely invisible.
    property bool contentPanelVisible: false
    readonly property alias contentType: internal.contentType
    readonly property list<int> contentTypeOrder: [ContentPanelManager.RoomSubrooms,
        ContentPanelManager.WaitingRoomControl, ContentPanelManager.Chat, ContentPanelManager.Transcription,
        ContentPanelManager.Translation, ContentPanelManager.ModeratorFiles, ContentPanelManager.ParticipantsFiles,
        ContentPanelManager.Toolbox, ContentPanelManager.Settings, ContentPanelManager.Rooms]
    // At the positions of their ContentPanelManagerTypeGroup.ContentPanelGroups values.
    readonly property list<ContentPanelManagerTypeGroup> groupedContentType: [attendeesGroup, transcriptionGroup,
        fileShareGroup]
    readonly property int initialContentType: ContentPanelManager.Hidden
    readonly property alias lastVisibleContentType: internal.lastVisibleContentType
    readonly property bool shouldBeVisible: internal.contentType !== ContentPanelManager.Hidden
    // How long a withdrawn feature's content stays before it closes.
    property int validationDelay: 2000
    readonly property alias visibleContentType: internal.visibleContentType

    function groupItemIsShown(group) {
        const groupObject = internal.group(group);
        if (!groupObject) {
            console.error("invalid group:", group);
            return false;
        }
        return groupObject.containsContentType(internal.contentType);
    }

    function hideContent() {
        if (internal.contentType !== ContentPanelManager.Hidden)
            internal.contentType = ContentPanelManager.Hidden;
    }

    function isContentTypeAvailable(type) {
        const access = typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null;
        switch (type) {
        case ContentPanelManager.Hidden:
        case ContentPanelManager.Settings:
            return true;
        case ContentPanelManager.RoomSubrooms:
            return !!access && access.featureRoomSubroomsListAvailable === true;
        case ContentPanelManager.WaitingRoomControl:
            return !!access && access.featureWaitingRoomControlAvailable === true;
        case ContentPanelManager.Chat:
            return !!access && access.featureGroupChatAvailable === true;
        case ContentPanelManager.Rooms:
            return !!access && access.featurePlatformRoomsAvailable === true;
        case ContentPanelManager.Transcription:
        case ContentPanelManager.Translation:
            return !!access && access.featureTranscriptionAvailable === true;
        case ContentPanelManager.ModeratorFiles:
        case ContentPanelManager.ParticipantsFiles:
            return !!access && access.featureFileShareAvailable === true;
        case ContentPanelManager.Toolbox:
            return !!access && access.featureToolboxAvailable === true;
        }
        // Not a content of the panel.
        return false;
    }

    function showContentType(newType) {
        if (newType === undefined || newType === null || newType === ContentPanelManager.Hidden
                || newType === internal.contentType || !isContentTypeAvailable(newType))
            return;
        internal.contentType = newType;
        for (let i = 0; i < groupedContentType.length; ++i) {
            const group = groupedContentType[i];
            if (group.containsContentType(newType))
                group.lastVisibleContentType = newType;
        }
    }

    function showGroupedContentType(group, newType) {
        const groupObject = internal.group(group);
        if (!groupObject || !groupObject.containsContentType(newType)) {
            console.error("given group does not contain the given content type! group:", group, "; newType:", newType);
            return;
        }
        let type = newType;
        if (!isContentTypeAvailable(type)) {
            type = groupObject.getFirstContentType();
            if (!isContentTypeAvailable(type)) {
                console.error("no type of given group is available! group:", group);
                return;
            }
        }
        showContentType(type);
    }

    function showLastContentType() {
        if (internal.lastVisibleContentType !== ContentPanelManager.Hidden) {
            showContentType(internal.lastVisibleContentType);
            return;
        }
        for (let i = 0; i < contentTypeOrder.length; ++i) {
            const type = contentTypeOrder[i];
            if (isContentTypeAvailable(type)) {
                showContentType(type);
                return;
            }
        }
    }

    function toggleContentType(newType) {
        if (newType === internal.contentType)
            hideContent();
        else
            showContentType(newType);
    }

    function toggleContentTypeGroup(group) {
        const groupObject = internal.group(group);
        if (!groupObject) {
            console.error("invalid group:", group);
            return;
        }
        if (groupObject.containsContentType(internal.contentType))
            hideContent();
        else
            showGroupedContentType(group, groupObject.getLastSelectedContentType());
    }

    onContentPanelVisibleChanged: internal.updateVisibleContent()

    ContentPanelManagerTypeGroup {
        id: attendeesGroup

        items: [ContentPanelManager.RoomSubrooms, ContentPanelManager.WaitingRoomControl]
    }
    ContentPanelManagerTypeGroup {
        id: transcriptionGroup

        items: [ContentPanelManager.Transcription, ContentPanelManager.Translation]
    }
    ContentPanelManagerTypeGroup {
        id: fileShareGroup

        items: [ContentPanelManager.ModeratorFiles, ContentPanelManager.ParticipantsFiles]
    }

    QtObject {
        id: internal

        readonly property var access: (typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null) || null
        property int contentType: ContentPanelManager.Hidden
        property bool firstStart: true
        property int lastVisibleContentType: ContentPanelManager.Hidden
        readonly property bool selfUserIsConnected: !!access && access.selfUserIsConnected === true
        property int visibleContentType: ContentPanelManager.Hidden

        function group(group) {
            if (typeof group !== "number" || group < 0 || group >= root.groupedContentType.length)
                return null;
            return root.groupedContentType[group];
        }

        function requestValidation() {
            if (!selfUserIsConnected)
                return;
            validationTimer.interval = root.validationDelay;
            validationTimer.restart();
        }

        function updateVisibleContent() {
            if (contentType !== ContentPanelManager.Hidden)
                lastVisibleContentType = contentType;
            // The closing panel keeps its content until it is gone, unless
            // that content is no longer allowed.
            if (contentType === ContentPanelManager.Hidden && root.contentPanelVisible
                    && root.isContentTypeAvailable(visibleContentType))
                return;
            visibleContentType = contentType;
        }

        function validate() {
            if (!selfUserIsConnected || root.isContentTypeAvailable(contentType))
                return;
            if (contentType === ContentPanelManager.WaitingRoomControl
                    && root.isContentTypeAvailable(ContentPanelManager.RoomSubrooms))
                contentType = ContentPanelManager.RoomSubrooms;
            else
                contentType = ContentPanelManager.Hidden;
        }

        // Validates after the grace period when |types| holds the current content.
        function validateLaterFor(types) {
            updateVisibleContent();
            if (selfUserIsConnected && types.indexOf(contentType) !== -1)
                requestValidation();
        }

        onContentTypeChanged: updateVisibleContent()
        onSelfUserIsConnectedChanged: {
            if (!selfUserIsConnected)
                return;
            if (firstStart) {
                firstStart = false;
                lastVisibleContentType = ContentPanelManager.Hidden;
                contentType = root.initialContentType;
                visibleContentType = root.initialContentType;
            }
            requestValidation();
        }
    }
    Timer {
        id: validationTimer

        repeat: false

        onTriggered: internal.validate()
    }
    Connections {
        function onFeatureFileShareAvailableChanged() {
            internal.updateVisibleContent();
            if (internal.selfUserIsConnected && (internal.contentType === ContentPanelManager.ModeratorFiles
                                                 || internal.contentType === ContentPanelManager.ParticipantsFiles))
                internal.validate();
        }
        function onFeatureGroupChatAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.Chat]);
        }
        function onFeaturePlatformRoomsAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.Rooms]);
        }
        function onFeatureRoomSubroomsListAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.RoomSubrooms]);
        }
        function onFeatureToolboxAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.Toolbox]);
        }
        function onFeatureTranscriptionAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.Transcription, ContentPanelManager.Translation]);
        }
        function onFeatureWaitingRoomControlAvailableChanged() {
            internal.validateLaterFor([ContentPanelManager.WaitingRoomControl]);
        }

        ignoreUnknownSignals: true
        target: internal.access
    }
}
