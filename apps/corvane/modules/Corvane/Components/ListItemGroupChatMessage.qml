import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "ChatHtml.js" as ChatHtml

// One group chat message: the sender's name and the time above the first
// message of a group, then the message's rich text in a bubble as wide as the
// text. The self user's own messages sit on the right, without a name. The
// rich text comes from the core, which escapes the sender's text and links
// web and mail addresses; pictures in it are never fetched (their
// alternative text stands in), its bidirectional embeddings, overrides,
// isolates and marks are dropped and its control characters other than line
// breaks and tabs drawn as blanks, the name rules for messages. A copy of the
// message keeps what was sent, without the control characters. While text is selected,
// relativeCursorRectangleYChanged reports the cursor's y within the row, so
// that the list scrolls the selection into view.
Column {
    id: root

    property var chatMsg: null
    readonly property real fontScaleFactor: {
        const settings = !!app && app.settings ? app.settings : null;
        if (!settings)
            return 1;
        const chat = Number(settings.fontScaleFactorChat.value);
        return chat > 0 ? chat : Number(settings.fontScaleFactor.value);
    }
    readonly property bool isSelfMessage: !!chatMsg && !!app.selfUser && chatMsg.fromUserId === app.selfUser.id
    readonly property date messageTime: chatMsg ? chatMsg.timestamp : new Date()
    readonly property bool showHeader: !!chatMsg && chatMsg.firstInGroup === true
    readonly property string timeText: Qt.formatTime(messageTime, Qt.locale().timeFormat(Locale.ShortFormat))

    signal relativeCursorRectangleYChanged(real relativeCursorRectangleY)

    // The message's markup without anything that would fetch a picture.
    function withoutPictures(html) {
        return ChatHtml.withoutPictures(html);
    }
    // The message's markup as it is drawn.
    function shownMarkup(html) {
        return Utils.shownMarkup(withoutPictures(html));
    }

    objectName: "ListItemGroupChatMessage"
    opacity: 0
    width: parent ? parent.width : 0

    Component.onCompleted: opacity = 1

    Behavior on opacity {
        NumberAnimation {
            duration: DesignTokens.timeDurationNormal
        }
    }

    Item {
        height: root.showHeader ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingXxSmall
        objectName: "ListItemGroupChatMessage gap"
        width: 1
    }
    Item {
        id: header

        height: DesignTokens.sizeSpacingMedium
        objectName: "ListItemGroupChatMessage header"
        visible: root.showHeader
        width: Math.min(root.width, Math.max(bubble.width, nameText.implicitWidth + timeLabel.implicitWidth
                                             + 3 * DesignTokens.sizeSpacingXSmall))
        // (A binding, not a right anchor: a reused row that turns from an
        // own message into another's must move back to the left.)
        x: root.isSelfMessage ? root.width - width : 0

        Text {
            id: nameText

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorFontSecondary
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            objectName: "ListItemGroupChatMessage name"
            size: DesignTokens.sizeFontSmall * root.fontScaleFactor
            // (One line: line breaks of a display name become blanks.)
            text: root.chatMsg && !root.isSelfMessage ? Utils.shownName(root.chatMsg.fromDisplayName).replace(/[\r\n\u2028\u2029]+/g, " ") : ""
            visible: !root.isSelfMessage
            weight: DesignTokens.weightFontMedium
            width: Math.min(implicitWidth, root.width - timeLabel.implicitWidth - timeLabel.anchors.rightMargin
                            - 2 * DesignTokens.sizeSpacingXSmall)
        }
        Text {
            id: timeLabel

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorFontHint
            objectName: "ListItemGroupChatMessage time"
            size: DesignTokens.sizeFontXSmall * root.fontScaleFactor
            text: root.timeText
        }
    }
    Rectangle {
        id: bubble

        readonly property real maximumWidth: root.width < 320 ? root.width : root.width - DesignTokens.sizeSpacingMedium

        Accessible.focusable: true
        Accessible.name: I18n.dTr("accessible", "tr_chat_message_from").arg(root.chatMsg ? Utils.shownName(root.chatMsg.fromDisplayName) : "")
                                                                       .arg(root.timeText)
                         + ", " + (root.chatMsg ? Utils.shownText(root.chatMsg.text) : "")
        Accessible.role: Accessible.StaticText
        activeFocusOnTab: true
        color: root.isSelfMessage ? DesignTokens.colorBackgroundPanelChatBubbleSelfBase
                                  : DesignTokens.colorBackgroundPanelChatBubbleOtherBase
        height: message.implicitHeight
        objectName: "ListItemGroupChatMessage bubble"
        radius: DesignTokens.sizeRadiusLarge
        width: Math.ceil(Math.min(maximumWidth, message.implicitWidth))
        x: root.isSelfMessage ? root.width - width : 0

        Keys.onPressed: event => {
            if (event.matches(StandardKey.Copy) && root.chatMsg) {
                event.accepted = true;
                ZentraUtils.copyToClipboard(Utils.copiedText(root.chatMsg.text));
                App.notificationManager.notify(app.notificationContext, NotificationInfo.Priority_High,
                                               I18n.dTr("infomessage", "tr_message_copied"), "");
            }
        }

        // Clicks stay with the bubble rather than the list below.
        MouseArea {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            anchors.fill: parent
        }
        SelectableText {
            id: message

            bottomPadding: DesignTokens.sizeSpacingXSmall
            color: root.isSelfMessage ? "#ffffff" : DesignTokens.colorFontPrimary
            htmlText: root.shownMarkup(root.chatMsg ? root.chatMsg.html : "")
            leftPadding: DesignTokens.sizeSpacingSmall
            linkColor: root.isSelfMessage ? "#ffffff" : DesignTokens.colorFontLinkAccent
            objectName: "ListItemGroupChatMessage text"
            rightPadding: DesignTokens.sizeSpacingSmall
            size: DesignTokens.sizeFontMedium * root.fontScaleFactor
            textSelectionColor: root.isSelfMessage ? DesignTokens.colorBackgroundTextSelectionDark
                                                   : DesignTokens.colorBackgroundTextSelectionBase
            topPadding: DesignTokens.sizeSpacingXSmall
            width: bubble.width

            onCursorRectangleChanged: {
                if (selectedText === "")
                    return;
                let y = bubble.y + cursorRectangle.y;
                if (cursorRectangle.y <= topPadding + 1)
                    y -= DesignTokens.sizeSpacingXSmall + topPadding;
                else if (cursorRectangle.y + cursorRectangle.height >= height - bottomPadding - 1)
                    y += cursorRectangle.height + DesignTokens.sizeSpacingXSmall + bottomPadding;
                root.relativeCursorRectangleYChanged(y);
            }
        }
        VisualFocusIndicator {
            anchors.margins: -4
            target: bubble
        }
    }
}
