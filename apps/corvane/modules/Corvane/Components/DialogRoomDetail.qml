import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The details of one directory room: its groups, who is in it and, for those
// who may edit it, the way to its management page. It exists only while open;
// a tab whose right goes away gives way to the groups, and the dialog closes
// when its room goes, the view changes or the current group changes.
DialogLoader {
    id: root

    property int contentType: ContentRoomDetail.Subrooms
    property var room: null

    function openAndShow(showContentType) {
        contentType = showContentType;
        open();
    }

    onRoomChanged: {
        if (!room)
            close();
    }

    sourceComponent: Dialog {
        id: dialog

        leftRightMargin: DesignTokens.sizeSpacingSmall
        preferredWidth: 640
        topBottomMargin: DesignTokens.sizeSpacingSmall

        header: HeaderRoomDetail {
            contentType: root.contentType
            room: root.room
            width: parent ? parent.width : 0

            closeButton.onClicked: root.close()
            onContentTypeRequested: value => root.contentType = value
        }

        ContentRoomDetail {
            id: content

            contentType: root.contentType
            height: Math.min(Math.max(contentHeight, 320), dialog.panel.maximumContentHeight)
            objectName: "DialogRoomDetail content"
            room: root.room
            width: parent ? parent.width : 0
        }

        onOpenCompleted: FocusTool.autoFocusFirst(content)

        PlatformServiceEnabler {}

        // A tab whose right is withdrawn while it shows gives way to the groups.
        Connections {
            function onCanEditChanged() {
                if (!fallback.canEdit && root.contentType === ContentRoomDetail.ManageRoom)
                    root.contentType = ContentRoomDetail.Subrooms;
            }
            function onCanReadUserNamesChanged() {
                if (!fallback.canReadUserNames && root.contentType === ContentRoomDetail.Userlist)
                    root.contentType = ContentRoomDetail.Subrooms;
            }

            target: fallback
        }
        QtObject {
            id: fallback

            readonly property bool canEdit: !!app.helpers && app.helpers.userCanEditRoom(root.room)
            readonly property bool canReadUserNames: !!App.clientService && !!App.clientService.backendPermissions
                                                     && App.clientService.backendPermissions.canReadUserNames
        }
    }

    Connections {
        function onViewStateChanged() {
            root.close();
        }

        enabled: root.active
        target: App.appState
    }
    Connections {
        function onCurrentSubroomChanged() {
            root.close();
        }

        enabled: root.active
        target: App.subroomModel
    }
}
