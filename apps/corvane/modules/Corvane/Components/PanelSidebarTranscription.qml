import QtQuick
import Corvane.UIKit
import ruzazu

// The transcription panel: the digital interpreter view while the room lets
// each participant speak their own language, else the transcription view.
PanelSidebarTranscriptionBase {
    id: root

    enableDropShadow: false
    notificationContext: context
    objectName: "PanelSidebarTranscription"
    title: I18n.dTr("panel", "tr_transcription")
    viewType: !!App.transcriptionManager && App.transcriptionManager.userSpokenLanguageOverrideAllowed === true
              ? TranscriptionViewType.DigitalInterpreter : TranscriptionViewType.Transcription

    NotificationContext {
        id: context

        name: "transcription"
    }
}
