import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The menu of actions on one breakout group of the joined room: joining it
// (on mobile devices), a short message to it or to all groups, and, from the
// lobby, the room's management entries and its details. It stays open while
// app.helpers.canShowSubroomContextDialog(subroom) holds.
SingleInstanceContextDialogLoader {
    id: root

    readonly property var subroom: holder.subroom

    function openAtItem(subroom, targetItem, category = "default") {
        if (!targetItem)
            return false;
        holder.subroom = subroom;
        // (A subject that may not be acted on gets no menu.)
        if (!allowedToStayOpen)
            return false;
        return baseOpenAtItem(targetItem, category);
    }

    function openAtPoint(subroom, targetItem, point = null, category = "default", useLeftPlacement = false, dialogMargins = null) {
        if (!targetItem)
            return false;
        holder.subroom = subroom;
        // (A subject that may not be acted on gets no menu.)
        if (!allowedToStayOpen)
            return false;
        return baseOpenInstanceAtPoint(targetItem, point, category, useLeftPlacement, dialogMargins);
    }

    allowedToStayOpen: !!app.helpers && app.helpers.canShowSubroomContextDialog(holder.subroom)

    QtObject {
        id: holder

        property var subroom: null
    }

    sourceComponent: SelectMenuSingleInstanceContextDialog {
        id: menu

        readonly property bool isCurrent: !!subject && !!App.clientService && App.clientService.subroomId === subject.id
        readonly property bool isLobby: !!subject && subject.isLobby
        readonly property bool mayMessage: !!app.selfUser && app.selfUser.chatAllowed && app.selfUser.canPromote
        readonly property var subject: root.subroom

        component ActionRow: ListItemSelectMenuSingleLine {
            id: actionRow

            property string iconName: ""

            width: parent ? parent.width : 0

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: actionRow.iconName
            }
        }

        title: I18n.dTr("dialog", "tr_title_context_menu_subroom").arg(subject ? Zentra.Utils.shownName(subject.name) : "")

        StackView {
            id: stack

            objectName: "DialogSubroomContext stack"
            rootView: rows
            width: parent ? parent.width : 0

            Behavior on height {
                enabled: menu.isOpen

                NumberAnimation {
                    duration: DesignTokens.timeDurationXFast
                }
            }

            Column {
                id: rows

                readonly property bool showDetails: menu.isLobby && !!app.currentPlatformRoom
                readonly property bool showJoin: Zentra.Platform.deviceMobile && !!menu.subject && !menu.isCurrent
                readonly property bool showMessages: menu.mayMessage && !!menu.subject

                objectName: "DialogSubroomContext rows"
                width: parent.width

                ActionRow {
                    iconName: Icons.iconArrowRightCircle
                    objectName: "DialogSubroomContext join"
                    text: I18n.dTr("dialog", "tr_join_this_group")
                    visible: rows.showJoin

                    onClicked: {
                        const id = menu.subject.id;
                        root.close();
                        App.clientService.subroomId = id;
                    }
                }
                ActionRow {
                    iconName: Icons.iconSendGroupVariant
                    objectName: "DialogSubroomContext message group"
                    text: I18n.dTr("directmessage", "tr_short_message_to_this_group")
                    visible: rows.showMessages

                    onClicked: {
                        compose.messageType = DirectMessageContentLayout.SendMsgToSubroom;
                        stack.push(composePage);
                    }
                }
                ActionRow {
                    iconName: Icons.iconSendRoomVariant
                    objectName: "DialogSubroomContext message all groups"
                    primaryText.textFormat: Text.StyledText
                    text: I18n.dTr("directmessage", "tr_short_message_to_all_groups")
                    visible: rows.showMessages && menu.isLobby

                    onClicked: {
                        compose.messageType = DirectMessageContentLayout.SendMsgToCurrentRoom;
                        stack.push(composePage);
                    }
                }
                ListDivider {
                    objectName: "DialogSubroomContext management divider"
                    visible: (rows.showJoin || rows.showMessages) && manageRows.visible
                    width: parent.width
                }
                ListItemsManageRoom {
                    id: manageRows

                    objectName: "DialogSubroomContext management"
                    show: menu.isLobby
                    subroom: menu.subject
                    width: parent.width

                    onSelected: root.close()
                }
                ListDivider {
                    visible: (rows.showJoin || rows.showMessages || manageRows.visible) && rows.showDetails
                    width: parent.width
                }
                ActionRow {
                    iconName: Icons.iconInfoOutline
                    objectName: "DialogSubroomContext details"
                    text: I18n.dTr("dialog", "tr_show_room_details")
                    visible: rows.showDetails

                    onClicked: {
                        const room = app.currentPlatformRoom;
                        root.close();
                        app.openRoomDetailsDialog(room, ContentRoomDetail.Subrooms);
                    }
                }
            }
            Item {
                id: composePage

                // The stack focuses the page's content when it shows: the
                // message field, not the back button.
                readonly property bool autoFocusAllowed: true

                function focusFirstInContent() {
                    compose.focusFirstInContent();
                }

                height: compose.height + DesignTokens.sizeSpacingSmall
                objectName: "DialogSubroomContext compose page"
                visible: false
                width: parent.width

                DirectMessageComposeView {
                    id: compose

                    subroom: menu.subject
                    visible: composePage.visible

                    backButton.onClicked: stack.pop()
                    onMessageSent: stack.push(statusPage)
                }
            }
            Item {
                id: statusPage

                // Nothing in the confirmation takes the focus: the page itself
                // does, for the Enter that closes the menu, and not the back
                // button.
                readonly property bool autoFocusAllowed: true

                function focusFirstInContent() {
                    status.forceActiveFocus(Zentra.FocusTool.lastFocusReason);
                }

                height: status.height + DesignTokens.sizeSpacingSmall
                objectName: "DialogSubroomContext status page"
                visible: false
                width: parent.width

                DirectMessageSendStatusView {
                    id: status

                    messageType: compose.messageType
                    visible: statusPage.visible

                    backButton.onClicked: stack.pop(rows)
                    footerButton.onClicked: root.close()
                }
            }
        }
    }
}
