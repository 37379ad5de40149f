import QtQuick
import QtQuick.Controls as QQC
import Corvane
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.UIKit
import ruzazu

// The tabs of the narrow window's transcription sidebar: transcription (or
// the digital interpreter, where the room lets users choose their spoken
// language) and translation.
TabBarTabs {
    id: root

    property var contentPanelManager: null
    readonly property bool textOnly: width < 0.9 * Style.defaultSidebarWidth

    readonly property alias transcriptionTab: transcriptionTabItem
    readonly property alias translationTab: translationTabItem

    Accessible.name: I18n.dTr("accessible", "tr_sidebar_transcription")

    TabBarTabsItem {
        id: transcriptionTabItem

        readonly property bool interpreter: !!App.transcriptionManager && App.transcriptionManager.userSpokenLanguageOverrideAllowed

        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.Transcription
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: interpreter ? Icons.iconDigitalInterpreter : Icons.iconTranscription
        objectName: "HeaderResponsivePanelSidebarTranscriptionTranslation transcription"
        text: interpreter ? I18n.dTr("transcription", "tr_digital_interpreter") : I18n.dTr("panel", "tr_transcription")

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.Transcription);
        }
    }
    TabBarTabsItem {
        id: translationTabItem

        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.Translation
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: Icons.iconTranslate
        objectName: "HeaderResponsivePanelSidebarTranscriptionTranslation translation"
        text: I18n.dTr("panel", "tr_translation")

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.Translation);
        }
    }
}
