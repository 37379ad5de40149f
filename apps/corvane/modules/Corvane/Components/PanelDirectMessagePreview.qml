import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "ChatHtml.js" as ChatHtml

// One received direct message in the feed on the stage: who sent it (to the
// user, the user's group or all groups), when, and the text; a card the feed
// selects shows a "Reply" button below. The card only reports clicks; the
// feed decides what they do. The sender's name is plain text, and the text is
// the core's markup of the sender's message, whose pictures are never
// fetched and whose overrides and controls are not drawn.
Panel {
    id: root

    readonly property alias actionButton: replyButton
    readonly property bool allowReply: !!app.selfUser && app.selfUser.chatAllowed === true
    readonly property alias closeButton: closeButtonItem
    property bool expanded: false
    readonly property real fontScaleFactor: {
        const settings = typeof app !== "undefined" && !!app && app.settings ? app.settings : null;
        if (!settings)
            return 1;
        const chat = Number(settings.fontScaleFactorChat.value);
        return chat > 0 ? chat : Number(settings.fontScaleFactor.value);
    }
    property var message: null
    readonly property string senderText: {
        const name = message ? Zentra.Utils.shownName(message.fromDisplayName) : "";
        if (!message || message.subType === ChatMsgType.ToUser)
            return name;
        if (message.subType === ChatMsgType.ToRoom)
            return I18n.dTr("directmessage", "tr_message_preview_from_user_to_room").arg(name);
        return I18n.dTr("directmessage", "tr_message_preview_from_user_to_group").arg(name);
    }
    readonly property string timeText: {
        const time = message && message.timestamp && !isNaN(message.timestamp.getTime()) ? message.timestamp : new Date();
        return Qt.formatTime(time, Qt.locale().timeFormat(Locale.ShortFormat));
    }

    signal heightAnimationFinished

    Accessible.description: message ? Zentra.Utils.shownText(message.text) : ""
    Accessible.name: senderText
    acceptedButtons: Qt.LeftButton | Qt.RightButton
    allowTabShielding: true
    autoSizeHeight: true
    background.color: DesignTokens.colorBackgroundPanelSelectMenu
    borderColor: DesignTokens.colorBorderPanelPopup
    borderWidth: DesignTokens.sizeBorderPanelPopup
    cursorShape: allowReply ? Qt.PointingHandCursor : Qt.ArrowCursor
    elevation: 3
    hoverEnabled: true
    implicitWidth: DesignTokens.sizeWidthMessageCardBase
    interactive: true
    keyboardInteractionEnabled: true
    mouseInteractionEnabled: true
    objectName: "PanelDirectMessagePreview"

    onClicked: Zentra.Utils.forceActiveFocusWithLastReason(root)

    header: Item {
        id: headerItem

        implicitHeight: senderLine.implicitHeight + senderLine.anchors.topMargin
        width: root.width

        Text {
            id: senderLine

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            // Room for the whole row as if all of it showed, so that the name
            // never wraps anew when the close button comes and goes.
            anchors.rightMargin: headerRow.anchors.rightMargin + repliedMark.width + 2 * headerRow.spacing
                                 + timeLabel.implicitWidth + closeButtonItem.width + DesignTokens.sizeSpacingXxSmall
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingSmall
            color: DesignTokens.colorFontPrimary
            horizontalAlignment: Text.AlignLeft
            objectName: "PanelDirectMessagePreview sender"
            size: DesignTokens.sizeFontMedium
            text: root.senderText
            textFormat: Text.PlainText
            weight: DesignTokens.weightFontMedium
            wrapMode: Text.Wrap
        }
        Row {
            id: headerRow

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingXSmall
            spacing: DesignTokens.sizeSpacingXxSmall

            Icon {
                id: repliedMark

                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconReplied
                objectName: "PanelDirectMessagePreview replied"
                opacity: !!root.message && root.message.replied ? 1 : 0
                size: DesignTokens.sizeIconXSmall
            }
            Text {
                id: timeLabel

                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorFontSecondary
                objectName: "PanelDirectMessagePreview time"
                size: DesignTokens.sizeFontXSmall
                text: root.timeText
                textFormat: Text.PlainText
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                height: DesignTokens.sizeHeightButtonXSmall
                width: DesignTokens.sizeHeightButtonXSmall

                ButtonRoundClose {
                    id: closeButtonItem

                    iconSize: DesignTokens.sizeIconSmall
                    objectName: "PanelDirectMessagePreview close"
                    size: DesignTokens.sizeHeightButtonXSmall
                    visible: activeFocus || replyButton.activeFocus || root.activeFocus || root.isHovered
                             || Zentra.Platform.primaryInputDeviceTouch
                }
            }
        }
    }

    SpacingXxSmall {}
    RichText {
        id: messageText

        Accessible.name: root.message ? Zentra.Utils.shownText(root.message.text) : ""
        color: DesignTokens.colorFontPrimary
        leftPadding: DesignTokens.sizeSpacingMedium
        linkColor: DesignTokens.isDarkTheme ? DesignTokens.colorBaseWhite : DesignTokens.colorFontLinkAccent
        objectName: "PanelDirectMessagePreview text"
        richText: Zentra.Utils.shownMarkup(ChatHtml.withoutPictures(root.message ? root.message.html : ""))
        rightPadding: DesignTokens.sizeSpacingSmall
        size: DesignTokens.sizeFontMedium * root.fontScaleFactor
        width: root.width
        wrapMode: Text.Wrap
    }
    SpacingSmall {}
    Column {
        id: replyArea

        readonly property real targetHeight: state === "expanded" ? implicitHeight : 0

        clip: height !== targetHeight
        height: targetHeight
        objectName: "PanelDirectMessagePreview reply area"
        width: root.width

        states: State {
            name: "expanded"
            when: root.expanded && root.allowReply
        }

        Behavior on height {
            NumberAnimation {
                id: heightAnimation

                duration: 250
                easing.type: Easing.Linear

                onRunningChanged: {
                    if (!running && replyArea.height === replyArea.targetHeight)
                        root.heightAnimationFinished();
                }
            }
        }

        SpacingSmall {}
        ButtonAccent {
            id: replyButton

            anchors.horizontalCenter: parent.horizontalCenter
            enabled: replyArea.height > 0
            implicitHeight: DesignTokens.sizeHeightButtonLarge
            objectName: "PanelDirectMessagePreview reply"
            opacity: replyArea.height > 0 ? 1 : 0
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXLarge
            radius: DesignTokens.sizeRadiusButtonLarge
            text: I18n.dTr("control", "tr_reply")
        }
        SpacingMedium {}
    }
}
