import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage during a break; a click ends the break.
SnackbarMessageLoader {
    id: root

    load: App.appState.viewState === AppState.Stage && App.clientService.coffeeBreak
    objectName: "SnackbarCoffeeBreak"

    snackbar: Snackbar {
        description.text: I18n.dTr("infomessage", "tr_on_break_description")
        icon.source: Icons.iconFreeBreakfast
        interactive: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_on_break_title")
        type: NotificationType.Warning

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        onClicked: App.clientService.coffeeBreak = false

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarCoffeeBreak"
            view: root
        }
    }
}
