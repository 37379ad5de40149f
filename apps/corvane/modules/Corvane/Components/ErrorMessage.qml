import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A red error banner with rich text, shown while it has text. Every new
// error is handed to the screen reader once.
Column {
    id: root

    readonly property alias errorText: richText
    property alias text: richText.richText

    visible: text !== ""
    width: parent ? parent.width : implicitWidth

    onTextChanged: internal.announce()

    QtObject {
        id: internal

        property string lastAnnounced: ""

        function announce() {
            const rawText = ZentraUtils.htmlToRawText(root.text).trim();
            if (rawText === lastAnnounced)
                return;
            lastAnnounced = rawText;
            if (rawText !== "" && app.accessibleAnnouncements)
                app.accessibleAnnouncements.announce(rawText);
        }
    }

    SpacingXSmall {}

    Rectangle {
        color: DesignTokens.colorFeedbackDangerBase
        height: Math.max(DesignTokens.sizeHeightInputLarge, richText.contentHeight + DesignTokens.sizeSpacingSmall)
        radius: DesignTokens.sizeRadiusInputMedium
        width: root.width

        Icon {
            id: errorIcon

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorBaseWhite
            source: Icons.iconError
        }

        RichText {
            id: richText

            anchors.left: errorIcon.right
            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorBaseWhite
            linkColor: DesignTokens.colorBaseWhite
            wrapMode: Text.Wrap
        }
    }
}
