import QtQuick
import Corvane.UIKit
import ruzazu

// The translation panel: the messages in the user's translation language.
PanelSidebarTranscriptionBase {
    id: root

    enableDropShadow: false
    notificationContext: context
    objectName: "PanelSidebarTranslation"
    title: I18n.dTr("panel", "tr_translation")
    viewType: TranscriptionViewType.Translation

    NotificationContext {
        id: context

        name: "translation"
    }
}
