import QtQuick
import Corvane

// The transcription and the translation panel as one sidebar panel: narrow,
// the one the content panel manager wants behind the tab header; wide, both
// side by side. Neither is loaded while the room has no transcription service.
PanelSidebarResponsiveBase {
    id: root

    // The two panels once the content is built.
    readonly property PanelSidebarTranscription transcriptionPanel: contentItem
        ? (contentItem as Item).children[0] as PanelSidebarTranscription : null
    readonly property PanelSidebarTranslation translationPanel: contentItem
        ? (contentItem as Item).children[1] as PanelSidebarTranslation : null

    contentPanelManagerTypePrimaryContent: ContentPanelManager.Transcription
    contentPanelManagerTypeSecondaryContent: ContentPanelManager.Translation
    enableDropShadow: false
    objectName: "PanelSidebarResponsiveTranscription"

    content: Row {
        height: parent ? parent.height : 0
        spacing: root.rowSpacing
        width: root.width

        PanelSidebarTranscription {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewPrimaryContentAvailable
            radius: root.radius
            show: root.showPrimaryContent
            width: root.contentWidth
        }
        PanelSidebarTranslation {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewSecondaryContentAvailable
            radius: root.radius
            show: root.showSecondaryContent
            width: root.contentWidth
        }
    }
    header: HeaderResponsivePanelSidebarTranscriptionTranslation {
        contentPanelManager: root.contentPanelManager
        width: parent ? parent.width : 0
    }
}
