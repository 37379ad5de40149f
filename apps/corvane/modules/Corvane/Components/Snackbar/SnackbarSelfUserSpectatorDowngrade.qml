import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the stage, once, after the room demoted the user to spectator for lack of
// room.
SnackbarMessageLoader {
    id: root

    property bool wasShown: false

    load: !!app.selfUser && app.selfUser.downgradedToSpectator === true && App.appState.viewState === AppState.Stage && !wasShown
    objectName: "SnackbarSelfUserSpectatorDowngrade"

    Connections {
        function onSpectatorChanged() {
            if (!app.selfUser.spectator)
                root.wasShown = true;
        }

        ignoreUnknownSignals: true
        target: app.selfUser || null
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_downgraded_to_spectator_description")
        icon.source: Icons.iconSpectatorCount
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_downgraded_to_spectator_title")
        type: NotificationType.Info

        closeButton.onClicked: root.wasShown = true
    }
}
