import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A participant of a subroom group: the talking dot, and while the row shows
// its controls the moderator's shortcuts (hand, microphone, camera, VIP).
// The shortcuts show the user's state as the room reports it: a click asks
// the room for the change and leaves the button as it is until then.
ListItemRoomUserBase {
    id: root

    indentation: DesignTokens.sizeSpacingMedium
    objectName: "ListItemRoomUser"
    opacity: isInSameSubroom || showMenu ? 1 : 0.7
    primarySize: DesignTokens.sizeIconSmall

    // (The interaction key arrives as a click without mouse event.)
    onClicked: mouse => {
        if (mouse)
            contextDialogHelper.openContextDialogFromMouseEvent(mouse);
        else
            root.toggleUserContextDialog();
    }

    primary.children: Item {
        anchors.fill: parent

        Rectangle {
            anchors.centerIn: parent
            border.color: root.isTalking ? DesignTokens.colorFeedbackInfoBase : DesignTokens.colorIconHint
            border.width: 1
            color: root.isTalking ? DesignTokens.colorFeedbackInfoBase : "transparent"
            height: 10
            objectName: "ListItemRoomUser talking dot"
            radius: width / 2
            width: 10

            Behavior on border.color {
                ColorAnimation {
                    duration: DesignTokens.timeDurationXFast
                }
            }
            Behavior on color {
                ColorAnimation {
                    duration: DesignTokens.timeDurationXFast
                }
            }
        }
    }
    Connections {
        function onDoubleClicked(mouse) {
            if (mouse.button === Qt.LeftButton && !!root.user && root.user.subroomId !== "")
                App.clientService.subroomId = root.user.subroomId;
        }

        target: root.mouseArea
    }

    shortcutControls.children: Loader {
        id: shortcuts

        active: root.showMenu
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined

        sourceComponent: Row {
            spacing: DesignTokens.sizeSpacingXxSmall

            ButtonUserListPermission {
                anchors.verticalCenter: parent.verticalCenter
                colorBackgroundChecked.hover: DesignTokens.colorBackgroundButtonWarningHover
                colorBackgroundChecked.pressed: DesignTokens.colorBackgroundButtonWarningPressed
                colorBackgroundChecked.up: DesignTokens.colorBackgroundButtonWarningBase
                colorContentChecked: DesignTokens.colorFontButtonWarning
                icon.name: Icons.iconHandFrontRight
                objectName: "ListItemRoomUser hand"
                remoteChecked: root.userRaisedHand
                size: root.defaultControlHeight
                text: root.userRaisedHand ? I18n.dTr("control", "tr_lower_hand") : I18n.dTr("control", "tr_raise_hand")
                visible: !!app.helpers && app.helpers.localUserCanLowerRaisedHandOfUser(root.user, true)

                onClicked: app.helpers.toggleUserHandState(root.user)
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "ListItemRoomUser moderator controls"
                spacing: DesignTokens.sizeSpacingXxSmall
                visible: root.localUserCanPromote

                ButtonUserListPermission {
                    Accessible.name: I18n.dTr("control", "tr_disallow_microphone")
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: checked ? Icons.iconMicOff : Icons.iconMic
                    objectName: "ListItemRoomUser microphone"
                    remoteChecked: !root.audioAllowed
                    size: root.defaultControlHeight
                    text: checked ? I18n.dTr("control", "tr_allow_microphone") : I18n.dTr("control", "tr_disallow_microphone")

                    onClicked: {
                        if (root.user)
                            root.user.audioAllowed = !root.user.audioAllowed;
                    }
                }
                ButtonUserListPermission {
                    Accessible.name: I18n.dTr("control", "tr_disallow_camera")
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: checked ? Icons.iconVideocamOff : Icons.iconVideocam
                    objectName: "ListItemRoomUser camera"
                    remoteChecked: !root.videoAllowed
                    size: root.defaultControlHeight
                    text: checked ? I18n.dTr("control", "tr_allow_camera") : I18n.dTr("control", "tr_disallow_camera")
                    visible: !!root.user && !!root.user.capabilities && root.user.capabilities.canSendVideo

                    onClicked: {
                        if (root.user)
                            root.user.videoAllowed = !root.user.videoAllowed;
                    }
                }
                ButtonUserListPermission {
                    Accessible.name: I18n.dTr("control", "tr_mark_as_vip")
                    accentCheckedStyle: true
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: Icons.iconGrade
                    objectName: "ListItemRoomUser vip"
                    remoteChecked: root.isVip
                    size: root.defaultControlHeight
                    text: checked ? I18n.dTr("control", "tr_remove_mark_as_vip") : I18n.dTr("control", "tr_mark_as_vip")

                    onClicked: {
                        if (root.user)
                            root.user.vip = !root.user.vip;
                    }
                }
            }
        }
    }
}
