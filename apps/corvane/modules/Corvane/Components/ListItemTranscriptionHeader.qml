import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The line above the transcription that names the room's spoken language;
// shown only in the lobby, where that language applies.
Item {
    id: root

    readonly property string language: !!App.transcriptionManager && !!App.transcriptionManager.roomSpokenLanguage
                                       ? App.transcriptionManager.roomSpokenLanguage : ""

    implicitHeight: Math.max(line.implicitHeight, DesignTokens.sizeHeightListItemMedium + DesignTokens.sizeSpacingXSmall)
    objectName: "ListItemTranscriptionHeader"
    visible: !!App.subroomModel && App.subroomModel.isInLobby
    width: parent ? parent.width - 2 * DesignTokens.sizeSpacingSmall : 0
    x: DesignTokens.sizeSpacingSmall

    Flow {
        id: line

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        Text {
            color: DesignTokens.colorFontSecondary
            text: I18n.dTr("transcription", "tr_current_meeting_language") + ": "
            weight: DesignTokens.weightFontMedium
        }
        Text {
            objectName: "ListItemTranscriptionHeader language"
            text: root.language !== "" ? I18n.dTr("language", "tr_" + root.language) : ""
            weight: DesignTokens.weightFontMedium
        }
    }
}
