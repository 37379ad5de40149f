import QtQuick
import Corvane.UIKit
import Corvane.Util
import ruzazu

// Plays one short sound through the application's audio device manager. A
// play within the cool-down of the last one is dropped; a sound that needs
// notification sounds stays silent while the notification style is Off. The
// player is made on the first play and dropped when the file changes.
Object {
    id: root

    // The pause after a play during which further plays are dropped.
    property int cooldownInterval: 200
    // Whether the last play is less than the cool-down ago.
    readonly property alias cooldownRunning: cooldownTimer.running
    property alias filename: playback.filename
    // (Read when asked: the player does not announce changes.)
    readonly property alias isPlaying: playback.isPlaying
    property bool requiresNotificationSoundsToBeOn: false

    // A play was accepted and handed to the player.
    signal played

    function play() {
        if (cooldownTimer.running)
            return;
        if (requiresNotificationSoundsToBeOn && app && app.settings
                && app.settings.notificationStyle.value === NotificationLevelModel.Off)
            return;
        // From the start: a sound of this effect still playing stops.
        playback.stop();
        playback.play();
        cooldownTimer.restart();
        played();
    }

    function stop() {
        playback.stop();
        cooldownTimer.stop();
    }

    SoundPlayback {
        id: playback

        manager: App.audioDeviceManager as AudioDeviceManager
    }
    Timer {
        id: cooldownTimer

        interval: root.cooldownInterval
    }
}
