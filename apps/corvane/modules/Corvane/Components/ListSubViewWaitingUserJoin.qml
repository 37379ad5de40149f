import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The waiting users grouped by their subroom of the waiting room: joining a
// group takes the moderator to the person waiting there.
ListSubView {
    id: root

    readonly property bool hasGroups: !!app.waitingUserSubroomProxyModel && app.waitingUserSubroomProxyModel.size > 0

    autoSizeHeight: false
    objectName: "ListSubViewWaitingUserJoin"
    title: I18n.dTr("waitingroom", "tr_join_waiting_users")

    Zentra.BaseContentStructure {
        backgroundLayer: InfoEmptyState {
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingMedium
            anchors.verticalCenter: parent.verticalCenter
            description: App.clientService.waitingRoomEnabled
                         ? I18n.dTr("waitingroom", "tr_waiting_room_join_empty_description")
                         : I18n.dTr("waitingroom", "tr_waiting_room_empty_disabled_description")
            descriptionPreferredWidth: 270
            icon.name: App.clientService.waitingRoomEnabled ? Icons.iconAccountSupervisorCircle : Icons.iconWaitingRoom
            objectName: "ListSubViewWaitingUserJoin empty state"
            show: !root.hasGroups
            text: App.clientService.waitingRoomEnabled ? I18n.dTr("waitingroom", "tr_waiting_room_join_empty_title")
                                                       : I18n.dTr("waitingroom", "tr_waiting_room_empty_disabled_title")
        }
        contentFixed: Item {
            anchors.fill: parent

            ListItemColumnParticipantList {
                id: groups

                anchors.fill: parent
                bottomMargin: DesignTokens.sizeSpacingXSmall
                filterFlagsUserPresence: UserProxyModel.FilterFlagsUserPresenceInWaitingRoom
                includeSpectators: true
                model: app.waitingUserSubroomProxyModel
                objectName: "ListSubViewWaitingUserJoin groups"
                topMargin: DesignTokens.sizeSpacingXSmall
                visible: !!app.waitingUserSubroomModel && app.waitingUserSubroomModel.size > 0
            }
            PanelFadeout {
                anchors.top: parent.top
                objectName: "ListSubViewWaitingUserJoin top fade"
                show: groups.visible && !groups.atYBeginning
            }
            PanelFadeout {
                anchors.bottom: parent.bottom
                invert: true
                objectName: "ListSubViewWaitingUserJoin bottom fade"
                show: groups.visible && !groups.atYEnd
            }
        }
    }
}
