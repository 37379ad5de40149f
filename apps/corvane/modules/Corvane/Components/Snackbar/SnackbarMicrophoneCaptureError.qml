import QtQuick
import Zentra
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The open microphone reports an error (and access is not what is missing):
// another microphone should be chosen. Closing it postpones it until the
// microphone changes.
SnackbarMessageLoader {
    id: root

    property alias debounceInterval: denied.delayOff

    load: !denied.value
          && ((App.appState.viewState === AppState.Stage && !!app.audio && app.audio.upstreamConnected === true)
              || App.appState.viewState === AppState.QuickSetup)
          && App.audioDeviceManager.inputOpen && App.audioDeviceManager.inputState === AudioDeviceManager.Error && !__postponed
    objectName: "SnackbarMicrophoneCaptureError"

    DelayedFlag {
        id: denied

        delayOff: 500
        delayOn: 0
        targetValue: App.audioDeviceManager.microphoneAccessDenied
    }
    Connections {
        function onInputDeviceChanged() {
            root.__postponed = false;
        }

        target: App.audioDeviceManager
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_microphone_error_description")
        icon.source: Icons.iconMicOff
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_microphone_error_title")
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

            customViewName: "SnackbarMicrophoneCaptureError"
            properties: ({ "CountMicCaptureError": root.__activationCount, "CountMicCaptureErrorPostponed": root.__postponeCount })
            view: root
        }
    }
}
