import QtQuick
import Zentra
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The last screen capture failed. A permission failure says where access is
// granted; only macOS has a settings pane the card could open. The error is
// forgotten once the message is gone.
SnackbarMessageLoader {
    id: root

    property bool _hasScreenCaptureError: false
    property string descriptionText: ""
    property bool interactive: false

    load: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMediaShareAvailable === true && _hasScreenCaptureError
    objectName: "SnackbarScreenShareError"

    onActiveChanged: {
        if (!active)
            _hasScreenCaptureError = false;
    }

    Connections {
        function onError(errorType) {
            if (errorType === CaptureDeviceBase.Permission) {
                root.descriptionText = I18n.dTr("infomessage", "tr_screenshare_permission_error");
                root.interactive = Platform.osMacOS && ZentraUtils.isMacOSVersionOrNewer(10, 15);
            } else {
                root.descriptionText = "";
                root.interactive = false;
            }
            root._hasScreenCaptureError = true;
        }

        ignoreUnknownSignals: true
        target: app.video && app.video.screenCapture || null
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: root.descriptionText
        icon.source: Icons.iconError
        interactive: root.interactive
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_screenshare_error_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        closeButton.onClicked: root._hasScreenCaptureError = false
        onClicked: {
            if (root.interactive)
                App.systemUtilities.openOSPrivacySettingsScreenshare();
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarScreenShareError"
            properties: ({ "CountScreenShareError": root.__activationCount })
            view: root
        }
    }
}
