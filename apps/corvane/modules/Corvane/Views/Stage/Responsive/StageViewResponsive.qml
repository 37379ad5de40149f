import QtQuick
import Zentra as Zentra
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Components.StageEffects
import Corvane.Shortcuts
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views.Stage
import ruzazu

// Stand-in: replaced by the real type later.
// The in-room interface, for now the header with its menus, the room's name
// below it, the stage layout the main window picks and the status chips at
// its bottom-left corner.
Rectangle {
    id: root

    readonly property var room: App.clientService.roomModel ? App.clientService.roomModel.currentRoom : null

    // The window's colour, which the tiles' rounded corners are drawn in.
    color: DesignTokens.colorBackgroundBase

    HeaderStage {
        id: headerStage

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingSmall
        denseLayout: !!app.screenBreakpointHelper && app.screenBreakpointHelper.widthBelowSM === true && leftContentHidden
        maximumWidth: width
        objectName: "StageViewResponsive header"
        width: root.width - 2 * DesignTokens.sizeSpacingSmall
    }
    Column {
        id: header

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: headerStage.bottom
        anchors.topMargin: DesignTokens.sizeSpacingXSmall

        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            // A long name ends in an ellipsis inside the window.
            elide: Text.ElideRight
            objectName: "StageViewResponsive room name"
            text: root.room ? Zentra.Utils.shownName(root.room.name) : ""
            width: Math.min(implicitWidth, root.width - 2 * DesignTokens.sizeSpacingSmall)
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
            toolMenuSize: Qt.size(toolMenu.width, toolMenu.height)
        }
    }
    // The moderators' effects and the reactions over the tiles, under the controls.
    StageParticleEffects {
        objectName: "StageViewResponsive effects"
    }
    StageUserReactionParticles {
        objectName: "StageViewResponsive reactions"
    }
    UserJoinLeaveSound {}
    ToolMenu {
        id: toolMenu

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingSmall
        height: DesignTokens.sizeHeightChipMedium
        objectName: "StageViewResponsive tool menu"
        width: Math.min(implicitWidth, root.width - 2 * DesignTokens.sizeSpacingSmall)
        z: 1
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
