import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage, the allowed camera delivers no pictures. Closing it postpones
// it until another camera is chosen; after a first close it returns within the
// return interval.
SnackbarMessageLoader {
    id: root

    property alias returnInterval: returnTimer.interval

    load: App.appState.viewState === AppState.Stage && !__postponed && !!app.video && !!app.video.upstreamFaceVideoCapture
          && app.video.upstreamFaceVideoCapture.captureTimedOut === true && !!app.video.cameraAccessChecker
          && app.video.cameraAccessChecker.isAuthorized === true
    objectName: "SnackbarFacecamCaptureError"

    Timer {
        id: returnTimer

        interval: 60000
        running: root.__postponeCount < 2

        onTriggered: root.__postponed = false
    }
    Connections {
        function onSelectedFaceVideoCameraCaptureDeviceChanged() {
            root.__postponed = false;
        }

        ignoreUnknownSignals: true
        target: app.video || null
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_camera_error_description")
        icon.source: Icons.iconVideocamOff
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_camera_error_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        closeButton.onClicked: {
            root.__postponed = true;
            ++root.__postponeCount;
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarFacecamCaptureError"
            properties: ({ "CountFaceCamCaptureError": root.__activationCount, "CountFaceCamCaptureErrorPostponed": root.__postponeCount })
            view: root
        }
    }
}
