import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The menu of actions on one participant: the interpreter to listen to, a
// short message, the raised hand, the moderator's permissions, local
// muting and popping out, removal, and the developer entries. It stays open
// while app.helpers.canShowUserContextDialog(user) holds; each row shows only
// while its own condition does.
SingleInstanceContextDialogLoader {
    id: root

    readonly property var user: holder.user

    function openAtItem(user, targetItem, category = "default") {
        if (!user || !targetItem)
            return false;
        holder.user = user;
        // (A subject that may not be acted on gets no menu.)
        if (!allowedToStayOpen)
            return false;
        return baseOpenAtItem(targetItem, category);
    }

    function openAtPoint(user, targetItem, point = null, category = "default", useLeftPlacement = false, dialogMargins = null) {
        if (!user || !targetItem)
            return false;
        holder.user = user;
        // (A subject that may not be acted on gets no menu.)
        if (!allowedToStayOpen)
            return false;
        return baseOpenInstanceAtPoint(targetItem, point, category, useLeftPlacement, dialogMargins);
    }

    allowedToStayOpen: !!app.helpers && app.helpers.canShowUserContextDialog(holder.user)

    QtObject {
        id: holder

        property var user: null
    }

    sourceComponent: SelectMenuSingleInstanceContextDialog {
        id: menu

        readonly property bool developerEntries: App.devMode && !!app.settingsDev && app.settingsDev.developerMenuOptions.value
        readonly property var self: app.selfUser
        readonly property bool selfIsModerator: !!self && self.canPromote
        readonly property bool selfMayChat: !!self && self.chatAllowed
        readonly property var subject: root.user
        readonly property var capabilities: subject ? subject.capabilities : null
        readonly property bool isSelf: !!subject && subject.self
        readonly property bool sameGroup: !!subject && subject.inSameSubroom
        readonly property bool canPopOut: !!app.helpers && app.helpers.userCanBePoppedOut(subject)

        component ActionRow: ListItemSelectMenuSingleLine {
            id: actionRow

            property string iconName: ""

            width: parent ? parent.width : 0

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: actionRow.iconName
            }
        }
        component FlagRow: ListItemSelectMenuCheckBox {
            property string flag: ""

            checked: !!menu.subject && menu.subject[flag] === true
            objectName: "DialogUserContext " + flag
            visible: menu.selfIsModerator
            width: parent ? parent.width : 0

            onClicked: menu.subject[flag] = !menu.subject[flag]
        }
        component GroupDivider: ListDivider {
            width: parent ? parent.width : 0
        }

        title: I18n.dTr("dialog", "tr_title_context_menu_user").arg(menu.subject ? Zentra.Utils.shownName(menu.subject.name) : "")

        StackView {
            id: stack

            objectName: "DialogUserContext stack"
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

                readonly property bool showInterpreter: !!menu.subject && menu.subject.interpreter && !menu.isSelf && menu.sameGroup
                readonly property bool showMessage: menu.selfMayChat && (!menu.isSelf || App.devMode) && !!menu.capabilities
                                                    && menu.capabilities.canReceiveTextMessages
                readonly property bool showHand: !!app.helpers && app.helpers.localUserCanLowerRaisedHandOfUser(menu.subject, true)
                readonly property bool showMuteForMe: !!menu.subject && !menu.isSelf
                readonly property bool showLocalGroup: menu.sameGroup && (showMuteForMe || menu.canPopOut)
                readonly property bool showRemove: menu.selfIsModerator && !!menu.subject && !menu.isSelf
                readonly property bool firstGroups: showInterpreter || showMessage || showHand

                objectName: "DialogUserContext rows"
                width: parent.width

                ListItemSelectMenuCheckBox {
                    checked: !!menu.subject && App.interpreterManager.activeInterpreter === menu.subject.id
                    objectName: "DialogUserContext interpreter"
                    text: I18n.dTr("dialog", "tr_set_as_active_interpreter")
                    visible: rows.showInterpreter
                    width: parent.width

                    onClicked: {
                        const manager = App.interpreterManager;
                        manager.activeInterpreter = manager.activeInterpreter === menu.subject.id ? "" : menu.subject.id;
                    }
                }
                ActionRow {
                    iconName: Icons.iconSend
                    objectName: "DialogUserContext message"
                    text: I18n.dTr("directmessage", "tr_send_message_to_user")
                    visible: rows.showMessage

                    onClicked: stack.push(composePage)
                }
                ActionRow {
                    iconName: Icons.iconHandFrontRight
                    objectName: "DialogUserContext lower hand"
                    text: I18n.dTr("control", "tr_lower_hand")
                    visible: rows.showHand

                    onClicked: app.helpers.toggleUserHandState(menu.subject)
                }
                GroupDivider {
                    visible: rows.firstGroups && menu.selfIsModerator
                }
                FlagRow {
                    flag: "audioAllowed"
                    text: I18n.dTr("dialog", "tr_allow_microphone")
                }
                FlagRow {
                    flag: "videoAllowed"
                    text: I18n.dTr("dialog", "tr_allow_camera")
                    visible: menu.selfIsModerator && !!menu.capabilities && menu.capabilities.canSendVideo
                }
                FlagRow {
                    flag: "canScreenshare"
                    text: I18n.dTr("dialog", "tr_allow_screensharing")
                    visible: menu.selfIsModerator && !!menu.capabilities && menu.capabilities.canSendVideo
                }
                FlagRow {
                    flag: "chatAllowed"
                    text: I18n.dTr("dialog", "tr_allow_chat")
                    visible: menu.selfIsModerator && !!menu.capabilities && menu.capabilities.canReceiveTextMessages
                }
                FlagRow {
                    flag: "fileUploadAllowed"
                    text: I18n.dTr("dialog", "tr_allow_file_upload")
                    visible: menu.selfIsModerator && !!menu.capabilities && menu.capabilities.canUploadFiles
                             && !!App.fileShareManager && App.fileShareManager.enabled
                }
                FlagRow {
                    flag: "vip"
                    text: I18n.dTr("dialog", "tr_mark_as_vip")
                }
                GroupDivider {
                    visible: rows.showLocalGroup && (rows.firstGroups || menu.selfIsModerator)
                }
                ListItemSelectMenuCheckBox {
                    checked: enabled && !!menu.subject && menu.subject.locallyMuted
                    enabled: !!menu.subject && !menu.subject.interpreter
                    objectName: "DialogUserContext mute for me"
                    text: I18n.dTr("dialog", "tr_locally_mute")
                    visible: rows.showLocalGroup && rows.showMuteForMe
                    width: parent.width

                    onClicked: menu.subject.locallyMuted = !menu.subject.locallyMuted
                }
                ActionRow {
                    iconName: Icons.iconPopOutUserVideo
                    objectName: "DialogUserContext pop out"
                    text: !!menu.subject && menu.subject.faceVideoPoppedOut ? I18n.dTr("dialog", "tr_pop_in") : I18n.dTr("dialog", "tr_pop_out")
                    visible: rows.showLocalGroup && menu.canPopOut

                    onClicked: menu.subject.faceVideoPoppedOut = !menu.subject.faceVideoPoppedOut
                }
                GroupDivider {
                    visible: rows.showRemove && (rows.firstGroups || menu.selfIsModerator || rows.showLocalGroup)
                }
                ActionRow {
                    iconName: Icons.iconPersonOff
                    objectName: "DialogUserContext remove"
                    text: I18n.dTr("dialog", "tr_remove_from_room")
                    visible: rows.showRemove

                    // (After the click's release, so that it is no click outside the new dialog.)
                    onClicked: removeTimer.start()
                }
                GroupDivider {
                    visible: menu.developerEntries
                }
                ActionRow {
                    iconName: Icons.iconFileCopyVariant
                    objectName: "DialogUserContext copy debug info"
                    text: "Copy debug info"
                    visible: menu.developerEntries

                    onClicked: {
                        const subject = menu.subject;
                        Zentra.ZentraUtils.copyToClipboard(DebugHelpers.formatVideoDebugText(app, subject) + "\n"
                                                           + DebugHelpers.formatAudioDebugText(subject, false));
                        App.notificationManager.notify(app.notificationContext, NotificationType.Info, NotificationInfo.Priority_High,
                                                       "Copy debug info",
                                                       "Debug info for user '" + Zentra.Utils.shownName(subject.name)
                                                       + "' has been copied into your clipboard as a string");
                    }
                }
                ActionRow {
                    iconName: Icons.iconLayers
                    objectName: "DialogUserContext debug overlay"
                    text: "Toggle debug overlay"
                    visible: menu.developerEntries

                    onClicked: menu.subject.debugOverlay = !menu.subject.debugOverlay
                }
                Repeater {
                    model: [{ "title": "VideoFace Quality", "media": "videoFace" }, { "title": "VideoScreen Quality", "media": "videoScreen" }]

                    ActionRow {
                        required property var modelData
                        readonly property var media: menu.subject ? menu.subject[modelData.media] : null
                        readonly property bool hasStream: !!media && media.streamState !== StreamState.NoStream

                        enabled: hasStream
                        iconName: Icons.iconLens
                        objectName: "DialogUserContext quality " + modelData.media
                        text: modelData.title + ": " + (hasStream && media.streamQualitySelector ? media.streamQualitySelector.debugName : "No stream")
                        visible: menu.developerEntries
                        width: rows.width

                        onClicked: media.streamQualitySelector.debugNextForcedQuality()
                    }
                }
                Timer {
                    id: removeTimer

                    interval: 0

                    onTriggered: {
                        const subject = menu.subject;
                        root.close();
                        app.openRemoveUserDialog(subject);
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
                objectName: "DialogUserContext compose page"
                visible: false
                width: parent.width

                DirectMessageComposeView {
                    id: compose

                    messageType: DirectMessageContentLayout.SendMsgToUser
                    user: menu.subject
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
                objectName: "DialogUserContext status page"
                visible: false
                width: parent.width

                DirectMessageSendStatusView {
                    id: status

                    messageType: DirectMessageContentLayout.SendMsgToUser
                    visible: statusPage.visible

                    backButton.onClicked: stack.pop(rows)
                    footerButton.onClicked: root.close()
                }
            }
        }
    }
}
