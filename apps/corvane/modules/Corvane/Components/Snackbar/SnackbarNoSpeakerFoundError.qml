import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage without any speaker. Closing it postpones it until a speaker
// appears.
SnackbarMessageLoader {
    id: root

    load: App.appState.viewState === AppState.Stage && App.audioDeviceManager.outputDeviceModel.empty && !__postponed
    objectName: "SnackbarNoSpeakerFoundError"

    Connections {
        function onEmptyChanged() {
            if (!App.audioDeviceManager.outputDeviceModel.empty)
                root.__postponed = false;
        }

        target: App.audioDeviceManager.outputDeviceModel
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_speaker_no_devices_found_description")
        icon.source: Icons.iconVolumeOff
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_speaker_no_devices_found_title")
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

            customViewName: "SnackbarNoSpeakerFoundError"
            properties: ({ "CountNoSpeakerFound": root.__activationCount, "CountNoSpeakerFoundPostponed": root.__postponeCount })
            view: root
        }
    }
}
