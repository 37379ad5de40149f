import QtQuick
import QtQuick.Dialogs as QtDialogs
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.FileShare.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One category's files: the header, the list in collapsible sections (or the
// empty state), the drop area, the selection and the footer. Who may upload
// and manage is decided here for the controls only; the file service checks
// every request itself.
Item {
    id: root

    required property int fileShareCategory
    readonly property alias fileModel: listModel
    readonly property bool hasManagePermissions: !!internal.self && (internal.self.canPromote === true
                                                                      || internal.self.admin === true)
    readonly property bool uploadAllowed: {
        const self = internal.self;
        if (!self || self.fileUploadAllowed !== true)
            return false;
        if (hasManagePermissions)
            return true;
        return fileShareCategory === FileShareCategory.ParticipantFiles && App.fileShareManager.participantsCanUpload === true;
    }

    readonly property alias collapseState: collapseStateItem
    readonly property alias dropArea: dropAreaItem
    readonly property alias emptyState: emptyStateItem
    readonly property alias fileDialog: fileDialogItem
    readonly property alias footer: footerItem
    readonly property alias header: headerItem
    readonly property alias listView: listViewItem
    readonly property alias multiSelector: multiSelectorItem
    // The rows' seen tracker polls (milliseconds): while a row is mostly in view, and otherwise.
    property int seenIntervalMostlyVisible: 1000
    property int seenIntervalOtherwise: 2000

    implicitHeight: parent ? parent.height : 0
    implicitWidth: parent ? parent.width : 0

    onVisibleChanged: {
        if (!visible)
            headerItem.deactivateSearch();
    }

    BaseContentStructure {
        id: structure

        anchors.fill: parent

        header: FileShareHeader {
            id: headerItem

            currentGroupKey: internal.groupSetting ? internal.groupSetting.value : FileShareProxyModel.GroupByUploader
            currentSortKey: internal.sortSetting ? internal.sortSetting.value : FileShareProxyModel.ByDate
            fileModel: listModel
            fileShareCategory: root.fileShareCategory
            hasManagePermissions: root.hasManagePermissions
            multiSelector: multiSelectorItem
            showGroupBySubroomOption: root.fileShareCategory !== FileShareCategory.ModeratorFiles
            width: parent ? parent.width : 0

            onGroupKeySelected: groupKey => {
                collapseStateItem.clearCollapsed();
                if (internal.groupSetting)
                    internal.groupSetting.value = groupKey;
                internal.scrollToTop();
            }
            onSortKeySelected: sortKey => {
                if (internal.sortSetting)
                    internal.sortSetting.value = sortKey;
                internal.scrollToTop();
            }
        }
        footer: FileShareFooter {
            id: footerItem

            canUpload: root.uploadAllowed
            fileModel: listModel
            fileShareCategory: root.fileShareCategory
            filterByCurrentSubroom: root.fileShareCategory === FileShareCategory.ModeratorFiles
                                    || !internal.filterSetting || internal.filterSetting.value === true
            hasManagePermissions: root.hasManagePermissions
            multiSelector: multiSelectorItem
            width: parent ? parent.width : 0

            onFilterByCurrentSubroomSelected: filter => {
                collapseStateItem.clearCollapsed();
                if (root.fileShareCategory === FileShareCategory.ParticipantFiles && internal.filterSetting)
                    internal.filterSetting.value = filter;
            }
            onOpenFilePicker: App.fileShareManager.requestFilePicker(root.fileShareCategory)
        }

        Item {
            clip: true
            height: structure.maximumContentHeight
            width: parent ? parent.width : 0

            InfoEmptyState {
                id: emptyStateItem

                // As wide as the area (a column without a width would wrap its
                // title to the widest word), centred within it.
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingSmall
                anchors.verticalCenter: parent.verticalCenter
                description: root.uploadAllowed ? I18n.dTr("file_share", "tr_file_share_empty_can_upload")
                                                : I18n.dTr("file_share", "tr_file_share_empty_moderator_only")
                icon.name: Icons.iconAccountUploadBox
                objectName: "FileShareContent empty state"
                opacity: dropAreaItem.containsDrag ? 0.3 : 1
                text: I18n.dTr("file_share", "tr_file_share_empty_title")
                visible: listModel.size === 0
            }
            IdCollector {
                id: downloadableIds

                sourceModel: FileShareProxyModel {
                    filterCategories: [root.fileShareCategory]
                    filterFilePermissions: [FileShareProxyModel.PermissionCanDownload]
                    filterSubroomIds: internal.subroomFilter
                    sourceModel: App.fileShareManager.fileShareModel
                }
            }
            MultiSelector {
                id: multiSelectorItem

                allowed: downloadableIds.ids
            }
            ListView {
                id: listViewItem

                anchors.fill: parent
                bottomMargin: DesignTokens.sizeSpacingXSmall
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 400
                displayMarginBeginning: 100
                displayMarginEnd: 100
                model: listModel
                objectName: "FileShareContent list"
                reuseItems: true
                section.property: internal.sectionRole
                topMargin: DesignTokens.sizeSpacingXSmall
                visible: !emptyStateItem.visible

                delegate: FileShareListItem {
                    id: row

                    required property var model

                    // The row's section: its value of the grouping's role.
                    collapsed: collapseStateItem.isCollapsed(String(model[internal.sectionRole]))
                    fileEntry: model.fileEntry
                    hasManagePermissions: root.hasManagePermissions
                    isInMultiSelect: multiSelectorItem.hasSelection
                    isSelected: !!fileEntry && multiSelectorItem.selected.indexOf(fileEntry.id) >= 0
                    seenIntervalMostlyVisible: root.seenIntervalMostlyVisible
                    seenIntervalOtherwise: root.seenIntervalOtherwise
                    width: ListView.view ? ListView.view.width : 0

                    onClicked: {
                        if (!fileEntry)
                            return;
                        if (!isSelected)
                            fileEntry.markAsSeen();
                        multiSelectorItem.toggle(fileEntry.id);
                    }
                    onDownloadFile: {
                        if (fileEntry)
                            App.fileShareManager.startDownloadByIds([fileEntry.id]);
                    }
                }
                section.delegate: FileShareHeaderSection {
                    fileShareModel: listModel
                    fileShareSourceModel: listModel.sourceModel
                    isCollapsed: collapseStateItem.isCollapsed(section)
                    width: ListView.view ? ListView.view.width : 0

                    onToggleRequested: Qt.callLater(collapseStateItem.toggleSection, section)
                }
            }
            PanelFadeout {
                anchors.top: parent.top
                objectName: "FileShareContent top fade"
                radius: 0
                show: listViewItem.visible && !listViewItem.atYBeginning
            }
            PanelFadeout {
                anchors.bottom: parent.bottom
                invert: true
                objectName: "FileShareContent bottom fade"
                radius: 0
                show: listViewItem.visible && !listViewItem.atYEnd
            }
            FileShareAreaDrop {
                id: dropAreaItem

                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingXSmall
                enabled: App.fileShareManager.enabled === true
                fileDropAllowed: root.uploadAllowed
                fileShareCategory: root.fileShareCategory
            }
        }
    }
    FileShareProxyModel {
        id: listModel

        collapsedSections: collapseStateItem.collapsedSections
        filterCategories: [root.fileShareCategory]
        filterFilename: headerItem.searchText
        filterSubroomIds: internal.subroomFilter
        groupKey: internal.groupSetting ? internal.groupSetting.value : FileShareProxyModel.GroupByUploader
        sortKey: internal.sortSetting ? internal.sortSetting.value : FileShareProxyModel.ByDate
        sortedSubroomIds: subroomIds.ids
        sourceModel: App.fileShareManager.fileShareModel
    }
    IdCollector {
        id: subroomIds

        sourceModel: typeof app !== "undefined" && app && app.subroomProxyModel ? app.subroomProxyModel : null
    }
    CollapseSectionState {
        id: collapseStateItem
    }
    QtDialogs.FileDialog {
        id: fileDialogItem

        currentFolder: App.fileShareManager.uploadDialogFolder
        fileMode: QtDialogs.FileDialog.OpenFiles
        nameFilters: ["All files (*)"]
        objectName: "FileShareContent file dialog"

        onAccepted: {
            const urls = [];
            for (let i = 0; i < selectedFiles.length; ++i)
                urls.push(String(selectedFiles[i]));
            // (Qt's own dialog may report a single choice as selectedFile only.)
            if (urls.length === 0 && String(selectedFile) !== "")
                urls.push(String(selectedFile));
            App.fileShareManager.startUploads(urls, root.fileShareCategory);
        }
    }
    // Only a list that shows opens its dialog: a panel kept loaded while it is
    // hidden (the sidebar's, while the files show in a window of their own)
    // leaves the request to the one the user sees.
    Connections {
        function onOpenFileDialog(category) {
            if (category === root.fileShareCategory && root.visible && root.Window.window && root.Window.window.visible)
                fileDialogItem.open();
        }

        target: App.fileShareManager
    }
    QtObject {
        id: internal

        readonly property var settings: typeof app !== "undefined" && app ? app.settingsFileShare : null
        readonly property bool moderatorList: root.fileShareCategory === FileShareCategory.ModeratorFiles
        readonly property var filterSetting: settings ? settings.participantFilterByCurrentSubroom : null
        readonly property var groupSetting: settings ? (moderatorList ? settings.moderatorGroupKey : settings.participantGroupKey)
                                                     : null
        readonly property var sortSetting: settings ? (moderatorList ? settings.moderatorSortKey : settings.participantSortKey)
                                                    : null
        readonly property var self: App.userModel ? App.userModel.self : null
        readonly property string sectionRole: {
            switch (listModel.groupKey) {
            case FileShareProxyModel.GroupByUploader:
                return "createdByUserName";
            case FileShareProxyModel.GroupByFileType:
                return "fileType";
            default:
                return "subroomId";
            }
        }
        // No filter for the moderator list, nor for managers who asked for every group.
        readonly property var subroomFilter: {
            if (moderatorList)
                return [];
            if (root.hasManagePermissions && filterSetting && filterSetting.value === false)
                return [];
            const service = App.clientService;
            return service ? [String(service.subroomId)] : [];
        }

        function scrollToTop() {
            listViewItem.contentY = -listViewItem.topMargin;
        }
    }
}
