import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import Corvane.Util
import ruzazu

// Why the room connection ended. The error code is copied when the view is
// made, so the texts stay while the view fades out after the error has been
// cleared.
PanelAppStateView {
    id: root

    // Copied once, when the view is made; not bound.
    property int errorCode: ServiceError.NoError

    allowGoBackAction: true

    Component.onCompleted: errorCode = App.clientService.errorCode
    onGoBack: App.clientService.clearErrorCode()

    BaseAppStateErrorContent {
        id: content

        description.text: {
            switch (root.errorCode) {
            case ServiceError.OtherClientConnected:
                return I18n.dTr("roomerror", "tr_other_client_connected_desc");
            case ServiceError.QuotaExceeded:
                return I18n.dTr("roomerror", "tr_room_quota_exceeded_desc");
            case ServiceError.InsufficientPermissions:
                return I18n.dTr("roomerror", "tr_insufficient_permissions_desc");
            case ServiceError.TokenOutdated:
                return I18n.dTr("roomerror", "tr_token_outdated_desc");
            case ServiceError.MeetingEnded:
                return I18n.dTr("roomerror", "tr_meeting_ended_desc");
            case ServiceError.RoomDeleted:
                return I18n.dTr("roomerror", "tr_room_deleted_desc");
            default:
                return I18n.dTr("roomerror", "tr_unknown_error_desc_%1").arg(root.errorCode);
            }
        }
        icon.source: {
            switch (root.errorCode) {
            case ServiceError.OtherClientConnected:
                return Icons.iconDevices;
            case ServiceError.QuotaExceeded:
                return Icons.iconGroup;
            case ServiceError.InsufficientPermissions:
            case ServiceError.TokenOutdated:
                return Icons.iconLock;
            case ServiceError.MeetingEnded:
                return Icons.iconMeetingEnded;
            default:
                return Icons.iconWarning;
            }
        }
        infoDescription.text: I18n.dTr("control", "tr_need_help")
        infoTextLink.linkText: I18n.dTr("control", "tr_open_support_center")
        objectName: "RoomErrorView content"
        primaryButton.text: App.clientService.loggedIn ? I18n.dTr("control", "tr_back_to_home")
                                                       : I18n.dTr("control", "tr_back_to_login")
        title.text: {
            switch (root.errorCode) {
            case ServiceError.OtherClientConnected:
                return I18n.dTr("roomerror", "tr_other_client_connected_title");
            case ServiceError.QuotaExceeded:
                return I18n.dTr("roomerror", "tr_room_quota_exceeded_title");
            case ServiceError.InsufficientPermissions:
                return I18n.dTr("roomerror", "tr_insufficient_permissions_title");
            case ServiceError.TokenOutdated:
                return I18n.dTr("roomerror", "tr_token_outdated_title");
            case ServiceError.MeetingEnded:
                return I18n.dTr("roomerror", "tr_meeting_ended_title");
            case ServiceError.RoomDeleted:
                return I18n.dTr("roomerror", "tr_room_deleted_title");
            default:
                return I18n.dTr("roomerror", "tr_unknown_error_title");
            }
        }

        Connections {
            function onClicked() {
                App.clientService.clearErrorCode();
            }

            target: content.primaryButton
        }
        Connections {
            function onClicked() {
                ExternalLink.supportCenter("");
            }

            target: content.infoTextLink
        }
    }
}
