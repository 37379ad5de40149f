import QtQuick
import Zentra
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage, while the system denies the camera to a user who may send
// video. Closing it keeps it away while the window lives. Linux has no pane
// that grants the camera, so there the card only says what to check.
SnackbarMessageLoader {
    id: root

    readonly property bool clickable: !Platform.osLinux

    load: App.appState.viewState === AppState.Stage && !!app.selfUser && app.selfUser.videoAllowed === true && !!app.video
          && !!app.video.cameraAccessChecker && !app.video.cameraAccessChecker.ignoredByUser
          && app.video.cameraAccessChecker.isDenied === true
    objectName: "SnackbarCameraAccessDenied"

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: Platform.osLinux ? I18n.dTr("infomessage", "tr_camera_access_denied_description_linux")
                          : Platform.osAndroid ? I18n.dTr("infomessage", "tr_camera_access_denied_description_android")
                          : I18n.dTr("infomessage", "tr_camera_access_denied_description")
        icon.source: Icons.iconVideocamOff
        interactive: root.clickable
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_camera_access_denied_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        closeButton.onClicked: app.video.cameraAccessChecker.ignoredByUser = true
        onClicked: {
            if (root.clickable)
                App.systemUtilities.requestCameraAccess();
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarCameraAccessDenied"
            properties: ({ "CountCameraAccessDenied": root.__activationCount })
            view: root
        }
    }
}
