import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One upload or download of the transfer dialog: its state in the secondary
// line, and the actions its state allows (cancel or dismiss, clear, show in
// folder, open). The owner sets fileName, fileType and transferId from the
// model's roles; the others are taken as required roles.
ListItemFileBase {
    id: root

    required property bool canOpenInFolder
    required property string createdByUserName
    required property string filePath
    required property double fileSizeBytes
    required property int progress
    required property int status
    required property int transferType
    // The transfer's id: the model's role "id" (a name QML keeps for itself).
    property int transferId: -1

    readonly property bool aborted: status === FileShareTransferStatus.Aborted
    readonly property bool completedDownload: success && download
    readonly property bool download: transferType === FileShareTransferModel.Download
    readonly property bool error: status === FileShareTransferStatus.Error
                                  || status === FileShareTransferStatus.ErrorInsufficientStorage
    readonly property bool inProgress: status === FileShareTransferStatus.Started
    readonly property bool insufficientStorage: status === FileShareTransferStatus.ErrorInsufficientStorage
    readonly property bool pendingResponse: inProgress && progress === 100
    readonly property bool queued: status === FileShareTransferStatus.Queued
    readonly property bool showCancel: error || aborted || queued || inProgress
    readonly property bool success: status === FileShareTransferStatus.Finished

    signal openDownloadDirectory(string filePath)
    signal openFile(string filePath)

    Accessible.name: Utils.shownName(fileName)
    description: {
        const size = Utils.formatFileSize(root.fileSizeBytes);
        if (root.aborted)
            return I18n.dTr("file_share", "tr_transfer_aborted");
        if (root.insufficientStorage)
            return I18n.dTr("file_share", "tr_transfer_failed_insufficient_storage");
        if (root.error)
            return I18n.dTr("file_share", "tr_transfer_failed");
        if (root.queued)
            return I18n.dTr("file_share", "tr_transfer_queued");
        if (root.inProgress && root.progress > 0 && root.progress < 100)
            return Utils.formatFileSize(Math.round(root.progress / 100 * root.fileSizeBytes)) + " / " + size;
        if (root.pendingResponse)
            return size + " · " + I18n.dTr("file_share", "tr_transfer_processing");
        if (root.createdByUserName !== "")
            return Utils.shownName(root.createdByUserName) + " · " + size;
        return size;
    }
    objectName: "FileShareListItemTransfer " + transferId
    primaryText.textFormat: Text.PlainText
    secondaryText.color: error ? DesignTokens.colorFeedbackDangerBase : DesignTokens.colorFontSecondary
    secondaryText.textFormat: Text.PlainText
    text: Utils.shownFileName(fileName)

    primary.children: FileShareIconFileType {
        anchors.centerIn: parent
        fileType: root.fileType
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXSmall

        ButtonRound {
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            flat: true
            icon.name: Icons.iconClose
            objectName: "FileShareListItemTransfer cancel"
            text: root.inProgress || root.queued ? I18n.dTr("control", "tr_cancel") : I18n.dTr("control", "tr_dismiss")
            visible: root.showCancel

            onClicked: App.fileShareManager.abortOrClearTransfers([root.transferId])
        }
        ButtonRound {
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            flat: true
            icon.name: Icons.iconClose
            objectName: "FileShareListItemTransfer clear"
            text: I18n.dTr("control", "tr_clear")
            visible: root.success

            onClicked: App.fileShareManager.abortOrClearTransfers([root.transferId])
        }
        ButtonRound {
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            flat: true
            icon.name: Icons.iconFolderOpen
            objectName: "FileShareListItemTransfer show in folder"
            text: I18n.dTr("control", "tr_show_in_folder")
            visible: root.completedDownload && root.canOpenInFolder

            onClicked: root.openDownloadDirectory(root.filePath)
        }
        ButtonAccent {
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            objectName: "FileShareListItemTransfer open"
            preferredWidth: 0
            text: I18n.dTr("control", "tr_open")
            visible: root.completedDownload

            onClicked: root.openFile(root.filePath)
        }
        ProgressIndicator {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "FileShareListItemTransfer progress"
            progress: Math.max(0, Math.min(100, root.progress))
            size: DesignTokens.sizeIconMedium
            visible: root.inProgress && !busy.visible
        }
        BusyIndicator {
            id: busy

            anchors.verticalCenter: parent.verticalCenter
            objectName: "FileShareListItemTransfer busy"
            size: DesignTokens.sizeIconMedium
            visible: root.queued || (root.inProgress && root.progress <= 0) || root.pendingResponse

            Accessible.name: I18n.dTr("accessible", "tr_loading_content")
        }
    }
}
