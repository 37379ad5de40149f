import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The live transcription's button; a dot while a transcription runs that the
// lobby does not show.
ButtonMenuSidebarPanel {
    accessibleName: I18n.dTr("control", "tr_sidebar_transcription")
    contentPanel: ContentPanelManager.Transcription
    icon.name: Icons.iconTranscription
    objectName: "ButtonMenuTranscription"
    popoutContent: app.popoutWindows ? app.popoutWindows.transcription : null
    shortcut: UserShortcuts.sidebarTranscriptionToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_live_transcription")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_live_transcription")

    badgeShown: !!App.transcriptionManager && App.transcriptionManager.serviceAvailable === true
                && App.transcriptionManager.active === true && !!App.subroomModel && App.subroomModel.isInLobby === true
    contentGroup: ContentPanelManagerTypeGroup.Transcription
}
