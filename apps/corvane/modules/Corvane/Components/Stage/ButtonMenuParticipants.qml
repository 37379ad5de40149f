import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The participant list's button, with the raised-hands and waiting-room chips
// at its corner.
ButtonMenuSidebarPanel {
    id: root

    property bool displayNotificationChipLabel: true
    readonly property bool hideNotificationsWhenChecked: false
    property color notificationChipColorCutoutBorder: DesignTokens.colorBackgroundBase

    accessibleName: I18n.dTr("control", "tr_sidebar_participants_list")
    contentGroup: ContentPanelManagerTypeGroup.Attendees
    contentPanel: ContentPanelManager.RoomSubrooms
    icon.name: Icons.iconGroup
    objectName: "ButtonMenuParticipants"
    popoutContent: app.popoutWindows ? app.popoutWindows.currentRoom : null
    shortcut: UserShortcuts.sidebarParticipantToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_participant_list")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_participant_list")

    notificationChips: [
        NotificationChipRaisedHands {
            colorCutoutBorder: root.notificationChipColorCutoutBorder
            displayCutoutBorder: true
            displayLabel: root.displayNotificationChipLabel
            displayPreferred: !root.hideNotificationsWhenChecked || !root.remoteChecked
            objectName: "ButtonMenuParticipants raised hands"
            onPanel: root.inDialog
        },
        NotificationChipWaitingRoomUsers {
            colorCutoutBorder: root.notificationChipColorCutoutBorder
            displayCutoutBorder: true
            displayLabel: root.displayNotificationChipLabel
            displayPreferred: !root.hideNotificationsWhenChecked || !root.remoteChecked
            objectName: "ButtonMenuParticipants waiting users"
            onPanel: root.inDialog
        }
    ]
}
