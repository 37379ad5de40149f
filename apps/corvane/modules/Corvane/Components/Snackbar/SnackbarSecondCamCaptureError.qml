import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The second camera, shared as media, delivers no pictures.
SnackbarMessageLoader {
    id: root

    load: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMediaShareAvailable === true && !!app.video
          && app.video.enableSecondCamInput === true && !!app.video.screenCapture && app.video.screenCapture.captureTimedOut === true
          && !!app.video.cameraAccessChecker && app.video.cameraAccessChecker.isAuthorized === true
    objectName: "SnackbarSecondCamCaptureError"

    snackbar: Snackbar {
        description.text: I18n.dTr("infomessage", "tr_second_camera_error_description")
        icon.source: Icons.iconMediaShare
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_second_camera_error_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarSecondCamCaptureError"
            properties: ({ "CountSecondCamCaptureError": root.__activationCount })
            view: root
        }
    }
}
