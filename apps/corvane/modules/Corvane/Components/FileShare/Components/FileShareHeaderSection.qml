import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import Corvane.Components.FileShare.Components as FileShareParts

// The header of one section of a file list: the lobby's pinned files, a file
// type, an uploader or a sub-room. Its count comes from its own view of the
// unfiltered files, so a collapsed section keeps its full count; the new-files
// badge shows only while the section is collapsed. Like every list row it
// scrolls into view when it takes the keyboard focus. Uploader and sub-room names
// come from the network and are shown as plain text under the name rules.
ListItemSectionHeader {
    id: root

    required property FileShareProxyModel fileShareModel
    property QtObject fileShareSourceModel: null
    required property string section

    readonly property bool isLobby: section === "*"
    // The file type a section of the file-type grouping names (its enumeration
    // key, as the model gives it); Unknown for any other text.
    readonly property int sectionFileType: {
        const names = ["Document", "Pdf", "Presentation", "Video", "Audio", "Image", "Archive", "Spreadsheet",
                       "SourceCode", "LogFile", "Executable", "Unknown"];
        const index = names.indexOf(section);
        return index < 0 ? FileShareFileType.Unknown : index;
    }

    Accessible.name: text
    count: sectionModel.size
    implicitHeight: section === "" ? 0 : preferredHeight
    objectName: "FileShareHeaderSection " + section
    primaryText.textFormat: Text.PlainText
    text: {
        if (root.isLobby)
            return I18n.dTr("file_share", "tr_shared_with_lobby_section_header");
        switch (root.fileShareModel.groupKey) {
        case FileShareProxyModel.GroupByFileType:
            return I18n.dTr("file_share", FileShareParts.FileShareInfoFileType.getInfo(root.sectionFileType).translationKey);
        case FileShareProxyModel.GroupByUploader:
            return Utils.shownName(root.section);
        default:
            const lookup = subroomLookup.item as SubroomProxyModel;
            if (lookup && lookup.firstSubroom)
                return Utils.shownName(app.getSubroomName(lookup.firstSubroom, app.currentRoom));
            return Utils.shownName(root.section);
        }
    }
    visible: section !== ""

    // Beside the count chip of the base: the lobby's pin.
    Icon {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: DesignTokens.colorIconHint
        name: Icons.iconPushPin
        objectName: "FileShareHeaderSection pin"
        parent: root.secondary
        size: DesignTokens.sizeIconSmall
        visible: root.isLobby
    }
    NotificationBadge {
        animated: false
        height: DesignTokens.sizeSpacingXSmall
        objectName: "FileShareHeaderSection new files"
        show: root.isCollapsed && newFilesLoader.item !== null && (newFilesLoader.item as FileShareProxyModel).size > 0
        width: DesignTokens.sizeSpacingXSmall
        x: root.primaryText.mapToItem(root, root.primaryText.contentWidth, 0).x
        y: root.primaryText.mapToItem(root, 0, 0).y
    }

    component SectionProxyModel: FileShareProxyModel {
        readonly property int groupKey: root.fileShareModel.groupKey

        filterCategories: root.fileShareModel.filterCategories
        filterCreatedByUserName: !root.isLobby && groupKey === FileShareProxyModel.GroupByUploader ? root.section : ""
        filterDisplayedInLobby: root.isLobby
        filterFileTypes: !root.isLobby && groupKey === FileShareProxyModel.GroupByFileType
                         ? [root.sectionFileType] : []
        filterFilename: root.fileShareModel.filterFilename
        filterSubroomIds: !root.isLobby && groupKey !== FileShareProxyModel.GroupByUploader
                          && groupKey !== FileShareProxyModel.GroupByFileType ? [root.section]
                                                                             : root.fileShareModel.filterSubroomIds
        sourceModel: root.fileShareSourceModel ? root.fileShareSourceModel : root.fileShareModel
    }

    SectionProxyModel {
        id: sectionModel
    }
    Loader {
        id: newFilesLoader

        active: root.isCollapsed

        sourceComponent: SectionProxyModel {
            filterShowOnlyNewFiles: true
        }
    }
    Loader {
        id: subroomLookup

        active: root.section !== "" && !root.isLobby && root.fileShareModel.groupKey !== FileShareProxyModel.GroupByUploader
                && root.fileShareModel.groupKey !== FileShareProxyModel.GroupByFileType

        sourceComponent: SubroomProxyModel {
            filterSubroomIds: [root.section]
            sourceModel: App.subroomModel
        }
    }
}
