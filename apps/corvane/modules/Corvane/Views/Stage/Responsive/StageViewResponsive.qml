import QtQuick
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The in-room interface, for now the room's name, the microphone switch and a
// way out.
Rectangle {
    id: root

    readonly property var room: App.clientService.roomModel ? App.clientService.roomModel.currentRoom : null

    color: DesignTokens.colorBackgroundPanelBase

    Column {
        anchors.centerIn: parent
        spacing: DesignTokens.sizeSpacingMedium

        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "StageViewResponsive room name"
            text: root.room ? root.room.name : ""
        }
        ButtonMenuMicrophone {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "StageViewResponsive microphone"
            showMenu: false
        }
        ButtonDanger {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "StageViewResponsive leave button"
            text: I18n.dTr("control", "tr_leave_room")

            onClicked: App.clientService.leaveRoom()
        }
    }
}
