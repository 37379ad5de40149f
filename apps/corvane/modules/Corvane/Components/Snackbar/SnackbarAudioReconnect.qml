import QtQuick
import Corvane.Analytics
import Corvane.UIKit
import ruzazu

// "Connecting audio ..." with a busy indicator while the stage's audio
// connection is unhealthy.
SnackbarMessageLoader {
    id: root

    load: App.appState.viewState === AppState.Stage && !!app.audio && app.audio.hasUnhealtyConnection === true
    objectName: "SnackbarAudioReconnect"

    snackbar: Snackbar {
        busyIndicator.visible: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_reconnecting_audio_channel")
        type: NotificationType.Info

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarAudioReconnect"
            properties: ({ "CountAudioReconnect": root.__activationCount })
            view: root
        }
    }
}
