import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// The group chat's button; its badge counts the unread messages.
ButtonMenuSidebarPanel {
    accessibleName: I18n.dTr("control", "tr_sidebar_group_chat")
    contentPanel: ContentPanelManager.Chat
    icon.name: Icons.iconChat
    objectName: "ButtonMenuRoomChat"
    popoutContent: app.popoutWindows ? app.popoutWindows.chat : null
    shortcut: UserShortcuts.sidebarGroupChatToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_group_chat")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_group_chat")

    badgeCount: app.stageNotificationManager ? app.stageNotificationManager.chatNotificationCount : 0
}
