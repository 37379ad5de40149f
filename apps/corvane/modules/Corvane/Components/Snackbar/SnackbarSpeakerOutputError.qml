import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage, the open speaker reports an error: another speaker should be
// chosen. Closing it postpones it until the speaker changes.
SnackbarMessageLoader {
    id: root

    load: App.appState.viewState === AppState.Stage && App.audioDeviceManager.outputOpen
          && App.audioDeviceManager.outputState === AudioDeviceManager.Error
          && !App.audioDeviceManager.outputDeviceModel.empty && !__postponed
    objectName: "SnackbarSpeakerOutputError"

    Connections {
        function onOutputDeviceChanged() {
            root.__postponed = false;
        }

        target: App.audioDeviceManager
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_speaker_error_description")
        icon.source: Icons.iconVolumeOff
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_speaker_error_title")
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

            customViewName: "SnackbarSpeakerOutputError"
            properties: ({ "CountSpeakerOutputError": root.__activationCount, "CountSpeakerOutputErrorPostponed": root.__postponeCount })
            view: root
        }
    }
}
