import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The chat of the self user's subroom: its messages, newest at the bottom,
// and a field that sends a message to everybody in the subroom. A message is
// sent once (Enter again does nothing until its status arrives); what is sent
// is the trimmed text with whatever an input method is still composing, at
// most 5000 bytes of UTF-8. Only the panel that sent takes the status or a
// reconnection as its own, so the sidebar's chat and the pop-out's never
// clear each other's draft.
PanelSidebarBase {
    id: root

    title: I18n.dTr("panel", "tr_group_chat")

    // Whatever follows the panel's visibility sees it go first.
    Component.onDestruction: visible = false

    content: Item {
        id: chat

        readonly property bool chatAllowed: !!app.selfUser && app.selfUser.chatAllowed === true
        // The input's text with the input method's uncommitted text at the
        // cursor; half a surrogate pair (a broken paste) is the replacement
        // character, as counted and as sent.
        readonly property string chatText: {
            const input = field.input;
            let text = input.text;
            if (input.preeditText !== "") {
                const cursor = Math.max(0, Math.min(input.cursorPosition, text.length));
                text = text.slice(0, cursor) + input.preeditText + text.slice(cursor);
            }
            return withoutBrokenSurrogates(text);
        }
        readonly property string currentRoomName: app.currentRoom ? app.currentRoom.name : ""
        readonly property string currentSubroomId: app.selfUser ? app.selfUser.subroomId : ""
        readonly property string currentSubroomName: App.subroomModel
                                                     ? app.getSubroomName(App.subroomModel.currentSubroom, app.currentRoom) : ""
        property bool isSending: false
        readonly property bool multiLine: field.input.lineCount > 1
        // The text of a field disabled while chat is not allowed, shown again later.
        property string savedText: ""
        readonly property bool validText: App.clientService.canSendChat(chatText)

        function withoutBrokenSurrogates(text) {
            if (!/[\uD800-\uDFFF]/.test(text))
                return text;
            const parts = [];
            let start = 0;
            for (let i = 0; i < text.length; ++i) {
                const code = text.charCodeAt(i);
                if (code < 0xD800 || code > 0xDFFF)
                    continue;
                const next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
                if (code <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                    ++i;
                    continue;
                }
                parts.push(text.slice(start, i), "\uFFFD");
                start = i + 1;
            }
            parts.push(text.slice(start));
            return parts.join("");
        }

        function clearInput() {
            field.input.clear();
        }

        function send() {
            if (isSending)
                return;
            const trimmed = chatText.trim();
            if (trimmed === "") {
                clearInput();
                return;
            }
            if (!validText) {
                console.warn("the text is too long and cannot be sent");
                return;
            }
            if (!app.selfUser) {
                console.warn("cannot send message yet because we have no selfUser");
                return;
            }
            if (currentSubroomId === "") {
                console.warn("cannot send message yet because we have no subroomId");
                return;
            }
            if (App.clientService.sendChat(trimmed, app.selfUser.id, currentSubroomId)) {
                isSending = true;
                messageList.positionViewAtBeginning();
            } else {
                console.error("failed to sendChat message");
            }
        }

        anchors.fill: parent

        onChatAllowedChanged: {
            if (!chatAllowed) {
                savedText = field.input.text;
                field.input.clear();
            } else {
                field.input.text = savedText;
                savedText = "";
            }
        }
        onVisibleChanged: {
            if (visible)
                messageList.positionViewAtBeginning();
        }

        // A request cut off by a lost connection never reports a status: the
        // reconnection ends it. A panel that did not send ignores both.
        Connections {
            function onConnectedChanged(connected) {
                if (!connected || !chat.isSending)
                    return;
                chat.isSending = false;
                chat.clearInput();
            }
            function onSendChatStatus(success) {
                if (!chat.isSending)
                    return;
                chat.isSending = false;
                if (success)
                    chat.clearInput();
            }

            target: App.clientService
        }
        // The delay lets a closing menu give the focus back first.
        Timer {
            interval: 134
            running: root.visible && Platform.primaryInputDeviceMouse

            onTriggered: Utils.forceActiveFocusWithLastReason(field.input)
        }
        DialogChatContext {
            id: contextMenu

            onCopyChatHistory: {
                app.groupChatMasterProxyModel.copyChatHistoryToClipboard();
                contextMenu.close();
            }
        }

        Item {
            id: messageArea

            anchors.bottom: inputArea.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            state: !!app.groupChatMasterProxyModel && app.groupChatMasterProxyModel.size > 0 ? "non_empty" : ""

            states: State {
                name: "non_empty"

                PropertyChanges {
                    target: emptyState
                    visible: false
                }
                PropertyChanges {
                    target: messageList
                    visible: true
                }
            }

            MouseArea {
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                anchors.fill: parent

                onClicked: mouse => {
                    if (mouse.button === Qt.RightButton && Platform.primaryInputDeviceMouse)
                        contextMenu.openAtItem(messageArea, Qt.point(mouse.x, mouse.y));
                }
                onDoubleClicked: mouse => {
                    if (Platform.primaryInputDeviceTouch)
                        contextMenu.openAtItem(messageArea, Qt.point(mouse.x, mouse.y));
                }
                onPressAndHold: mouse => {
                    if (Platform.primaryInputDeviceTouch)
                        contextMenu.openAtItem(messageArea, Qt.point(mouse.x, mouse.y));
                }
                onPressed: mouse => {
                    if (Platform.primaryInputDeviceMouse)
                        field.input.forceActiveFocus(Qt.MouseFocusReason);
                }
            }
            InfoEmptyState {
                id: emptyState

                anchors.left: parent.left
                anchors.margins: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                description: Utils.shownName(chat.currentRoomName)
                             + (App.subroomModel && !App.subroomModel.isInLobby
                                ? " • " + Utils.shownName(chat.currentSubroomName) : "")
                icon.source: Icons.iconChat
                text: I18n.dTr("chat", "tr_group_chat")
            }
            ListView {
                id: messageList

                anchors.fill: parent
                anchors.topMargin: DesignTokens.sizeSpacingSmall
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: app.groupChatMasterProxyModel
                objectName: "PanelSidebarGroupChat messages"
                // A chat holds thousands of messages: only the rows in view
                // are made, and rows leaving it are reused for those coming.
                reuseItems: true
                verticalLayoutDirection: ListView.BottomToTop
                visible: false

                delegate: ListItemGroupChatMessage {
                    id: row

                    required property var chat

                    chatMsg: chat
                    width: messageList.width - 2 * DesignTokens.sizeSpacingSmall
                    x: DesignTokens.sizeSpacingSmall

                    // A selection reaching past an edge scrolls the list along.
                    onRelativeCursorRectangleYChanged: y => {
                        const inList = row.mapToItem(messageList, 0, y).y;
                        if (inList < 0)
                            messageList.contentY += inList;
                        else if (inList > messageList.height)
                            messageList.contentY += inList - messageList.height;
                    }
                }
            }
            PanelFadeout {
                anchors.bottom: parent.bottom
                animate: true
                invert: true
                show: messageList.visible && !messageList.atYEnd
            }
        }
        Item {
            id: inputArea

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: field.height + 2 * DesignTokens.sizeSpacingSmall

            TextFieldMultiline {
                id: field

                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.right: sendButton.left
                anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
                anchors.top: parent.top
                anchors.topMargin: DesignTokens.sizeSpacingSmall
                background.radius: chat.multiLine ? DesignTokens.sizeRadiusLarge : DesignTokens.sizeRadiusInputRound
                colorBorder.focused: DesignTokens.colorBorderInputHover
                displayError: !chat.validText
                enabled: chat.chatAllowed
                error.text: I18n.dTr("chat", "tr_message_invalid")
                objectName: "PanelSidebarGroupChat field"
                placeholder.text: chat.chatAllowed ? I18n.dTr("chat", "tr_type_message_to_group")
                                                   : I18n.dTr("chat", "tr_chat_disabled")
                targetHeight: Math.round(Math.min(root.height / 2,
                                                  Math.max(input.contentHeight + DesignTokens.sizeSpacingSmall,
                                                           DesignTokens.sizeHeightInputMedium)))
                widthBorderFocused: widthBorderUp

                onAccepted: chat.send()
            }
            ButtonAccent {
                id: sendButton

                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingSmall
                display: QQC.AbstractButton.IconOnly
                enabled: chat.validText && chat.chatText.trim() !== "" && chat.chatAllowed
                height: DesignTokens.sizeHeightInputMedium
                icon.name: Icons.iconSend
                // The glyph looks centred 2 pixels right of the middle.
                leftPadding: 4
                objectName: "PanelSidebarGroupChat send button"
                preferredWidth: 0
                radius: height / 2
                rightPadding: 0
                text: I18n.dTr("control", "tr_send_message")
                width: height
                y: chat.multiLine ? inputArea.height - DesignTokens.sizeSpacingSmall - height
                                  : field.y + (field.targetHeight - height) / 2

                onClicked: chat.send()
            }
        }
    }
}
