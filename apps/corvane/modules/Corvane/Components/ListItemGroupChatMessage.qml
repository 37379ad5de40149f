import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// One group chat message: the sender's name and the time above the first
// message of a group, the message's rich text (made by the core, which
// escapes the text and links only web and mail addresses) in a bubble as wide
// as the text, the self user's own messages on the right without a name.
// While text is selected, relativeCursorRectangleYChanged reports the y of
// the selection cursor within the row.
Item {
    id: root

    property var chatMsg: null
    readonly property bool isSelf: !!chatMsg && typeof app !== "undefined" && !!app && !!app.selfUser
                                   && chatMsg.fromUserId === app.selfUser.id
    readonly property bool showHeader: !!chatMsg && chatMsg.firstInGroup
    readonly property string timeText: chatMsg ? Qt.formatTime(chatMsg.timestamp, Qt.locale().timeFormat(Locale.ShortFormat)) : ""

    signal relativeCursorRectangleYChanged(real y)

    Accessible.name: chatMsg ? Utils.shownName(chatMsg.fromDisplayName) + ", " + timeText + ", " + chatMsg.text : ""
    Accessible.role: Accessible.StaticText
    implicitHeight: column.implicitHeight + DesignTokens.sizeSpacingXxSmall
    implicitWidth: parent ? parent.width : 0

    Column {
        id: column

        spacing: DesignTokens.sizeSpacingXxSmall
        width: root.width

        Item {
            height: DesignTokens.sizeSpacingXSmall
            visible: root.showHeader
            width: 1
        }
        Item {
            height: header.implicitHeight
            visible: root.showHeader
            width: parent.width

            Text {
                id: header

                anchors.left: parent.left
                anchors.right: time.left
                anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                color: DesignTokens.colorFontSecondary
                elide: Text.ElideRight
                size: DesignTokens.sizeFontSmall
                text: root.chatMsg && !root.isSelf ? Utils.shownName(root.chatMsg.fromDisplayName) : ""
                textFormat: Text.PlainText
            }
            Text {
                id: time

                anchors.right: parent.right
                color: DesignTokens.colorFontSecondary
                size: DesignTokens.sizeFontSmall
                text: root.timeText
                textFormat: Text.PlainText
            }
        }
        Rectangle {
            id: bubble

            readonly property real maximumWidth: root.width >= 320 ? root.width - DesignTokens.sizeSpacingMedium : root.width

            anchors.right: root.isSelf ? parent.right : undefined
            color: root.isSelf ? DesignTokens.colorBackgroundPanelChatBubbleSelfBase
                               : DesignTokens.colorBackgroundPanelChatBubbleOtherBase
            height: message.implicitHeight
            radius: DesignTokens.sizeRadiusMedium
            width: Math.min(maximumWidth, message.implicitWidth)

            SelectableText {
                id: message

                bottomPadding: DesignTokens.sizeSpacingXSmall
                color: root.isSelf ? "#ffffff" : DesignTokens.colorFontPrimary
                htmlText: root.chatMsg ? root.chatMsg.html : ""
                leftPadding: DesignTokens.sizeSpacingSmall
                objectName: "ListItemGroupChatMessage text"
                rightPadding: DesignTokens.sizeSpacingSmall
                topPadding: DesignTokens.sizeSpacingXSmall
                // (The implicit width is the text's on one line, paddings included.)
                width: Math.min(bubble.maximumWidth, implicitWidth)

                onCursorRectangleChanged: {
                    if (selectedText !== "")
                        root.relativeCursorRectangleYChanged(bubble.y + cursorRectangle.y);
                }
            }
        }
    }
}
