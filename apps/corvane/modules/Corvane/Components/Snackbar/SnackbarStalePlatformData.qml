import QtQuick
import Corvane.Analytics
import Corvane.UIKit
import ruzazu

// Outside the stage, while the platform's data is stale after its first
// fetch: a notice that the page may be out of date, with a network check a
// click away where the platform offers one.
SnackbarMessageLoader {
    id: root

    load: App.appState.viewState !== AppState.Stage && App.platformManager.initialFetchCompleted
          && App.platformManager.hasStaleData && App.platformManager.refCounter > 0
    objectName: "SnackbarStalePlatformData"

    snackbar: Snackbar {
        busyIndicator.visible: true
        description.text: app.platformSupportsNetworkCheck ? I18n.dTr("infomessage", "tr_stale_platform_data_desc") : ""
        interactive: app.platformSupportsNetworkCheck === true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_stale_platform_data")
        type: NotificationType.Info

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        onClicked: App.appState.gotoNetworkCheck()

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarStalePlatformData"
            properties: ({ "CountStalePlatformData": root.__activationCount })
            view: root
        }
    }
}
