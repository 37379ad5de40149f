import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The room's management entries: the room's pages of the web administration
// (for administrators of a static room) and the copy of the attendance list
// (for administrators, and for moderators where the room allows it). Every
// entry emits selected() first, so that a host closes its menu.
Column {
    id: root

    readonly property bool canAdministrateRoom: !!app.selfUser && app.selfUser.admin
    readonly property bool canCopyRoomInfo: canAdministrateRoom || copyInfoAllowedByRoomFeature
    readonly property bool canManageRoom: !!app.currentPlatformRoom && app.currentPlatformRoom.isStaticRoom && canAdministrateRoom
    readonly property bool copyInfoAllowedByRoomFeature: !!app.selfUser && app.selfUser.canPromote && !!app.currentRoom
                                                         && app.currentRoom.allowCopyRoomInfo
    property bool show: true
    property var subroom: App.subroomModel ? App.subroomModel.currentSubroom : null

    signal selected

    objectName: "ListItemsManageRoom"
    visible: show && (canManageRoom || canCopyRoomInfo)
    width: parent ? parent.width : 0

    component Entry: ListItemSelectMenuSingleLine {
        id: entry

        property string iconName: ""
        property string trailingIconName: ""

        contentLeftMargin: 0

        primary.children: Icon {
            anchors.centerIn: parent
            color: DesignTokens.colorIconSecondary
            name: entry.iconName
            size: DesignTokens.sizeIconSmall
        }
        secondary.children: Icon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            color: DesignTokens.colorIconSecondary
            name: entry.trailingIconName
            size: DesignTokens.sizeIconSmall
            visible: entry.trailingIconName !== ""
        }
    }

    Entry {
        iconName: Icons.iconSettingsRoom
        objectName: "ListItemsManageRoom manage room"
        text: I18n.dTr("dialog", "tr_manage_room")
        trailingIconName: Icons.iconOpenInNew
        visible: root.canManageRoom

        onClicked: {
            root.selected();
            if (app.currentRoom)
                ExternalLink.roomGeneralSettings(app.currentRoom.id);
        }
    }
    Entry {
        iconName: Icons.iconLinkVariant
        objectName: "ListItemsManageRoom guest links"
        text: I18n.dTr("dialog", "tr_manage_guest_links")
        trailingIconName: Icons.iconOpenInNew
        visible: root.canManageRoom

        onClicked: {
            root.selected();
            if (app.currentRoom)
                ExternalLink.roomGuestLinks(app.currentRoom.id);
        }
    }
    Entry {
        iconName: Icons.iconLinkVariant
        objectName: "ListItemsManageRoom group links"
        text: I18n.dTr("dialog", "tr_manage_group_links")
        trailingIconName: Icons.iconOpenInNew
        visible: root.canManageRoom

        onClicked: {
            root.selected();
            if (app.currentRoom)
                ExternalLink.roomGroupLinks(app.currentRoom.id);
        }
    }
    ListDivider {
        objectName: "ListItemsManageRoom divider"
        visible: root.canManageRoom
    }
    Entry {
        iconName: Icons.iconFileCopyVariant
        objectName: "ListItemsManageRoom copy attendance list"
        text: I18n.dTr("dialog", "tr_copy_attendance_list")
        visible: root.canCopyRoomInfo

        onClicked: {
            root.selected();
            // (The whole room's list, whatever subroom the host names.)
            if (App.copyAttendanceListToClipboard())
                App.notificationManager.notify(app.notificationContext, NotificationInfo.Priority_High,
                                               I18n.dTr("infomessage", "tr_attendance_list_copied"), "");
        }
    }
}
