import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Accessibility
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.FileShare.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One shared file: name, uploader and size, its access and pin marks, its menu
// and its download button. A new file is marked seen when the user acts on it,
// or once it has stayed mostly in view for ten polls. Names come from the
// network and are shown as plain text under the name rules; the file's name
// keeps its extension drawn last.
ListItemFileBase {
    id: root

    required property FileShareEntry fileEntry
    property bool hasManagePermissions: false
    property bool isInMultiSelect: false
    property bool isSelected: false
    // The seen tracker's polls: while the row is mostly in view, and otherwise.
    property int seenIntervalMostlyVisible: 1000
    property int seenIntervalOtherwise: 2000

    readonly property alias downloadButton: downloadButtonItem
    readonly property alias leadingArea: leadingAreaItem
    readonly property alias menu: menuLoader
    readonly property alias moreButton: moreButtonItem
    readonly property int seenCount: internal.seenCount

    signal downloadFile

    // Whether at least 0.75 of the row lies in the visible part of its list.
    function isMostlyVisible() {
        const view = ListView.view;
        if (!view || height <= 0)
            return false;
        const top = Math.max(y, view.contentY);
        const bottom = Math.min(y + height, view.contentY + view.height);
        return bottom - top >= 0.75 * height;
    }

    Accessible.name: Utils.shownName(fileName)
    QQC.ToolTip.visible: PlatformUIFeatures.tooltipSupport && text !== "" && leadingAreaItem.isHovered && primaryText.truncated
    description: {
        if (!fileEntry)
            return "";
        const size = fileEntry.fileSizeBytes > 0 ? Utils.formatFileSize(fileEntry.fileSizeBytes) : "";
        const name = Utils.shownName(fileEntry.createdByUserName);
        if (name === "")
            return size;
        return size === "" ? name : name + " · " + size;
    }
    fileName: fileEntry ? fileEntry.filename : ""
    fileType: fileEntry ? fileEntry.fileType : FileShareFileType.Unknown
    interactive: true
    objectName: "FileShareListItem " + (fileEntry ? fileEntry.id : "")
    text: Utils.shownFileName(fileName)

    ListView.onPooled: menuLoader.close()
    onFileEntryChanged: {
        menuLoader.close();
        internal.seenCount = 0;
        internal.mostlyVisible = false;
    }

    primary.children: ZentraControls.BaseControl {
        id: leadingAreaItem

        Accessible.name: Utils.shownName(root.fileName)
        Accessible.role: Accessible.CheckBox
        activeFocusOnTab: ZentraAccessibility.fullTabNavigation
        anchors.fill: parent
        hoverEnabled: true
        objectName: "FileShareListItem leading"

        onClicked: root.clicked()

        ControlIndicatorIcon {
            anchors.centerIn: parent
            checked: root.isSelected
            enabled: !!root.fileEntry && root.fileEntry.canDownload
            visible: leadingAreaItem.isHovered || root.isInMultiSelect
        }
        FileShareIconFileType {
            id: typeIcon

            anchors.centerIn: parent
            fileType: root.fileType
            visible: !leadingAreaItem.isHovered && !root.isInMultiSelect

            NotificationBadge {
                animated: false
                height: DesignTokens.sizeSpacingXSmall
                objectName: "FileShareListItem new badge"
                show: !!root.fileEntry && root.fileEntry.isNew
                width: DesignTokens.sizeSpacingXSmall
                x: parent.width - width + DesignTokens.sizeSpacingXxxSmall
                y: -DesignTokens.sizeSpacingXxxSmall
            }
        }
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall

        FileShareStatusIcon {
            id: accessIcon

            anchors.verticalCenter: parent.verticalCenter
            name: !root.fileEntry ? "" : root.fileEntry.accessLevel === FileShareAccessLevel.HiddenForParticipants
                                         ? Icons.iconVisibilityOff : Icons.iconFileDownloadOff
            objectName: "FileShareListItem access"
            tooltipText: !root.fileEntry ? "" : root.fileEntry.accessLevel === FileShareAccessLevel.HiddenForParticipants
                                                ? I18n.dTr("file_share", "tr_file_share_access_level_hidden_short")
                                                : I18n.dTr("file_share", "tr_file_share_access_level_visible_short")
            visible: root.hasManagePermissions && !!root.fileEntry
                     && root.fileEntry.accessLevel !== FileShareAccessLevel.VisibleDownloadableForParticipants
        }
        FileShareStatusIcon {
            id: pinIcon

            anchors.verticalCenter: parent.verticalCenter
            name: Icons.iconPushPin
            objectName: "FileShareListItem pin"
            tooltipText: pinnedFrom.subroom
                         ? I18n.dTr("file_share", "tr_file_share_pinned_from_group")
                               .arg(Utils.shownName(app.getSubroomName(pinnedFrom.subroom, app.currentRoom)))
                         : I18n.dTr("file_share", "tr_file_share_pinned_to_lobby")
            visible: !!root.fileEntry && root.fileEntry.displayedInLobby

            Loader {
                id: pinnedFrom

                readonly property var subroom: active && item ? (item as SubroomProxyModel).firstSubroom : null
                readonly property string currentSubroomId: App.subroomModel && App.subroomModel.currentSubroom
                                                           ? String(App.subroomModel.currentSubroom.id) : ""

                active: pinIcon.visible && root.fileEntry.subroomId !== "" && root.fileEntry.subroomId !== currentSubroomId

                sourceComponent: SubroomProxyModel {
                    filterSubroomIds: [root.fileEntry.subroomId]
                    sourceModel: App.subroomModel
                }
            }
        }
        DividerVertical {
            anchors.verticalCenter: parent.verticalCenter
            visible: (accessIcon.visible || pinIcon.visible) && !root.isInMultiSelect
        }
        ButtonRound {
            id: moreButtonItem

            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            flat: true
            icon.name: Icons.iconMoreVert
            objectName: "FileShareListItem more"
            text: I18n.dTr("control", "tr_more_options")
            visible: !root.isInMultiSelect

            onClicked: {
                seenLater.restart();
                menuLoader.open();
            }
        }
        ButtonRound {
            id: downloadButtonItem

            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            enabled: !!root.fileEntry && root.fileEntry.canDownload
            icon.name: Icons.iconFileDownload
            iconSize: DesignTokens.sizeIconSmall
            objectName: "FileShareListItem download"
            text: I18n.dTr("file_share", "tr_file_share_download")
            type: ComponentStyle.ButtonType.Accent
            visible: !(root.isInMultiSelect && internal.multiDownloadAvailable)

            onClicked: {
                seenLater.restart();
                root.downloadFile();
            }
        }
    }

    DialogLoader {
        id: menuLoader

        objectName: "FileShareListItem menu"

        sourceComponent: SelectMenu {
            id: menu

            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: moreButtonItem
            behavior.attached.verticalMargin: moreButtonItem.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
            enableTopPadding: stack.atRoot
            preferredWidth: stack.currentView === reportView ? DesignTokens.sizeWidthContextMenuBase
                                                             : DesignTokens.sizeWidthContextMenuXSmall

            StackView {
                id: stack

                height: currentView ? currentView.height : 0
                rootView: rootView
                width: parent ? parent.width : 0

                FileShareMenuContextItem {
                    id: rootView

                    canChangeVisibility: root.hasManagePermissions
                    fileEntry: root.fileEntry
                    shareWithLobbyChecked: !!root.fileEntry && root.fileEntry.displayedInLobby
                    shareWithLobbyVisible: root.hasManagePermissions && !!root.fileEntry
                                           && root.fileEntry.category === FileShareCategory.ParticipantFiles

                    onAccessLevelRequested: stack.push(accessView)
                    onDeleteRequested: {
                        deleteDialog.open();
                        menuLoader.close();
                    }
                    onGoBack: menuLoader.close()
                    onMoreRequested: stack.push(moreView)
                    onShareWithLobbyRequested: share => {
                        App.fileShareManager.requestDisplayFilesInLobby([root.fileEntry.id], share);
                        menuLoader.close();
                    }
                }
                FileShareMenuAccess {
                    id: accessView

                    onAccessLevelChanged: menuLoader.close()
                    onGoBack: stack.pop()

                    fileModel: FileShareProxyModel {
                        filterFileIds: root.fileEntry ? [root.fileEntry.id] : []
                        sourceModel: App.fileShareManager.fileShareModel
                    }
                }
                FileShareMenuMore {
                    id: moreView

                    onGoBack: stack.pop()
                    onReportRequested: stack.push(reportView)
                }
                FileShareMenuReport {
                    id: reportView

                    fileEntry: root.fileEntry

                    onGoBack: stack.pop()
                    onReportDialogRequested: (recipient, subject, body, mailtoUrl) => reportDialog.openWithData(
                                                 recipient, subject, body, mailtoUrl)
                    onReportSent: menuLoader.close()
                }
            }
        }
    }
    FileShareDialogDelete {
        id: deleteDialog

        fileCount: 1
        objectName: "FileShareListItem delete dialog"

        onConfirmed: {
            if (root.fileEntry)
                App.fileShareManager.requestRemoveFiles([root.fileEntry.id]);
        }
    }
    FileShareDialogReport {
        id: reportDialog

        objectName: "FileShareListItem report dialog"
    }
    // Marks the entry seen on the next turn of the event loop, once the click
    // that asked for it is handled.
    Timer {
        id: seenLater

        interval: 0

        onTriggered: internal.markSeen()
    }
    // The seen tracker, only while the entry is new and the row shows.
    Timer {
        interval: internal.mostlyVisible ? root.seenIntervalMostlyVisible : root.seenIntervalOtherwise
        repeat: true
        running: root.visible && !!root.fileEntry && root.fileEntry.isNew

        onTriggered: {
            internal.mostlyVisible = root.isMostlyVisible();
            if (!internal.mostlyVisible)
                return;
            internal.seenCount += 1;
            if (internal.seenCount >= 10)
                internal.markSeen();
        }
    }
    QtObject {
        id: internal

        property bool mostlyVisible: false
        readonly property bool multiDownloadAvailable: typeof app !== "undefined" && !!app && !!app.uiFeatureAccessManager
                                                       && app.uiFeatureAccessManager.featureMultiDownloadAvailable === true
        property int seenCount: 0

        function markSeen() {
            if (root.fileEntry && root.fileEntry.isNew)
                root.fileEntry.markAsSeen();
        }
    }
}
