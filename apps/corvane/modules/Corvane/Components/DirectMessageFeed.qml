import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The received direct messages that are still unread, stacked from the
// bottom up, with an inline reply. A click selects a message (its card then
// offers "Reply"), a second click deselects it; the close button or Delete
// slides the card away and removes the message. The reply draft is kept
// while the reply panel is closed and opened again for the same message, and
// dropped whenever the selection changes.
Item {
    id: root

    readonly property alias listView: list
    readonly property alias replyLoader: replyLoaderItem

    implicitHeight: list.contentHeight + 2 * DesignTokens.sizeSpacingSmall
    implicitWidth: DesignTokens.sizeWidthMessageCardBase
    objectName: "DirectMessageFeed"
    readonly property bool hasMessages: !!app.directMessageProxyModel && app.directMessageProxyModel.size > 0
    // The reply panel while replying, else the list; nothing without messages.
    readonly property string viewState: !hasMessages ? "" : (internal.showReplyView ? "show_reply" : "show_message_list")

    onHasMessagesChanged: {
        if (hasMessages)
            return;
        internal.showReplyView = false;
        internal.messageSelected = null;
        internal.stickToStart = true;
    }

    QtObject {
        id: internal

        property string lastComposedMessage: ""
        property var messageSelected: null
        property bool showReplyView: false
        // The user left the list at its start (its bottom, since it grows
        // upwards).
        property bool stickToStart: true

        function closeReplyView() {
            showReplyView = false;
        }
        function openReplyView() {
            if (messageSelected)
                showReplyView = true;
        }
        function select(message) {
            messageSelected = messageSelected === message ? null : message;
        }
        // Brings the whole of |item| into view: its top when it lies above
        // the viewport and fits, else its bottom.
        function showItem(item) {
            if (!item)
                return;
            const top = Math.floor(item.y);
            const bottom = Math.floor(item.y + item.height);
            const viewTop = Math.floor(list.contentY);
            const viewBottom = Math.floor(list.contentY + list.height);
            let target = list.contentY;
            if (top < viewTop && item.height <= list.height)
                target = top;
            else if (bottom > viewBottom)
                target = bottom - list.height;
            else if (top < viewTop)
                target = bottom - list.height;
            else
                return;
            scrollAnimation.to = target;
            scrollAnimation.restart();
        }

        onMessageSelectedChanged: lastComposedMessage = ""
    }

    ListView {
        id: list

        anchors.fill: parent
        bottomMargin: DesignTokens.sizeSpacingSmall
        clip: false
        displayMarginBeginning: DesignTokens.sizeSpacingSmall
        displayMarginEnd: DesignTokens.sizeSpacingSmall
        interactive: contentHeight > height
        model: app.directMessageProxyModel
        objectName: "DirectMessageFeed list"
        opacity: root.viewState === "show_message_list" ? 1 : 0
        reuseItems: true
        spacing: DesignTokens.sizeSpacingXSmall
        topMargin: DesignTokens.sizeSpacingSmall
        verticalLayoutDirection: ListView.BottomToTop
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }

        delegate: PanelDirectMessagePreview {
            id: card

            required property var model
            // The message whose removal runs: a card reused meanwhile for
            // another row must still remove this one, and never its new one.
            property var removing: null

            function remove() {
                if (removeAnimation.running || !card.message)
                    return;
                card.removing = card.message;
                removeAnimation.start();
            }

            expanded: !!message && internal.messageSelected === message
            message: model.chat
            width: ListView.view.width

            Keys.onDeletePressed: event => {
                event.accepted = true;
                card.remove();
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    internal.showItem(card);
            }
            onClicked: mouse => {
                if (!mouse) {
                    // (The interaction key selects and opens the reply.)
                    internal.messageSelected = card.message;
                    return;
                }
                if (mouse.button === Qt.LeftButton)
                    internal.select(card.message);
            }
            onHeightAnimationFinished: {
                if (card.expanded)
                    internal.showItem(card);
            }
            onKeyInteractPressed: {
                internal.messageSelected = card.message;
                internal.openReplyView();
            }

            actionButton.onClicked: internal.openReplyView()
            closeButton.onClicked: card.remove()

            ListView.onReused: {
                removeAnimation.stop();
                card.opacity = 1;
                slide.y = 0;
            }

            transform: Translate {
                id: slide
            }

            ParallelAnimation {
                id: removeAnimation

                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                    property: "y"
                    target: slide
                    to: card.height
                }
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                    property: "opacity"
                    target: card
                    to: 0
                }

                onStopped: {
                    const message = card.removing;
                    card.removing = null;
                    if (!message)
                        return;
                    if (internal.messageSelected === message)
                        internal.messageSelected = null;
                    const id = message.id;
                    // (Stopped by a reuse, the list is laying out its rows:
                    // the row goes once it has done so.)
                    Qt.callLater(() => App.directMessageModel.deleteMsg(id));
                }
            }
        }

        // (Positioned after the change: the list may still be laying out the
        // row that came or went.) Only the user's own drag or flick decides
        // whether the list keeps to its start: the list's return into its
        // bounds after rows went away is a movement too, which must neither
        // hold the positioning back nor end it.
        onContentHeightChanged: {
            if (!dragging && !flicking && internal.stickToStart)
                positionTimer.restart();
        }
        onDragEnded: {
            if (!flicking)
                internal.stickToStart = atYEnd;
        }
        onFlickEnded: internal.stickToStart = atYEnd
        onMovementEnded: {
            if (internal.stickToStart)
                positionTimer.restart();
        }

        Timer {
            id: positionTimer

            interval: 0

            onTriggered: {
                // (The removal of a row may not be laid out yet.)
                list.forceLayout();
                list.positionViewAtBeginning();
            }
        }

        NumberAnimation {
            id: scrollAnimation

            duration: DesignTokens.timeDurationSlow
            property: "contentY"
            target: list
        }
    }

    Loader {
        id: replyLoaderItem

        active: opacity > 0
        anchors.bottom: parent.bottom
        // (Shown, the panel slides up from below the feed.)
        anchors.bottomMargin: opacity > 0 ? 0 : -height
        anchors.left: parent.left
        anchors.right: parent.right
        objectName: "DirectMessageFeed reply"
        opacity: root.viewState === "show_reply" ? 1 : 0
        scale: opacity > 0 ? 1 : DesignTokens.scaleAnimationMessageCardStart
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }
        Behavior on anchors.bottomMargin {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }

        sourceComponent: Panel {
            id: replyPanel

            allowTabShielding: true
            autoSizeHeight: true
            background.color: DesignTokens.colorBackgroundPanelSelectMenu
            borderColor: DesignTokens.colorBorderPanelPopup
            borderWidth: DesignTokens.sizeBorderPanelPopup
            elevation: 3
            width: parent ? parent.width : 0

            onVisibleChanged: stack.popToRoot(false)

            StackView {
                id: stack

                objectName: "DirectMessageFeed reply stack"
                rootView: composePage
                width: parent ? parent.width : 0

                Item {
                    id: composePage

                    height: compose.height + DesignTokens.sizeSpacingSmall
                    visible: false
                    width: parent ? parent.width : 0

                    DirectMessageComposeView {
                        id: compose

                        messageToReply: internal.messageSelected
                        messageType: DirectMessageContentLayout.ReplyToUser
                        objectName: "DirectMessageFeed compose"
                        visible: composePage.visible

                        Component.onCompleted: {
                            textField.text = internal.lastComposedMessage;
                            Zentra.Utils.forceActiveFocusWithLastReason(textField.input);
                        }
                        backButton.onClicked: internal.closeReplyView()
                        onMessageSent: stack.push(statusPage)
                        onVisibleChanged: {
                            if (visible)
                                Zentra.Utils.forceActiveFocusWithLastReason(textField.input);
                        }

                        Connections {
                            function onTextChanged() {
                                internal.lastComposedMessage = compose.textField.text;
                            }

                            target: compose.textField
                        }
                        // (A panel still fading out is shown again as it is:
                        // another message's reply starts empty.)
                        Connections {
                            function onMessageSelectedChanged() {
                                compose.textField.text = internal.lastComposedMessage;
                            }

                            target: internal
                        }
                    }
                }
                Item {
                    id: statusPage

                    height: status.height + DesignTokens.sizeSpacingSmall
                    visible: false
                    width: parent ? parent.width : 0

                    DirectMessageSendStatusView {
                        id: status

                        messageType: DirectMessageContentLayout.ReplyToUser
                        objectName: "DirectMessageFeed status"
                        visible: statusPage.visible

                        backButton.onClicked: stack.pop(composePage)
                        onVisibleChanged: {
                            // (The timer may be gone first while the panel is destroyed.)
                            if (!confirmationTimer)
                                return;
                            if (visible)
                                confirmationTimer.restart();
                            else
                                confirmationTimer.stop();
                        }
                    }
                    Timer {
                        id: confirmationTimer

                        interval: 1300

                        onTriggered: {
                            internal.messageSelected = null;
                            internal.closeReplyView();
                        }
                    }
                }
            }
        }
    }
}
