import QtQuick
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

        // The text as a screen reader reads it: without tags and entities.
        function plain(text) {
            return text.replace(/<[^>]*>/g, "").replace(/&nbsp;/g, " ").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
                       .replace(/&quot;/g, "\"").replace(/&#39;/g, "'").replace(/&amp;/g, "&").trim();
        }

        function announce() {
            const rawText = plain(root.text);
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
