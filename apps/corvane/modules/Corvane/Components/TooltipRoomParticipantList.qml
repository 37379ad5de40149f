import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Who is online in a platform room, in a tooltip beside the loader's parent
// (to its left, else above): one row per user with the city (or "Guest") and
// icons for a break and the waiting room, or one line instead when the room
// is locked, nobody is online or names may not be read. It takes no focus; a
// press outside or Escape closes it. A long list scrolls inside the window.
DialogLoader {
    id: root

    property var flatPlatformUserProxyModel: null
    property var room: null

    sourceComponent: ZentraControls.Dialog {
        id: dialog

        readonly property int count: root.flatPlatformUserProxyModel ? root.flatPlatformUserProxyModel.size : 0
        // The first case that holds gives the line; none lists the users.
        readonly property string message: {
            if (root.room && root.room.joinable === false)
                return I18n.dTr("app", "tr_room_is_locked");
            if (count === 0)
                return I18n.dTr("app", "tr_no_users_online");
            const permissions = App.clientService ? App.clientService.backendPermissions : null;
            if (!permissions || permissions.canReadUserNames !== true)
                return I18n.dTr("app", "tr_x_users_online", "", count);
            return "";
        }
        readonly property real rowHeight: DesignTokens.sizeFontSmall * 2 * 1.3 + 2 * DesignTokens.sizeSpacingXxSmall

        autoFocusPanelWhenOpened: false
        behavior.attached.horizontalMargin: behavior.attached.target ? behavior.attached.target.width + DesignTokens.sizeSpacingXSmall : 0
        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
        behavior.attached.horizontalStrategy: ZentraControls.DialogStyleAttached.Strict
        behavior.attached.target: root.parent
        behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.Center
        behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Push
        behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
        closeOnBackKey: true
        colorOverlay: "transparent"
        maximumWidth: 0.6 * overlayWidth
        panel.background.color: DesignTokens.colorBackgroundTooltipBase
        panel.borderColor: DesignTokens.colorBorderTooltipBase
        panel.borderWidth: DesignTokens.sizeBorderTooltipBase
        panel.clip: true
        panel.dropShadowBlur: DesignTokens.sizeShadowLargeBlur
        panel.dropShadowColor: DesignTokens.colorShadowLarge
        panel.dropShadowHorizontalOffset: DesignTokens.sizeShadowLargeHOffset
        panel.dropShadowVerticalOffset: DesignTokens.sizeShadowLargeVOffset
        panel.enableDropShadow: DesignTokens.sizeShadowLargeBlur > 0
        panel.radius: DesignTokens.sizeRadiusTooltipMedium
        popup.closePolicy: QQC.Popup.CloseOnPressOutside | QQC.Popup.CloseOnEscape
        popup.modal: Platform.deviceMobile
        preferredWidth: 232
        refocusPreviousFocusItemOnClose: false

        Column {
            id: column

            bottomPadding: DesignTokens.sizeSpacingXSmall
            objectName: "TooltipRoomParticipantList content"
            topPadding: DesignTokens.sizeSpacingXSmall
            visible: dialog.isOpen
            width: parent ? parent.width : 0

            Text {
                bottomPadding: DesignTokens.sizeSpacingXxSmall
                color: DesignTokens.colorFontTooltipBase
                leftPadding: DesignTokens.sizeSpacingSmall
                objectName: "TooltipRoomParticipantList message"
                rightPadding: DesignTokens.sizeSpacingSmall
                size: DesignTokens.sizeFontSmall
                text: dialog.message
                textFormat: Text.PlainText
                topPadding: DesignTokens.sizeSpacingXxSmall
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
            ListView {
                id: users

                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // At most the window's height less the tooltip's margins and paddings.
                height: Math.min(contentHeight, Math.max(0, dialog.popupMaxHeight - column.topPadding - column.bottomPadding))
                interactive: contentHeight > height
                model: dialog.message === "" ? root.flatPlatformUserProxyModel : null
                objectName: "TooltipRoomParticipantList users"
                visible: dialog.message === ""
                width: parent.width

                QQC.ScrollBar.vertical: ScrollBarStyled {}

                delegate: Item {
                    id: row

                    readonly property var platformUser: userWithRoom ? userWithRoom.user : null
                    readonly property var platformUserRoom: userWithRoom ? userWithRoom.userRoom : null
                    required property var userWithRoom

                    Accessible.name: name.text
                    Accessible.role: Accessible.ListItem
                    height: texts.implicitHeight + 2 * DesignTokens.sizeSpacingXxSmall
                    width: users.width

                    Column {
                        id: texts

                        anchors.left: parent.left
                        anchors.leftMargin: DesignTokens.sizeSpacingSmall
                        anchors.right: icons.left
                        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            id: name

                            color: DesignTokens.colorFontTooltipBase
                            elide: Text.ElideRight
                            size: DesignTokens.sizeFontSmall
                            text: row.platformUser ? Utils.shownName(row.platformUser.name) : ""
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                        Text {
                            color: DesignTokens.colorFontTooltipBase
                            elide: Text.ElideRight
                            objectName: "TooltipRoomParticipantList description"
                            opacity: 0.7
                            size: DesignTokens.sizeFontSmall
                            text: !row.platformUser ? "" : row.platformUser.isGuest ? I18n.dTr("user", "tr_guest")
                                                                                     : Utils.shownName(row.platformUser.city)
                            textFormat: Text.PlainText
                            visible: text !== ""
                            width: parent.width
                        }
                    }
                    Row {
                        id: icons

                        anchors.right: parent.right
                        anchors.rightMargin: DesignTokens.sizeSpacingSmall
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: DesignTokens.sizeSpacingXSmall

                        Icon {
                            color: DesignTokens.colorFontTooltipBase
                            objectName: "TooltipRoomParticipantList break icon"
                            size: DesignTokens.sizeIconXSmall
                            source: Icons.iconFreeBreakfast
                            visible: !!row.platformUserRoom && row.platformUserRoom.isOnBreak === true
                        }
                        Icon {
                            color: DesignTokens.colorFontTooltipBase
                            objectName: "TooltipRoomParticipantList waiting room icon"
                            size: DesignTokens.sizeIconXSmall
                            source: Icons.iconWaitingRoom
                            visible: !!row.platformUser && row.platformUser.inWaitingRoom === true
                        }
                    }
                }
            }
        }
    }
}
