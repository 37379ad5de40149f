import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The waiting-room switch under the admission list, with the options of the
// waiting room. The switch shows what the room reports: a click only asks the
// room to turn its waiting room on or off.
ListItemSingleLine {
    id: root

    readonly property alias optionsButton: optionsButtonItem
    readonly property alias optionsMenu: optionsMenuItem
    readonly property alias switchIndicator: switchIndicatorItem

    signal goToWaitingRoomCustomMessage
    signal goToWaitingUserJoin

    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.role: Accessible.CheckBox
    acceptedButtons: Qt.LeftButton
    boldLabel: checked
    checkable: true
    checked: App.clientService.waitingRoomEnabled
    // (The dense row is lower than a line of text with the usual padding.)
    contentVerticalPadding: denseLayout ? DesignTokens.sizeSpacingXxxSmall : DesignTokens.sizeSpacingXSmall
    hoverEnabled: true
    interactive: true
    objectName: "ListItemWaitingUserAdmitControls"
    preferredHeight: denseLayout ? DesignTokens.sizeHeightListItemXxxSmall : DesignTokens.sizeHeightListItemXSmall
    text: I18n.dTr("panel", "tr_waiting_room_control")
    width: parent ? parent.width : 0

    onClicked: App.clientService.waitingRoomEnabled = !App.clientService.waitingRoomEnabled

    primary.children: IconListItem {
        anchors.centerIn: parent
        color: DesignTokens.colorIconSecondary
        name: Icons.iconWaitingRoom
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall

        ButtonRound {
            id: optionsButtonItem

            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            flat: !optionsMenuItem.isOpen
            icon.name: Icons.iconMoreVert
            iconSize: root.denseLayout ? DesignTokens.sizeIconXSmall : DesignTokens.sizeIconSmall
            objectName: "ListItemWaitingUserAdmitControls options"
            size: root.denseLayout ? DesignTokens.sizeHeightButtonMedium : DesignTokens.sizeHeightButtonLarge
            text: I18n.dTr("waitingroom", "tr_waiting_room_context_dialog")

            onClicked: {
                if (optionsMenuItem.isOpen)
                    optionsMenuItem.close();
                else
                    optionsMenuItem.open();
            }

            DialogWaitingRoomContext {
                id: optionsMenuItem

                onGoToWaitingRoomCustomMessage: root.goToWaitingRoomCustomMessage()
                onGoToWaitingUserJoin: root.goToWaitingUserJoin()
            }
        }
        ControlIndicatorSwitch {
            id: switchIndicatorItem

            anchors.verticalCenter: parent.verticalCenter
            checked: root.checked
            enabled: root.enabled
            indicatorBottomMargin: 0
            indicatorHeight: DesignTokens.sizeHeightSwitchSmall
            indicatorTopMargin: 0
        }
    }
}
