import QtQuick
import QtQuick.Controls as QQC
import Corvane
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit

// The tabs of the narrow window's room sidebar: the room with its raised
// hands, and the waiting room with the count of those who wait.
TabBarTabs {
    id: root

    property var contentPanelManager: null
    readonly property bool textOnly: width < 0.9 * Style.defaultSidebarWidth

    readonly property alias roomTab: roomTabItem
    readonly property alias waitingRoomTab: waitingRoomTabItem

    Accessible.name: I18n.dTr("accessible", "tr_sidebar_room_menu")

    TabBarTabsItem {
        id: roomTabItem

        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.RoomSubrooms
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: Icons.iconGroup
        objectName: "HeaderResponsivePanelSidebarCurrentRoom room"
        text: I18n.dTr("control", "tr_participants_in_room")

        trailing: Component {
            NotificationChip {
                count: !!app.raisedHandsProxyModelAll ? app.raisedHandsProxyModelAll.raisedHandCount : 0
                emojiIcon: EmojiIcons.raiseHand
                objectName: "HeaderResponsivePanelSidebarCurrentRoom hands"
                onPanel: roomTabItem.checked
                style: 2 // NotificationChip.Style.Warning
                visible: !!app.helpers && app.helpers.localUserIsAllowedToDisplayRaisedHands() && count > 0
            }
        }

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms);
        }
    }
    TabBarTabsItem {
        id: waitingRoomTabItem

        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.WaitingRoomControl
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: Icons.iconWaitingRoom
        objectName: "HeaderResponsivePanelSidebarCurrentRoom waiting room"
        text: I18n.dTr("control", "tr_participants_in_waiting_room")

        trailing: Component {
            NotificationChip {
                count: !!app.waitingNonAdminProxyModel ? app.waitingNonAdminProxyModel.size : 0
                iconSource: Icons.iconWaitingRoom
                objectName: "HeaderResponsivePanelSidebarCurrentRoom waiting"
                onPanel: waitingRoomTabItem.checked
                style: 3 // NotificationChip.Style.Danger
                visible: count > 0
            }
        }

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        }
    }
}
