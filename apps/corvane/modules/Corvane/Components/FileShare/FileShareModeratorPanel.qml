import QtQuick
import Corvane.UIKit
import ruzazu

// The moderators' files.
FileSharePanelBase {
    fileShareCategory: FileShareCategory.ModeratorFiles
    title: I18n.dTr("panel", "tr_file_share_moderator_tab")
}
