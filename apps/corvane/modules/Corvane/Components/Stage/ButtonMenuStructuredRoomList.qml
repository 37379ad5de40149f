import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// The room list's button.
ButtonMenuSidebarPanel {
    accessibleName: I18n.dTr("control", "tr_sidebar_roomlist")
    contentPanel: ContentPanelManager.Rooms
    icon.name: Icons.iconHome
    objectName: "ButtonMenuStructuredRoomList"
    popoutContent: app.popoutWindows ? app.popoutWindows.roomList : null
    shortcut: UserShortcuts.sidebarRoomlistToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_room_list")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_room_list")
}
