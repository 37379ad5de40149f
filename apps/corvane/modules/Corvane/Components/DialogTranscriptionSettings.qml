import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The moderators' menu of the transcription panels, under its button. In the
// transcription and digital interpreter views it chooses the room's
// transcription type and leads to the language page of that type; in the
// translation view it leads to the translation languages. The radio rows show
// what the room reports, so a choice shows once the service confirms it.
// Updating the available languages is for room administrators.
SelectMenu {
    id: root

    readonly property bool interpreterMode: !!App.transcriptionManager
                                            && App.transcriptionManager.userSpokenLanguageOverrideAllowed === true
    readonly property bool selfUserIsAdmin: !!app.selfUser && app.selfUser.admin === true
    // A TranscriptionViewType value.
    property int viewType: TranscriptionViewType.Transcription

    signal goToAvailableDILanguagesList
    signal goToAvailableTranslationLanguagesList
    signal goToRoomTranscriptionLanguagesOptions

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
    behavior.attached.target: parent
    behavior.attached.verticalMargin: (parent ? parent.height : 0) + DesignTokens.sizeSpacingXSmall
    behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict
    objectName: "DialogTranscriptionSettings"
    preferredWidth: DesignTokens.sizeWidthContextMenuLarge

    // One row leading to a language page: open to room administrators unless
    // the row says otherwise; a disabled row says why.
    component LanguageRow: ListItemSelectMenuTwoLine {
        id: languageRow

        property bool allowed: root.selfUserIsAdmin

        description: allowed ? "" : I18n.dTr("transcription", "tr_transcription_language_control_unavailable_description")
        enabled: allowed
        multilineText: true
        secondaryText.color: DesignTokens.colorFontHint
        text: I18n.dTr("transcription", "tr_update_available_languages")
        width: parent ? parent.width : 0

        primary.children: Icon {
            anchors.centerIn: parent
            color: languageRow.allowed ? DesignTokens.colorIconSecondary : DesignTokens.colorIconHint
            size: DesignTokens.sizeIconSmall
            source: Icons.iconLanguageSetting
        }
        secondary.children: Icon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            color: DesignTokens.colorIconSecondary
            size: DesignTokens.sizeIconSmall
            source: Icons.iconChevronRight
        }
    }

    Column {
        objectName: "DialogTranscriptionSettings transcription"
        spacing: 1
        visible: root.viewType !== TranscriptionViewType.Translation
        width: parent ? parent.width : 0

        SelectMenuSectionHeader {
            text: I18n.dTr("transcription", "tr_transcription_type")
        }
        ListItemSelectMenuTwoLineRadioButton {
            checked: !root.interpreterMode
            description: I18n.dTr("transcription", "tr_transcription_control_description")
            objectName: "DialogTranscriptionSettings live transcription"
            text: I18n.dTr("transcription", "tr_live_transcription")
            width: parent.width

            onClicked: {
                if (App.transcriptionManager)
                    App.transcriptionManager.userSpokenLanguageOverrideAllowed = false;
            }
        }
        ListItemSelectMenuTwoLineRadioButton {
            checked: root.interpreterMode
            description: I18n.dTr("transcription", "tr_digital_interpreter_control_description")
            objectName: "DialogTranscriptionSettings digital interpreter"
            text: I18n.dTr("panel", "tr_digital_interpreter")
            width: parent.width

            onClicked: {
                if (App.transcriptionManager)
                    App.transcriptionManager.userSpokenLanguageOverrideAllowed = true;
            }
        }
        Divider {}
        LanguageRow {
            allowed: true
            objectName: "DialogTranscriptionSettings meeting language"
            text: I18n.dTr("transcription", "tr_change_room_spoken_language_control")
            visible: !root.interpreterMode

            onClicked: {
                root.close();
                root.goToRoomTranscriptionLanguagesOptions();
            }
        }
        LanguageRow {
            objectName: "DialogTranscriptionSettings interpreter languages"
            visible: root.interpreterMode

            onClicked: {
                root.close();
                root.goToAvailableDILanguagesList();
            }
        }
    }
    Column {
        objectName: "DialogTranscriptionSettings translation"
        spacing: 1
        visible: root.viewType === TranscriptionViewType.Translation
        width: parent ? parent.width : 0

        SelectMenuSectionHeader {
            text: I18n.dTr("panel", "tr_translation")
        }
        LanguageRow {
            objectName: "DialogTranscriptionSettings translation languages"

            onClicked: {
                root.close();
                root.goToAvailableTranslationLanguagesList();
            }
        }
    }
}
