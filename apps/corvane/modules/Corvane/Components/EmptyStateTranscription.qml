import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// What the transcription, digital-interpreter or translation feed shows while
// it is empty: its title and what the user can do, which depends on whether
// the service runs and whether the user may start it. Breakout groups have
// no such service.
InfoEmptyState {
    id: root

    readonly property bool showNotificationBadge: !!App.transcriptionManager && App.transcriptionManager.serviceAvailable
                                                  && App.transcriptionManager.active && App.subroomModel.isInLobby
    // A TranscriptionViewType value: Transcription 0, DigitalInterpreter 1, Translation 2.
    property int viewType: 2

    description: {
        if (!App.subroomModel.isInLobby)
            return I18n.dTr("transcription", "tr_transcription_translation_unavailable_in_subrooms");
        const inactive = !!App.transcriptionManager && !App.transcriptionManager.active;
        const moderator = !!app.selfUser && app.selfUser.canPromote;
        switch (viewType) {
        case 0:
            if (inactive)
                return moderator ? I18n.dTr("transcription", "tr_transcription_inactive_moderator")
                                 : I18n.dTr("transcription", "tr_transcription_inactive_participant");
            return moderator ? I18n.dTr("transcription", "tr_transcription_active_moderator")
                             : I18n.dTr("transcription", "tr_transcription_active_participant");
        case 1:
            if (inactive)
                return moderator ? I18n.dTr("transcription", "tr_dig_interpreter_inactive_moderator")
                                 : I18n.dTr("transcription", "tr_dig_interpreter_inactive_participant");
            return moderator ? I18n.dTr("transcription", "tr_dig_interpreter_active_moderator")
                             : I18n.dTr("transcription", "tr_dig_interpreter_active_participant");
        default:
            if (inactive)
                return moderator ? I18n.dTr("transcription", "tr_translation_inactive_moderator")
                                 : I18n.dTr("transcription", "tr_translation_inactive_participant");
            return I18n.dTr("transcription", "tr_translation_active");
        }
    }
    descriptionPreferredWidth: 320
    icon.name: viewType === 0 ? Icons.iconTranscription : viewType === 1 ? Icons.iconDigitalInterpreter : Icons.iconTranslate
    objectName: "EmptyStateTranscription"
    text: viewType === 0 ? I18n.dTr("panel", "tr_transcription")
                         : viewType === 1 ? I18n.dTr("panel", "tr_digital_interpreter") : I18n.dTr("panel", "tr_translation")
    width: parent ? parent.width : 0

    NotificationBadge {
        id: badge

        anchors.right: root.iconContainer.right
        anchors.top: root.iconContainer.top
        anchors.topMargin: -Math.round(height / 4)
        objectName: "EmptyStateTranscription badge"
        parent: root.iconContainer
        show: root.showNotificationBadge
    }
}
