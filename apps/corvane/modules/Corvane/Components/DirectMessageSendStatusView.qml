import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The confirmation after a short message went out. For a reply it is only the
// title and the picture; otherwise its back button returns to the menu rows
// and its footer button (also Enter) closes the owner's dialog.
DirectMessageContentLayout {
    id: root

    readonly property bool isReply: messageType === DirectMessageContentLayout.ReplyToUser

    backButton.visible: !isReply
    footer.visible: !isReply
    footerButton.text: I18n.dTr("control", "tr_close")
    title.text: isReply ? I18n.dTr("directmessage", "tr_your_reply_was_sent") : I18n.dTr("directmessage", "tr_your_message_was_sent")

    Keys.onPressed: event => {
        if (!root.footer.visible || event.isAutoRepeat)
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true;
            root.footerButton.clicked();
        }
    }

    SpacingSmall {
        visible: !root.isReply
    }
    Zentra.SVG {
        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorIconFeedbackInfo
        colorize: true
        height: DesignTokens.sizeHeightButtonXxLarge
        objectName: "DirectMessageSendStatusView picture"
        source: "qrc:/qt/qml/Corvane/Assets/Feedback/fb_success.svg"
        width: height
    }
    SpacingSmall {}
}
