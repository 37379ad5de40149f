import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import ruzazu 1.0

// The product's main window and, beside it, a window with the in-room rows
// over the main window's shared models: the subroom groups with their
// participants' rows, and the group chat's rows below them. The rows reach
// the main window as "app", as in the client.
QtObject {
    id: root

    readonly property Main mainWindow: Main {
        id: app
    }

    readonly property Window rowsWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 900
        title: "Corvane rows"
        visible: true
        width: 440
        x: 820

        // Closing this window ends the client too.
        onClosing: close => {
            close.accepted = false;
            App.shutdown();
        }

        Column {
            anchors.fill: parent
            anchors.margins: DesignTokens.sizeSpacingSmall
            spacing: DesignTokens.sizeSpacingSmall

            UIKit.Flickable {
                contentHeight: groups.height
                contentWidth: width
                height: parent.height / 2
                width: parent.width

                ListItemColumnParticipantList {
                    id: groups

                    model: app.subroomProxyModel
                    objectName: "rows participants"
                    width: parent.width
                }
            }
            ListView {
                clip: true
                height: parent.height / 2 - parent.spacing
                model: app.groupChatMasterProxyModel
                objectName: "rows chat"
                spacing: DesignTokens.sizeSpacingXSmall
                verticalLayoutDirection: ListView.BottomToTop
                width: parent.width

                delegate: ListItemGroupChatMessage {
                    required property var chat

                    chatMsg: chat
                    width: ListView.view.width
                }
            }
        }
    }
}
