import QtQuick
import Zentra
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage and in the quick setup while the system denies the
// microphone. Closing it postpones it: after the first close it returns within
// the return interval while access stays denied, after the second only once
// the microphone has opened and is denied again.
SnackbarMessageLoader {
    id: root

    // How long the denial must have ended before the card goes.
    property alias debounceInterval: denied.delayOff
    // How soon a first postponement lifts by itself.
    property alias returnInterval: returnTimer.interval

    load: denied.value && (App.appState.viewState === AppState.Stage || App.appState.viewState === AppState.QuickSetup)
          && !__postponed
    objectName: "SnackbarMicrophoneAccessDenied"

    DelayedFlag {
        id: denied

        delayOff: 500
        delayOn: 0
        targetValue: App.audioDeviceManager.microphoneAccessDenied
    }
    Timer {
        id: returnTimer

        interval: 60000
        objectName: "SnackbarMicrophoneAccessDenied return"
        running: root.__postponeCount < 2

        onTriggered: root.__postponed = false
    }
    Connections {
        function onInputStateChanged(state) {
            if (state === AudioDeviceManager.Open)
                root.__postponed = false;
        }

        target: App.audioDeviceManager
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: Platform.osWindows ? I18n.dTr("infomessage", "tr_microphone_access_denied_description_windows")
                          : Platform.osMacOS ? I18n.dTr("infomessage", "tr_microphone_access_denied_description_macos")
                          : Platform.osAndroid || Platform.osIOS ? I18n.dTr("infomessage", "tr_microphone_access_denied_description_android_ios")
                          : I18n.dTr("infomessage", "tr_microphone_access_denied_description_generic")
        icon.source: Icons.iconMicOff
        // (Only where the system has a settings pane to open.)
        interactive: Platform.osWindows || Platform.osMacOS || Platform.osAndroid || Platform.osIOS
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_microphone_access_denied_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        closeButton.onClicked: {
            root.__postponed = true;
            ++root.__postponeCount;
        }
        onClicked: App.systemUtilities.requestMicrophoneAccess()

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarMicrophoneAccessDenied"
            properties: ({ "CountMicAccessDenied": root.__activationCount, "CountMicAccessDeniedPostponed": root.__postponeCount })
            view: root
        }
    }
}
