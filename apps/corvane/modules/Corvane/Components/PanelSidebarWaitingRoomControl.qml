import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The moderators' waiting-room control: the admission page, from which the
// join and welcome-note pages are pushed. A page left is destroyed, so coming
// back to the admission page starts with nothing selected.
PanelSidebarBase {
    id: root

    objectName: "PanelSidebarWaitingRoomControl"
    title: I18n.dTr("panel", "tr_waiting_room_control")

    content: StackView {
        id: stack

        objectName: "PanelSidebarWaitingRoomControl stack"
        rootView: admitPage

        ListSubViewWaitingUserAdmit {
            id: admitPage

            anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
            anchors.fill: parent
            anchors.topMargin: stack.atRoot ? DesignTokens.sizeSpacingXSmall : 0
            isRootView: true

            onGoBack: {
                if (app.contentPanelManager)
                    app.contentPanelManager.hideContent();
            }
            onGoToWaitingRoomCustomMessage: stack.push(customizePage)
            onGoToWaitingUserJoin: stack.push(joinPage)
        }
        ListSubViewWaitingUserJoin {
            id: joinPage

            anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
            anchors.fill: parent

            onGoBack: stack.pop(admitPage)
        }
        ListSubViewWaitingRoomCustomize {
            id: customizePage

            anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
            anchors.fill: parent

            onGoBack: stack.pop(admitPage)
        }
    }
}
