import QtQuick
import Corvane
import Corvane.UIKit

// The current room in the sidebar: the participant list and, for
// moderators, the waiting-room control, one at a time under the tabs or side
// by side in a wide sidebar.
PanelSidebarResponsiveBase {
    id: root

    readonly property alias tabHeader: headerTabs
    readonly property Item participantListPanel: contentItem ? (contentItem as Item).children[0] : null
    readonly property Item waitingRoomControlPanel: contentItem ? (contentItem as Item).children[1] : null

    contentPanelManagerTypePrimaryContent: ContentPanelManager.RoomSubrooms
    contentPanelManagerTypeSecondaryContent: ContentPanelManager.WaitingRoomControl
    enableDropShadow: false
    objectName: "PanelSidebarResponsiveCurrentRoom"
    title: I18n.dTr("control", "tr_participants_in_room")

    content: Row {
        spacing: root.rowSpacing
        width: root.width

        PanelSidebarParticipantListRoom {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            fadeoutColor: root.background.color
            height: parent.height
            load: root.subviewPrimaryContentAvailable
            radius: root.radius
            show: root.showPrimaryContent
            width: root.contentWidth
        }
        PanelSidebarWaitingRoomControl {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewSecondaryContentAvailable
            radius: root.radius
            show: root.showSecondaryContent
            width: root.contentWidth
        }
    }
    header: HeaderResponsivePanelSidebarCurrentRoom {
        id: headerTabs

        contentPanelManager: root.contentPanelManager
        width: root.width
    }
}
