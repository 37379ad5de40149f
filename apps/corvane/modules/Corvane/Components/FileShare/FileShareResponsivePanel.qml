import QtQuick
import Corvane
import Corvane.Components
import Corvane.Components.FileShare.Components
import Corvane.UIKit
import ruzazu

// The file-sharing panel of the sidebar and of its pop-out window: the
// moderators' and the participants' files, side by side when there is room,
// else one at a time under the tabs. It hands the upload speed setting to the
// manager and turns refused uploads into notifications.
PanelSidebarResponsiveBase {
    id: root

    readonly property FileShareModeratorPanel moderatorPanel: contentItem ? (contentItem as Item).children[0] as FileShareModeratorPanel : null
    readonly property alias notificationContext: notificationContextItem
    readonly property FileShareParticipantPanel participantPanel: contentItem ? (contentItem as Item).children[1] as FileShareParticipantPanel
                                                                              : null

    // The notification's title for |error| (an UploadError value; undefined: the generic one).
    function uploadErrorTitle(error) {
        switch (error) {
        case UploadError.StorageQuotaExceeded:
            return I18n.dTr("file_share", "tr_upload_failed_storage_quota_exceeded");
        case UploadError.FileLimitExceeded:
            return I18n.dTr("file_share", "tr_upload_failed_file_limit_exceeded");
        case UploadError.InsufficientDeviceStorage:
            return I18n.dTr("file_share", "tr_upload_failed_insufficient_device_storage");
        default:
            return I18n.dTr("file_share", "tr_upload_request_failed");
        }
    }

    contentPanelManagerTypePrimaryContent: ContentPanelManager.ModeratorFiles
    contentPanelManagerTypeSecondaryContent: ContentPanelManager.ParticipantsFiles
    enableDropShadow: false
    objectName: "FileShareResponsivePanel"
    title: I18n.dTr("accessible", "tr_sidebar_file_share")

    Component.onCompleted: internal.applySpeedLimit()

    content: Row {
        spacing: root.rowSpacing
        width: root.width

        FileShareModeratorPanel {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewPrimaryContentAvailable
            objectName: "FileShareResponsivePanel moderator"
            radius: root.radius
            show: root.showPrimaryContent
            width: root.contentWidth
        }
        FileShareParticipantPanel {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewSecondaryContentAvailable
            objectName: "FileShareResponsivePanel participants"
            radius: root.radius
            show: root.showSecondaryContent
            width: root.contentWidth
        }
    }
    header: FileShareHeaderPanelResponsive {
        contentPanelManager: root.contentPanelManager
        moderatorFileModel: root.moderatorPanel ? root.moderatorPanel.fileModel : null
        participantFileModel: root.participantPanel ? root.participantPanel.fileModel : null
        width: parent ? parent.width : 0
    }

    NotificationContext {
        id: notificationContextItem

        name: "file share"
    }
    Connections {
        function onUploadRequestFailed(error) {
            App.notificationManager.notify(notificationContextItem, NotificationType.Error, NotificationInfo.Priority_Default,
                                           root.uploadErrorTitle(error), "");
        }

        target: App.fileShareManager
    }
    Connections {
        function onValueChanged() {
            internal.applySpeedLimit();
        }

        target: internal.speedSetting
    }
    QtObject {
        id: internal

        readonly property var speedSetting: typeof app !== "undefined" && app && app.settingsFileShare
                                            ? app.settingsFileShare.uploadSpeedLimit : null

        function applySpeedLimit() {
            if (speedSetting && App.fileShareManager)
                App.fileShareManager.uploadSpeedLimit = Number(speedSetting.value);
        }
    }
}
