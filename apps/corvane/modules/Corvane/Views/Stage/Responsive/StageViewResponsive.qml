import QtQuick
import Zentra as Zentra
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Shortcuts
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views.Stage
import ruzazu

// Stand-in: replaced by the real type later.
// The in-room interface, for now the room's name, the microphone switch, a way
// out and below them the stage layout the main window picks.
Rectangle {
    id: root

    readonly property var room: App.clientService.roomModel ? App.clientService.roomModel.currentRoom : null

    // The window's colour, which the tiles' rounded corners are drawn in.
    color: DesignTokens.colorBackgroundBase

    Column {
        id: header

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingSmall
        spacing: DesignTokens.sizeSpacingSmall

        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            // A long name ends in an ellipsis inside the window.
            elide: Text.ElideRight
            objectName: "StageViewResponsive room name"
            text: root.room ? Zentra.Utils.shownName(root.room.name) : ""
            width: Math.min(implicitWidth, root.width - 2 * DesignTokens.sizeSpacingSmall)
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
    ShortcutsStage {}
    Item {
        id: content

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.top: header.bottom

        StageLayoutWaitingView {
            active: app.activeStageLayout === StageLayout.WaitingRoom
            anchors.fill: parent
            objectName: "StageViewResponsive waiting view"
        }
        StageLayoutSpeakerView {
            active: app.activeStageLayout === StageLayout.SpeakerView
            anchors.fill: parent
            objectName: "StageViewResponsive speaker view"
        }
        StageLayoutGalleryView {
            active: app.activeStageLayout === StageLayout.GalleryView
            anchors.fill: parent
            objectName: "StageViewResponsive gallery view"
            toolMenuSize: Qt.size(0, 0)
        }
    }
    // The stage's message cards over its bottom edge.
    SnackbarMessages {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingSmall
        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        objectName: "StageViewResponsive snackbars"
        z: 1
    }
}
