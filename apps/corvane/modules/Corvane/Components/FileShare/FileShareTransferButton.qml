import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components.FileShare.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The transfers of one category: shows whether files are being prepared or
// transferred and whether finished transfers are unread, and opens their
// dialog. The dialog opens by itself when a new transfer becomes active while
// it is closed.
ButtonRound {
    id: root

    readonly property int activeTransfers: proxyModel.activeDownloadCount + proxyModel.activeUploadCount
    property Item dialogAttachTarget: null
    property real dialogVerticalMargin: 0
    readonly property alias dialogLoader: dialogLoaderItem
    property int fileShareCategory: FileShareCategory.ParticipantFiles
    readonly property bool preparing: App.fileShareManager.preparingFileCount > 0
    readonly property alias proxyModel: proxyModelItem
    readonly property string stateName: {
        if (preparing)
            return "preparing";
        if (activeTransfers > 0)
            return "transferring";
        if (unreadNotifications && proxyModel.errorCount > 0)
            return "transfer_complete_with_errors";
        if (unreadNotifications && proxyModel.size - activeTransfers - proxyModel.errorCount - proxyModel.abortedCount > 0)
            return "completed";
        return "";
    }
    property bool unreadNotifications: false

    // The dialog's preferred width for a main window |windowWidth| wide on a
    // screen |screenWidth| wide (0: no screen known).
    function dialogWidth(windowWidth, screenWidth) {
        const sidebarWidth = DesignTokens.sizeWidthSidebarStageBase - 2 * DesignTokens.sizeSpacingXSmall;
        const screen = screenWidth > 0 ? screenWidth : sidebarWidth;
        if (windowWidth < 576)
            return 0.9 * screen;
        if (windowWidth < 992)
            return Math.min(0.5 * screen, sidebarWidth);
        return Math.min(0.3 * screen, sidebarWidth);
    }

    Accessible.name: text
    QQC.ToolTip.text: text
    QQC.ToolTip.visible: PlatformUIFeatures.tooltipSupport && isHovered
    colorContent: stateName === "transfer_complete_with_errors" ? DesignTokens.colorBackgroundButtonDangerBase
                                                                 : DesignTokens.colorIconSecondary
    colorContentFlat: colorContent
    display: QQC.AbstractButton.IconOnly
    icon.name: Icons.iconSwapVert
    iconSize: DesignTokens.sizeIconSmall
    objectName: "FileShareTransferButton"
    text: I18n.dTr("file_share", "tr_transfer_activity")

    onClicked: dialogLoaderItem.open()
    onVisibleChanged: {
        if (!visible)
            dialogLoaderItem.close();
    }

    BusyIndicator {
        anchors.centerIn: parent
        color: DesignTokens.colorBackgroundBusyIndicatorBase
        objectName: "FileShareTransferButton busy"
        size: DesignTokens.sizeIconMedium
        visible: root.stateName === "preparing"

        Accessible.name: I18n.dTr("accessible", "tr_loading_content")
    }
    ProgressIndicator {
        anchors.centerIn: parent
        color: root.stateName === "transfer_complete_with_errors" ? DesignTokens.colorBackgroundButtonDangerBase
                                                                   : DesignTokens.colorBackgroundBusyIndicatorBase
        objectName: "FileShareTransferButton progress"
        progress: root.proxyModel.allTransferProgress
        showCompletionState: false
        size: DesignTokens.sizeIconMedium
        visible: root.stateName === "transferring" || root.stateName === "transfer_complete_with_errors"
                 || root.stateName === "completed"
    }
    FileShareTransferProxyModel {
        id: proxyModelItem

        categoryFilter: [root.fileShareCategory]
        collapsedSections: collapseState.collapsedSections
        sourceModel: App.fileShareManager.fileShareTransferModel
    }
    CollapseSectionState {
        id: collapseState
    }
    Connections {
        function onActiveDownloadCountChanged() {
            internal.activeChanged();
        }
        function onActiveUploadCountChanged() {
            internal.activeChanged();
        }
        function onErrorCountChanged() {
            root.unreadNotifications = !dialogLoaderItem.isOpen;
        }

        target: proxyModelItem
    }
    QtObject {
        id: internal

        property int lastActiveCount: 0
        // The main window's screen (a QScreen: the window's own type, unlike a
        // QML Window, offers no screen information object), or null.
        readonly property var mainScreen: typeof app !== "undefined" && app && app.screen ? app.screen : null
        // The available area of that screen, or null where none is known.
        readonly property var screenArea: mainScreen && mainScreen.availableGeometry && mainScreen.availableGeometry.width > 0
                                          ? mainScreen.availableGeometry : null
        // With both kinds present the list has sections; without, none stay collapsed.
        readonly property bool sectioned: proxyModelItem.downloadCount > 0 && proxyModelItem.uploadCount > 0

        function activeChanged() {
            const open = dialogLoaderItem.isOpen;
            root.unreadNotifications = !open;
            const active = root.activeTransfers;
            if (active > lastActiveCount && !open)
                dialogLoaderItem.open();
            lastActiveCount = active;
        }

        onSectionedChanged: {
            if (!sectioned)
                collapseState.clearCollapsed();
        }
    }
    DialogLoader {
        id: dialogLoaderItem

        objectName: "FileShareTransferButton dialog"

        onIsOpenChanged: {
            if (isOpen)
                root.unreadNotifications = false;
        }

        sourceComponent: Dialog {
            id: dialog

            readonly property real maximumListHeight: Math.min(0.5 * (internal.screenArea ? internal.screenArea.height : 800), 400)

            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: root.dialogAttachTarget
            behavior.attached.verticalMargin: root.dialogVerticalMargin
            behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
            behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
            behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
            colorOverlay: DesignTokens.colorBaseTransparent
            panel.autoSizeHeight: true
            preferredWidth: root.dialogWidth(typeof app !== "undefined" && app ? app.width : 0,
                                             internal.screenArea ? internal.screenArea.width : 0)

            header: FileShareHeaderTransfer {
                isPreparing: root.preparing
                proxyModel: root.proxyModel
                width: parent ? parent.width : 0
            }

            Column {
                width: parent ? parent.width : 0

                DividerFullBleed {}
                ListView {
                    id: transferList

                    readonly property real naturalHeight: count > 0 ? contentHeight + topMargin + bottomMargin
                                                                    : DesignTokens.sizeHeightListItemSmall + topMargin + bottomMargin

                    boundsBehavior: Flickable.StopAtBounds
                    bottomMargin: DesignTokens.sizeSpacingXSmall
                    cacheBuffer: 400
                    clip: true
                    displayMarginBeginning: 100
                    displayMarginEnd: 100
                    height: Math.min(naturalHeight, dialog.maximumListHeight,
                                     dialog.panel.maximumContentHeight > 0 ? dialog.panel.maximumContentHeight : Infinity)
                    model: root.proxyModel
                    objectName: "FileShareTransferButton list"
                    reuseItems: true
                    section.property: internal.sectioned ? "transferType" : ""
                    topMargin: DesignTokens.sizeSpacingXSmall
                    width: parent.width

                    QQC.ScrollBar.vertical: ScrollBarStyled {}

                    delegate: FileShareListItemTransfer {
                        required property var model

                        collapsed: collapseState.collapsedSections.indexOf(model.transferType === FileShareTransferModel.Download
                                                                  ? "Download" : "Upload") >= 0 && internal.sectioned
                        fileName: model.fileName
                        fileType: model.fileType
                        transferId: model.id
                        width: ListView.view ? ListView.view.width : 0

                        onOpenDownloadDirectory: filePath => App.fileShareManager.showFileInSystemFolder(filePath)
                        onOpenFile: filePath => App.fileShareManager.openFile(filePath)
                    }
                    section.delegate: ListItemSectionHeader {
                        required property string section

                        readonly property bool downloads: section === "Download" || section === String(FileShareTransferModel.Download)

                        count: downloads ? root.proxyModel.downloadCount : root.proxyModel.uploadCount
                        isCollapsed: collapseState.isCollapsed(downloads ? "Download" : "Upload")
                        objectName: "FileShareTransferButton section " + (downloads ? "Download" : "Upload")
                        text: downloads ? I18n.dTr("file_share", "tr_section_downloads")
                                        : I18n.dTr("file_share", "tr_section_uploads")
                        width: ListView.view ? ListView.view.width : 0

                        onToggleRequested: Qt.callLater(collapseState.toggleSection, downloads ? "Download" : "Upload")
                    }

                    Text {
                        anchors.fill: parent
                        anchors.margins: DesignTokens.sizeSpacingMedium
                        color: DesignTokens.colorFontSecondary
                        horizontalAlignment: Text.AlignHCenter
                        objectName: "FileShareTransferButton empty"
                        text: I18n.dTr("file_share", "tr_no_file_transfers_history")
                        verticalAlignment: Text.AlignVCenter
                        visible: transferList.count === 0
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
