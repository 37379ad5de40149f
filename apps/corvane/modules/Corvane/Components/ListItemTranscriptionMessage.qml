import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// One message of the live transcription or translation: the speaker and the
// time over the text. The service refines a message while it is spoken: each
// refinement shows the dot in the corner for 3 s, and a screen reader hears
// the message once, 5 s after its last change.
Rectangle {
    id: root

    property var chat: null
    readonly property string displayName: {
        if (!chat)
            return "";
        const name = Utils.shownName(chat.fromDisplayName);
        return translation && !!app && app.enableDebugTranscriptions === true ? name + " (t)" : name;
    }
    readonly property string message: {
        if (!chat)
            return "";
        return !!app && app.enableDebugTranscriptions === true ? chat.language + ": " + chat.text : chat.text;
    }
    readonly property string timeText: chat ? Qt.formatTime(chat.timestamp, Qt.locale().timeFormat(Locale.ShortFormat)) : ""
    readonly property bool translation: !!chat && chat.sourceLanguage !== chat.language

    function readOutRestart() {
        if (!!app.accessibleAnnouncements && app.accessibleAnnouncements.includeTranscriptionMessageLiveReadout)
            readOutTimer.restart();
    }

    Accessible.description: message
    Accessible.focusable: true
    Accessible.name: I18n.dTr("accessible", "tr_transcription_message_from").arg(root.displayName).arg(root.timeText)
    Accessible.role: Accessible.StaticText
    activeFocusOnTab: true
    clip: true
    color: DesignTokens.colorBackgroundPanelChatBubbleOtherBase
    implicitHeight: content.implicitHeight
    implicitWidth: 320
    objectName: "ListItemTranscriptionMessage"
    radius: DesignTokens.sizeRadiusMedium

    Behavior on implicitHeight {
        NumberAnimation {
            duration: DesignTokens.timeDurationSlow
        }
    }

    Component.onCompleted: readOutRestart()
    onMessageChanged: {
        internal.messageUpdateCount += 1;
        if (internal.messageUpdateCount > 1)
            refinedTimer.restart();
        readOutRestart();
    }

    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall

        Item {
            height: DesignTokens.sizeSpacingSmall
            width: 1
        }
        Item {
            height: Math.max(nameText.implicitHeight, timeLabel.implicitHeight)
            width: parent.width

            Text {
                id: nameText

                anchors.left: parent.left
                anchors.right: timeLabel.left
                anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                color: DesignTokens.colorFontPrimary
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                objectName: "ListItemTranscriptionMessage name"
                text: root.displayName
                weight: DesignTokens.weightFontMedium
            }
            Text {
                id: timeLabel

                anchors.right: parent.right
                anchors.verticalCenter: nameText.verticalCenter
                color: DesignTokens.colorFontHint
                size: DesignTokens.sizeFontSmall
                text: root.timeText
            }
        }
        Item {
            height: DesignTokens.sizeSpacingXxSmall
            width: 1
        }
        Text {
            // One of the sizes the controls bar cycles through; anything else
            // stored (by hand or by an older version) draws at the first.
            readonly property real fontSize: {
                const stored = !!app && !!app.settings ? Number(app.settings.transcriptionFontSize.value) : NaN;
                const sizes = [DesignTokens.sizeFontMedium, DesignTokens.sizeFontLarge, DesignTokens.sizeFontXLarge,
                               DesignTokens.sizeFontXxxLarge, 46];
                return sizes.indexOf(stored) !== -1 ? stored : DesignTokens.sizeFontMedium;
            }

            objectName: "ListItemTranscriptionMessage text"
            renderType: fontSize > 17 ? Text.QtRendering : Text.NativeRendering
            size: fontSize
            // (The name rules for messages: no override reorders the words.)
            text: Utils.shownText(root.message)
            width: parent.width
            wrapMode: Text.Wrap
        }
        Item {
            height: DesignTokens.sizeSpacingSmall
            width: 1
        }
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        color: DesignTokens.colorFontHint
        height: 6
        objectName: "ListItemTranscriptionMessage refined dot"
        opacity: refinedTimer.running ? 1 : 0
        radius: 3
        visible: opacity > 0
        width: 6

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }
    }
    Timer {
        id: refinedTimer

        interval: 3000
    }
    Timer {
        id: readOutTimer

        interval: 5000

        onTriggered: {
            if (app.accessibleAnnouncements)
                app.accessibleAnnouncements.announceTranscriptionMessage(
                    I18n.dTr("accessible", "tr_transcription_message_from").arg(root.displayName).arg(root.timeText)
                    + ": " + Utils.shownText(root.message));
        }
    }
    QtObject {
        id: internal

        property int messageUpdateCount: 0
    }
}
