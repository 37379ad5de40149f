import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// On the stage, once per arrival of spectators (outside a break, for a user
// who is no spectator): a notice, a sound shortly after it, and the card goes
// by itself after a while.
SnackbarMessageLoader {
    id: root

    readonly property bool situation: !App.clientService.coffeeBreak && App.appState.viewState === AppState.Stage
                                      && !!app.selfUser && !app.selfUser.spectator && !!app.spectatorUtilities
                                      && app.spectatorUtilities.spectatorCountWithoutSelf > 0
    // The pause before the sound (the stage's audio output comes up 200 ms
    // after the stage shows), and how long the card stays.
    property int soundDelay: 250
    property int timeout: 7000
    property bool wasShown: false

    load: situation && !wasShown
    objectName: "SnackbarSpectatorJoin"

    onSituationChanged: {
        if (!situation)
            wasShown = false;
    }

    snackbar: Snackbar {
        icon.color: DesignTokens.colorFeedbackDangerBase
        icon.source: Icons.iconRemoveRedEye
        interactive: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_spectator_present")

        onClicked: root.wasShown = true

        Timer {
            interval: root.soundDelay
            running: true

            onTriggered: {
                if (app.settings.notificationStyle.value !== NotificationLevelModel.Off)
                    sound.play();
            }
        }
        Timer {
            interval: root.timeout
            objectName: "spectatorMessageTimeout"
            running: true

            onTriggered: root.wasShown = root.situation
        }
        SoundEffect {
            id: sound

            filename: "qrc:/qt/qml/Corvane/Assets/Sounds/spectator_joined.wav"
            objectName: "SnackbarSpectatorJoin sound"
        }
    }
}
