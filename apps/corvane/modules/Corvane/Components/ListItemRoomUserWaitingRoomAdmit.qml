import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// A waiting user in the admission list: checkable for a selection of several,
// with the admit button. A click or the interaction key toggles the row's
// selection (wantsToggleChecked; the host list keeps it); the right button,
// or the key on a row that is not checkable, opens the user context dialog.
// A user who is neither connected nor on a break takes no interaction.
ListItemRoomUserBase {
    id: root

    property bool userCanBeAdmitted: true

    signal wantsToggleChecked

    function handleInteraction(mouse) {
        if (userState !== UserState.Connected && userState !== UserState.OnBreak)
            return;
        const fromKeyboard = !mouse;
        if ((fromKeyboard && !checkable) || (!fromKeyboard && mouse.button === Qt.RightButton)) {
            if (fromKeyboard)
                toggleUserContextDialog();
            else
                contextDialogHelper.openContextDialogFromMouseEvent(mouse);
            return;
        }
        wantsToggleChecked();
    }

    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.ListItem
    alwaysShowSecondaryControls: Platform.primaryInputDeviceTouch
    boldNameLabel: highlight
    contentLeftMargin: checkable ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
    contextDialogCategory: "waiting_room"
    displayPrimaryPreferred: width > 376 || checkable
    highlight: isHovered || checked || localContextDialogIsOpen
    indicators.visible: true
    leftPadding: DesignTokens.sizeSpacingSmall
    objectName: "ListItemRoomUserWaitingRoomAdmit"
    preferredHeight: !!app && app.denseLayout === true ? DesignTokens.sizeHeightListItemXxSmall
                                                        : DesignTokens.sizeHeightListItemXSmall
    showPressedBackgroundColor: checkable

    onClicked: mouse => root.handleInteraction(mouse)

    primary.children: Item {
        anchors.fill: parent

        ControlIndicatorIcon {
            anchors.centerIn: parent
            checked: root.checked
            objectName: "ListItemRoomUserWaitingRoomAdmit check"
            visible: root.checkable
        }
    }
    extraIndicators.children: Icon {
        id: supportIcon

        QQC.ToolTip.text: I18n.dTr("waitingroom", "tr_this_person_is_in_support_session")
        QQC.ToolTip.visible: supportHover.hovered
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: DesignTokens.colorFeedbackInfoBase
        name: Icons.iconAccountSupervisorCircle
        objectName: "ListItemRoomUserWaitingRoomAdmit support"
        size: DesignTokens.sizeIconSmall
        visible: sameSubroom.userCount > 1

        HoverHandler {
            id: supportHover

            enabled: Platform.primaryInputDeviceMouse
        }
    }
    secondaryControls.children: ButtonAccent {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        enabled: root.userCanBeAdmitted
        implicitHeight: root.defaultControlHeight
        preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
        objectName: "ListItemRoomUserWaitingRoomAdmit admit"
        text: I18n.dTr("control", "tr_admit")
        visible: !Platform.primaryInputDeviceTouch

        onClicked: {
            if (root.userId !== "")
                App.clientService.moveUsersToLobby([root.userId]);
        }
    }

    // The people in the waiting user's own subroom (someone who supports them).
    WaitingUserSubroomUserCountHelper {
        id: sameSubroom

        subroomId: root.subroomId
    }
}
