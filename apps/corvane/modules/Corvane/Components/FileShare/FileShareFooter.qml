import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.FileShare.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The foot of a file list. Without a selection: the moderator options, the
// transfers and the upload button; with one: the selection's menu and its
// download button. While participants may not upload, managers see a banner
// above in the participant list. The buttons only ask; the file service
// decides what a user may do.
Item {
    id: root

    required property bool canUpload
    required property FileShareProxyModel fileModel
    required property int fileShareCategory
    required property bool filterByCurrentSubroom
    required property bool hasManagePermissions
    required property MultiSelector multiSelector

    readonly property alias banner: bannerItem
    readonly property alias bulkDownloadButton: bulkDownloadButtonItem
    readonly property alias bulkMenu: bulkMenuLoader
    readonly property alias deleteDialog: deleteDialogItem
    readonly property alias moderatorOptionsButton: moderatorOptionsButtonItem
    readonly property alias moderatorOptionsMenu: moderatorOptionsLoader
    readonly property alias moreButton: moreButtonItem
    readonly property alias transferButton: transferButtonItem
    readonly property alias uploadButton: uploadButtonItem
    readonly property alias uploadMenu: uploadMenuLoader

    signal filterByCurrentSubroomSelected(bool filter)
    signal openFilePicker

    implicitHeight: DesignTokens.sizeHeightListItemSmall + (bannerItem.visible ? bannerItem.height + DesignTokens.sizeSpacingXSmall : 0)

    DividerFullBleed {
        id: divider

        anchors.top: parent.top
        width: parent.width
    }
    Rectangle {
        id: bannerItem

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        anchors.top: divider.bottom
        anchors.topMargin: DesignTokens.sizeSpacingXSmall
        color: DesignTokens.colorBackgroundControlBase
        height: Math.max(DesignTokens.sizeHeightInputLarge, bannerText.implicitHeight + DesignTokens.sizeSpacingSmall)
        objectName: "FileShareFooter banner"
        radius: DesignTokens.sizeRadiusSmall
        visible: !App.fileShareManager.participantsCanUpload && root.fileShareCategory === FileShareCategory.ParticipantFiles
                 && root.hasManagePermissions

        Icon {
            id: bannerIcon

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.iconLock
            size: DesignTokens.sizeIconSmall
        }
        Text {
            id: bannerText

            anchors.left: bannerIcon.right
            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.dTr("file_share", "tr_file_share_uploads_disabled_banner")
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: band

        anchors.bottom: parent.bottom
        height: DesignTokens.sizeHeightListItemSmall
        width: parent.width

        Row {
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            spacing: DesignTokens.sizeSpacingXSmall
            visible: !root.multiSelector.hasSelection

            ButtonRound {
                id: moderatorOptionsButtonItem

                Accessible.name: text
                QQC.ToolTip.text: text
                QQC.ToolTip.visible: PlatformUIFeatures.tooltipSupport && isHovered
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconTune
                iconSize: DesignTokens.sizeIconSmall
                objectName: "FileShareFooter moderator options"
                text: I18n.dTr("file_share", "tr_file_share_moderator_options")
                visible: root.fileShareCategory === FileShareCategory.ParticipantFiles && root.hasManagePermissions

                onClicked: moderatorOptionsLoader.toggle()
                onVisibleChanged: {
                    if (!visible)
                        moderatorOptionsLoader.close();
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            spacing: DesignTokens.sizeSpacingXSmall

            FileShareTransferButton {
                id: transferButtonItem

                anchors.verticalCenter: parent.verticalCenter
                dialogAttachTarget: root
                dialogVerticalMargin: root.height - (bannerItem.visible ? bannerItem.height + DesignTokens.sizeSpacingXSmall : 0)
                fileShareCategory: root.fileShareCategory
                visible: !root.multiSelector.hasSelection
            }
            ButtonRound {
                id: moreButtonItem

                Accessible.name: text
                QQC.ToolTip.text: text
                QQC.ToolTip.visible: PlatformUIFeatures.tooltipSupport && isHovered
                anchors.verticalCenter: parent.verticalCenter
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconMoreVert
                objectName: "FileShareFooter more"
                text: I18n.dTr("control", "tr_more_options")
                visible: root.multiSelector.hasSelection

                onClicked: bulkMenuLoader.toggle()
                onVisibleChanged: {
                    if (!visible)
                        bulkMenuLoader.close();
                }
            }
            ButtonAccent {
                id: bulkDownloadButtonItem

                Accessible.name: text
                anchors.verticalCenter: parent.verticalCenter
                icon.name: Icons.iconFileDownload
                implicitHeight: DesignTokens.sizeHeightButtonLarge
                objectName: "FileShareFooter bulk download"
                text: I18n.dTr("file_share", "tr_file_share_download_x_files", "", root.multiSelector.count)
                visible: root.multiSelector.hasSelection && internal.multiDownloadAvailable

                onClicked: {
                    App.fileShareManager.startDownloadByIds(root.multiSelector.selected);
                    root.multiSelector.deselectAll();
                }
            }
            ButtonAccent {
                id: uploadButtonItem

                Accessible.name: text
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.canUpload
                implicitHeight: DesignTokens.sizeHeightButtonLarge
                objectName: "FileShareFooter upload"
                text: I18n.dTr("file_share", "tr_file_share_upload")
                visible: !root.multiSelector.hasSelection

                onClicked: {
                    if (Platform.osIOS)
                        uploadMenuLoader.open();
                    else
                        root.openFilePicker();
                }
            }
        }
    }
    FileShareIdCollector {
        id: deletableIds

        baseModel: root.fileModel ? root.fileModel.sourceModel : null
        filterFileIds: root.multiSelector.selected
        filterFilePermissions: [FileShareProxyModel.PermissionCanDelete]
    }
    FileShareIdCollector {
        id: pinnedIds

        baseModel: root.fileModel ? root.fileModel.sourceModel : null
        filterDisplayedInLobby: true
        filterFileIds: root.multiSelector.selected
    }
    FileShareDialogDelete {
        id: deleteDialogItem

        fileCount: deletableIds.ids.length
        objectName: "FileShareFooter delete dialog"
        selectedCount: root.multiSelector.count

        onConfirmed: {
            App.fileShareManager.requestRemoveFiles(deletableIds.ids);
            bulkMenuLoader.close();
            root.multiSelector.deselectAll();
        }
    }
    DialogLoader {
        id: moderatorOptionsLoader

        objectName: "FileShareFooter moderator options menu"

        sourceComponent: SelectMenu {
            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: moderatorOptionsButtonItem
            behavior.attached.verticalMargin: moderatorOptionsButtonItem.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            preferredWidth: DesignTokens.sizeWidthContextMenuMedium

            Column {
                id: optionsColumn

                // A permission change was asked for and has not come back yet.
                property bool pending: false

                width: parent ? parent.width : 0

                SelectMenuSectionHeader {
                    text: I18n.dTr("file_share", "tr_file_share_moderator_options")
                    width: parent.width
                }
                ListItemCheckBox {
                    checked: !root.filterByCurrentSubroom
                    objectName: "FileShareFooter all groups"
                    text: I18n.dTr("file_share", "tr_file_share_show_files_from_all_groups")
                    width: parent.width

                    onClicked: root.filterByCurrentSubroomSelected(!root.filterByCurrentSubroom)

                    secondary.children: Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: root.filterByCurrentSubroom ? DesignTokens.colorIconHint : DesignTokens.colorIconPrimary
                        name: Icons.iconAllInbox
                        size: DesignTokens.sizeIconSmall
                    }
                }
                DividerFullBleed {}
                ListItemCheckBox {
                    checked: App.fileShareManager.participantsCanUpload
                    objectName: "FileShareFooter allow uploads"
                    text: App.fileShareManager.participantsCanUpload ? I18n.dTr("file_share", "tr_file_share_allow_uploads_on")
                                                                     : I18n.dTr("file_share", "tr_file_share_allow_uploads_off")
                    width: parent.width

                    onClicked: {
                        optionsColumn.pending = true;
                        App.fileShareManager.requestParticipantsCanUpload(!App.fileShareManager.participantsCanUpload);
                    }

                    secondary.children: Row {
                        anchors.verticalCenter: parent.verticalCenter

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: App.fileShareManager.participantsCanUpload ? DesignTokens.colorIconPrimary
                                                                              : DesignTokens.colorIconHint
                            name: App.fileShareManager.participantsCanUpload ? Icons.iconLockOpen : Icons.iconLock
                            size: DesignTokens.sizeIconSmall
                            visible: !optionsColumn.pending
                        }
                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            objectName: "FileShareFooter allow uploads busy"
                            size: DesignTokens.sizeIconSmall
                            visible: optionsColumn.pending

                            Accessible.name: I18n.dTr("accessible", "tr_loading_content")
                        }
                    }
                }
                Connections {
                    function onParticipantsCanUploadChanged() {
                        optionsColumn.pending = false;
                    }

                    target: App.fileShareManager
                }
            }
        }
    }
    DialogLoader {
        id: bulkMenuLoader

        objectName: "FileShareFooter bulk menu"

        sourceComponent: SelectMenu {
            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: moreButtonItem
            behavior.attached.verticalMargin: moreButtonItem.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            enableTopPadding: bulkStack.atRoot
            preferredWidth: DesignTokens.sizeWidthContextMenuXSmall

            StackView {
                id: bulkStack

                height: currentView ? currentView.height : 0
                rootView: bulkRoot
                width: parent ? parent.width : 0

                FileShareMenuBulkActions {
                    id: bulkRoot

                    canDeleteFiles: deletableIds.ids.length > 0
                    hasManagePermissions: root.hasManagePermissions
                    shareWithLobbyChecked: root.multiSelector.count > 0 && pinnedIds.ids.length === root.multiSelector.count
                    shareWithLobbyVisible: root.fileShareCategory === FileShareCategory.ParticipantFiles && root.hasManagePermissions

                    onAccessLevelRequested: bulkStack.push(bulkAccess)
                    onDeleteRequested: deleteDialogItem.open()
                    onGoBack: bulkMenuLoader.close()
                    onShareWithLobbyRequested: share => {
                        App.fileShareManager.requestDisplayFilesInLobby(root.multiSelector.selected, share);
                        bulkMenuLoader.close();
                        root.multiSelector.deselectAll();
                    }
                }
                FileShareMenuAccess {
                    id: bulkAccess

                    onAccessLevelChanged: {
                        bulkMenuLoader.close();
                        root.multiSelector.deselectAll();
                    }
                    onGoBack: bulkStack.pop()

                    fileModel: FileShareProxyModel {
                        filterFileIds: root.multiSelector.selected
                        sourceModel: root.fileModel ? root.fileModel.sourceModel : null
                    }
                }
            }
        }
    }
    DialogLoader {
        id: uploadMenuLoader

        objectName: "FileShareFooter upload menu"

        sourceComponent: SelectMenu {
            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: uploadButtonItem
            behavior.attached.verticalMargin: uploadButtonItem.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            preferredWidth: DesignTokens.sizeWidthContextMenuXSmall

            FileShareMenuUpload {
                width: parent ? parent.width : 0

                onRequestOpenFilePicker: {
                    uploadMenuLoader.close();
                    root.openFilePicker();
                }
                onRequestOpenPhotoLibraryFilePicker: {
                    uploadMenuLoader.close();
                    App.fileShareManager.requestPhotoLibraryFilePicker(root.fileShareCategory);
                }
            }
        }
    }
    QtObject {
        id: internal

        readonly property bool multiDownloadAvailable: typeof app !== "undefined" && !!app && !!app.uiFeatureAccessManager
                                                       && app.uiFeatureAccessManager.featureMultiDownloadAvailable === true
    }
}
