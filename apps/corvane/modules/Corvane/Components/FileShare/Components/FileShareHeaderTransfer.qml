import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The head of the transfer dialog: how the transfers of one category stand,
// their count, and "Cancel" while any is active or files are being prepared,
// else "Clear all".
Item {
    id: root

    required property bool isPreparing
    required property FileShareTransferProxyModel proxyModel

    readonly property int activeCount: proxyModel.activeDownloadCount + proxyModel.activeUploadCount
    readonly property alias actionButton: actionButtonItem
    readonly property string stateName: {
        if (proxyModel.size === 0 && !isPreparing)
            return "no_transfer";
        if (isPreparing || activeCount > 0)
            return "in_progress";
        if (proxyModel.errorCount > 0)
            return "error";
        if (proxyModel.size === proxyModel.abortedCount)
            return "cancelled";
        return "success";
    }

    implicitHeight: DesignTokens.sizeHeightListItemSmall
    width: parent ? parent.width : 0

    Row {
        id: iconRow

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.verticalCenter: parent.verticalCenter

        BusyIndicator {
            color: DesignTokens.colorBackgroundBusyIndicatorBase
            objectName: "FileShareHeaderTransfer busy"
            size: DesignTokens.sizeIconMedium
            visible: root.stateName === "in_progress" && root.isPreparing

            Accessible.name: I18n.dTr("accessible", "tr_loading_content")
        }
        ProgressIndicator {
            progress: root.proxyModel.allTransferProgress
            showCompletionState: false
            size: DesignTokens.sizeIconMedium
            visible: root.stateName === "in_progress" && !root.isPreparing
        }
        Icon {
            color: {
                switch (root.stateName) {
                case "error":
                    return DesignTokens.colorIconFeedbackDanger;
                case "cancelled":
                    return DesignTokens.colorIconHint;
                case "success":
                    return DesignTokens.colorIconFeedbackInfo;
                default:
                    return DesignTokens.colorIconPrimary;
                }
            }
            name: {
                switch (root.stateName) {
                case "error":
                    return Icons.iconError;
                case "cancelled":
                    return Icons.iconCancel;
                case "success":
                    return Icons.iconCheckCircle;
                default:
                    return Icons.iconSchedule;
                }
            }
            objectName: "FileShareHeaderTransfer state icon"
            visible: root.stateName !== "in_progress"
        }
    }
    TextH4 {
        anchors.left: iconRow.right
        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
        anchors.right: actionButtonItem.visible ? actionButtonItem.left : parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        objectName: "FileShareHeaderTransfer title"
        size: DesignTokens.sizeFontMedium
        text: root.isPreparing ? I18n.dTr("file_share", "tr_transfer_preparing")
                               : root.activeCount > 0 ? I18n.dTr("file_share", "tr_transfer_activity_count", "", root.activeCount)
                                                      : I18n.dTr("file_share", "tr_transfer_activity")
    }
    Button {
        id: actionButtonItem

        readonly property bool cancels: root.activeCount + (root.isPreparing ? 1 : 0) > 0

        Accessible.name: text
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        anchors.verticalCenter: parent.verticalCenter
        display: QQC.AbstractButton.TextOnly
        objectName: "FileShareHeaderTransfer action"
        preferredWidth: 0
        text: cancels ? I18n.dTr("control", "tr_cancel") : I18n.dTr("file_share", "tr_clear_list")
        visible: root.proxyModel.size > 0 || root.isPreparing

        onClicked: {
            const ids = [];
            for (let i = 0; i < allIds.ids.length; ++i)
                ids.push(Number(allIds.ids[i]));
            App.fileShareManager.abortOrClearTransfers(ids);
        }
    }
    IdCollector {
        id: allIds

        sourceModel: FileShareTransferProxyModel {
            categoryFilter: root.proxyModel.categoryFilter
            sourceModel: root.proxyModel.sourceModel
        }
    }
}
