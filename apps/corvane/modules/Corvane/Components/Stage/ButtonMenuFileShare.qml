import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The file sharing's button; a dot while it is not checked and new files
// wait in either list (the participants' of this subroom, or of every
// subroom for managers who asked for all of them).
ButtonMenuSidebarPanel {
    id: root

    readonly property alias newModeratorFiles: moderatorFiles
    readonly property alias newParticipantFiles: participantFiles

    accessibleName: I18n.dTr("control", "tr_sidebar_file_share")
    actionAvailable: !!manager && (manager.isContentTypeAvailable(ContentPanelManager.ModeratorFiles)
                                   || manager.isContentTypeAvailable(ContentPanelManager.ParticipantsFiles))
    badgeShown: !remoteChecked && (moderatorFiles.size > 0 || participantFiles.size > 0)
    contentGroup: ContentPanelManagerTypeGroup.FileShare
    contentPanel: ContentPanelManager.ModeratorFiles
    icon.name: Icons.iconAccountUploadBox
    objectName: "ButtonMenuFileShare"
    popoutContent: app.popoutWindows ? app.popoutWindows.fileShare : null
    shortcut: UserShortcuts.sidebarFileShareToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_file_share")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_file_share")

    FileShareProxyModel {
        id: moderatorFiles

        filterCategories: [FileShareCategory.ModeratorFiles]
        filterShowOnlyNewFiles: true
        sourceModel: App.fileShareManager ? App.fileShareManager.fileShareModel : null
    }
    FileShareProxyModel {
        id: participantFiles

        filterCategories: [FileShareCategory.ParticipantFiles]
        filterShowOnlyNewFiles: true
        filterSubroomIds: {
            const self = App.userModel ? App.userModel.self : null;
            const manages = !!self && (self.canPromote === true || self.admin === true);
            const setting = app.settingsFileShare ? app.settingsFileShare.participantFilterByCurrentSubroom : null;
            if (manages && setting && setting.value === false)
                return [];
            return App.clientService ? [String(App.clientService.subroomId)] : [];
        }
        sourceModel: App.fileShareManager ? App.fileShareManager.fileShareModel : null
    }
}
