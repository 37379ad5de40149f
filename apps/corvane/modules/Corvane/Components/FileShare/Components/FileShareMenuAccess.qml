import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Who may see and download the files of |fileModel|. A level is ticked only
// when every one of the files has it, so mixed levels tick none.
ListSubView {
    id: root

    required property FileShareProxyModel fileModel

    signal accessLevelChanged

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemXxSmall
    title: I18n.dTr("file_share", "tr_file_share_context_menu_visibility")

    Column {
        width: parent ? parent.width : 0

        SpacingXxSmall {}
        Repeater {
            model: [
                { "level": FileShareAccessLevel.VisibleDownloadableForParticipants, "icon": Icons.iconDownload,
                  "key": "tr_file_share_access_level_downloadable_short" },
                { "level": FileShareAccessLevel.VisibleForParticipants, "icon": Icons.iconFileDownloadOff,
                  "key": "tr_file_share_access_level_visible_short" },
                { "level": FileShareAccessLevel.HiddenForParticipants, "icon": Icons.iconVisibilityOff,
                  "key": "tr_file_share_access_level_hidden_short" }
            ]

            ListItemSelectMenuRadioButton {
                id: levelItem

                required property var modelData

                checked: root.fileModel.size > 0 && levelModel.size === root.fileModel.size
                objectName: "FileShareMenuAccess level " + modelData.level
                text: I18n.dTr("file_share", modelData.key)
                width: parent ? parent.width : 0

                onClicked: {
                    App.fileShareManager.requestSetFileAccessLevel(root.fileModel.filterFileIds, modelData.level);
                    root.accessLevelChanged();
                }

                secondary.children: Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorIconHint
                    name: levelItem.modelData.icon
                    size: DesignTokens.sizeIconSmall
                }

                FileShareProxyModel {
                    id: levelModel

                    filterAccessLevels: [levelItem.modelData.level]
                    sourceModel: root.fileModel
                }
            }
        }
    }
}
