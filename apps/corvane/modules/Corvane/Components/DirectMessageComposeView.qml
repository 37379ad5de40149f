import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The page that writes a short message to a participant, a group, all groups,
// or a reply to a received message. Enter sends; a repeated Enter within the
// send delay sends nothing more. A message the service refuses stays in the
// field with an error line.
DirectMessageContentLayout {
    id: root

    readonly property string chatText: internal.withoutBrokenSurrogates(internal.composedText)
    property var messageToReply: null
    readonly property bool sendFailed: internal.sendFailed
    readonly property bool showWarning: chatText.length > 160
    property var subroom: null
    readonly property alias textField: field
    readonly property string trimmedText: chatText.trim()
    property var user: null
    readonly property bool validText: !!App.clientService && App.clientService.canSendChat(chatText)

    signal messageSent(var message)

    function clearTextField() {
        field.input.clear();
    }

    backButton.visible: true
    footerButton.busy: sendDelay.running
    footerButton.enabled: root.trimmedText !== "" && root.validText && internal.chatAllowed
    footerButton.icon.name: Icons.iconSend
    footerButton.text: root.messageType === DirectMessageContentLayout.ReplyToUser ? I18n.dTr("directmessage", "tr_send_reply")
                                                                                   : I18n.dTr("control", "tr_send")
    title.text: {
        switch (root.messageType) {
        case DirectMessageContentLayout.ReplyToUser:
            return I18n.dTr("directmessage", "tr_reply_to").arg(root.messageToReply ? Zentra.Utils.escapeHtml(Zentra.Utils.shownName(root.messageToReply.fromDisplayName)) : "");
        case DirectMessageContentLayout.SendMsgToCurrentRoom:
            return I18n.dTr("directmessage", "tr_short_message_to_room_compose_title");
        case DirectMessageContentLayout.SendMsgToSubroom:
            return I18n.dTr("directmessage", "tr_short_message_to_group_compose_title")
                .arg(Zentra.Utils.escapeHtml(Zentra.Utils.shownName(root.subroom ? app.getSubroomName(root.subroom, app.currentRoom) : "")));
        default:
            return I18n.dTr("directmessage", "tr_short_message_to_user_compose_title").arg(root.user ? Zentra.Utils.escapeHtml(Zentra.Utils.shownName(root.user.name)) : "");
        }
    }

    footerButton.onClicked: internal.accept()
    // The page shows: the focus goes into the field.
    onVisibleChanged: {
        if (visible)
            field.input.forceActiveFocus();
    }

    QtObject {
        id: internal

        readonly property bool chatAllowed: !!app.selfUser && app.selfUser.chatAllowed === true
        // The text with the input method's uncommitted part at the cursor.
        readonly property string composedText: {
            const input = field.input;
            const text = input.text;
            if (input.preeditText === "")
                return text;
            const cursor = Math.max(0, Math.min(input.cursorPosition, text.length));
            return text.slice(0, cursor) + input.preeditText + text.slice(cursor);
        }
        property bool sendFailed: false
        property bool sent: false

        function accept() {
            if (sendDelay.running || !chatAllowed)
                return;
            if (!root.validText)
                return;
            const text = root.trimmedText;
            if (text === "") {
                root.clearTextField();
                return;
            }
            sent = send(text);
            sendFailed = false;
            sendDelay.start();
        }

        function send(text) {
            const service = App.clientService;
            const senderId = app.selfUser ? app.selfUser.id : "";
            switch (root.messageType) {
            case DirectMessageContentLayout.ReplyToUser: {
                if (!root.messageToReply)
                    return false;
                const ok = service.sendDirectMsgToUser(text, senderId, root.messageToReply.fromUserId);
                if (ok)
                    root.messageToReply.replied = true;
                return ok;
            }
            case DirectMessageContentLayout.SendMsgToCurrentRoom:
                return service.sendDirectMsgToCurrentRoom(text, senderId);
            case DirectMessageContentLayout.SendMsgToSubroom:
                return !!root.subroom && service.sendDirectMsgToSubroom(text, senderId, root.subroom.id);
            default:
                return !!root.user && service.sendDirectMsgToUser(text, senderId, root.user.id);
            }
        }

        // Half a surrogate pair (a broken paste) becomes the replacement
        // character, as counted and as sent.
        function withoutBrokenSurrogates(text) {
            if (!/[\uD800-\uDFFF]/.test(text))
                return text;
            return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
                                (match, before) => (before !== undefined ? before : "") + "\uFFFD");
        }
    }

    Timer {
        id: sendDelay

        interval: 100

        onTriggered: {
            if (!internal.sent) {
                internal.sendFailed = true;
                return;
            }
            root.clearTextField();
            root.messageSent(null);
        }
    }

    SpacingSmall {}
    TextFieldMultiline {
        id: field

        accessiblePlaceholder: {
            const name = root.user ? root.user.name : root.subroom ? root.subroom.name : "";
            return Zentra.Utils.shownName(I18n.dTr("directmessage", "tr_type_message_to").arg(Zentra.Utils.shownName(name)));
        }
        anchors.left: parent.left
        anchors.right: parent.right
        colorError: !root.validText || internal.sendFailed ? DesignTokens.colorFeedbackDangerBase : DesignTokens.colorFeedbackWarningBase
        displayError: !root.validText || root.showWarning || internal.sendFailed
        enabled: visible && internal.chatAllowed
        error.text: !root.validText ? I18n.dTr("chat", "tr_message_invalid")
                                    : internal.sendFailed ? I18n.dTr("directmessage", "tr_message_not_sent")
                                                          : root.showWarning ? I18n.dTr("chat", "tr_message_invalid") : ""
        inputAllowLineBreaks: false
        objectName: "DirectMessageComposeView field"
        placeholder.text: internal.chatAllowed ? I18n.dTr("directmessage", "tr_type_message") : I18n.dTr("chat", "tr_chat_disabled")
        removeControlCharacters: true
        targetHeight: DesignTokens.sizeHeightDirectMessageTextFieldMedium

        onAccepted: event => {
            if (event)
                event.accepted = true;
            internal.accept();
        }
        onTextChanged: internal.sendFailed = false
    }
    SpacingSmall {}

    // Without the right to chat the field is emptied and stays so.
    Connections {
        function onChatAllowedChanged() {
            if (!internal.chatAllowed)
                root.clearTextField();
        }

        target: internal
    }
}
