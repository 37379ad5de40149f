import QtQuick
import Corvane.UIKit
import ruzazu

// The participants' files.
FileSharePanelBase {
    fileShareCategory: FileShareCategory.ParticipantFiles
    title: I18n.dTr("panel", "tr_file_share_participants_tab")
}
