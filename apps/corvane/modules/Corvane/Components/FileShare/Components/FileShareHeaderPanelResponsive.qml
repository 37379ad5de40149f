import QtQuick
import QtQuick.Controls as QQC
import Corvane
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The "Moderator" and "Participants" tabs of the file-sharing panel, each with
// a badge while its list holds new files. Narrow, the tabs show text only.
TabBarTabs {
    id: root

    property var contentPanelManager: null
    property QtObject moderatorFileModel: null
    property QtObject participantFileModel: null
    readonly property bool textOnly: width < 0.9 * Style.defaultSidebarWidth

    readonly property alias moderatorTab: moderatorTabItem
    readonly property alias participantTab: participantTabItem

    Accessible.name: I18n.dTr("accessible", "tr_sidebar_file_share")

    TabBarTabsItem {
        id: moderatorTabItem

        Accessible.name: text
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: Icons.iconFolderSpecial
        objectName: "FileShareHeaderPanelResponsive moderator"
        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.ModeratorFiles
        text: I18n.dTr("panel", "tr_file_share_moderator_tab")

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.ModeratorFiles);
        }

        NewFilesBadge {
            fileModel: root.moderatorFileModel
            objectName: "FileShareHeaderPanelResponsive moderator badge"
        }
    }
    TabBarTabsItem {
        id: participantTabItem

        Accessible.name: text
        display: root.textOnly ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
        icon.name: Icons.iconFolderShared
        objectName: "FileShareHeaderPanelResponsive participants"
        remoteChecked: !!root.contentPanelManager && root.contentPanelManager.visibleContentType === ContentPanelManager.ParticipantsFiles
        text: I18n.dTr("panel", "tr_file_share_participants_tab")

        onClicked: {
            if (root.contentPanelManager)
                root.contentPanelManager.showContentType(ContentPanelManager.ParticipantsFiles);
        }

        NewFilesBadge {
            fileModel: root.participantFileModel
            objectName: "FileShareHeaderPanelResponsive participants badge"
        }
    }

    component NewFilesBadge: NotificationBadge {
        id: badge

        property var fileModel: null

        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent ? parent.top : undefined
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        animated: false
        height: DesignTokens.sizeSpacingXSmall
        show: !!fileModel && newFiles.size > 0
        width: DesignTokens.sizeSpacingXSmall

        FileShareProxyModel {
            id: newFiles

            filterShowOnlyNewFiles: true
            sourceModel: badge.fileModel
        }
    }
}
