import QtQuick
import Corvane.Util
import ruzazu

// Stand-in: replaced by the real type later.
// Plays one sound through the application's audio device manager. A play
// within 200 ms of the last one is dropped; a sound that needs notification
// sounds stays silent while the notification style is Off.
QtObject {
    id: root

    // Whether the last play is less than 200 ms ago.
    readonly property alias cooldownRunning: cooldownTimer.running
    property alias filename: playback.filename
    // (Read when asked: the player does not announce changes.)
    readonly property alias isPlaying: playback.isPlaying
    property bool requiresNotificationSoundsToBeOn: false

    property SoundPlayback _playback: SoundPlayback {
        id: playback

        manager: App.audioDeviceManager as AudioDeviceManager
    }
    property Timer _cooldown: Timer {
        id: cooldownTimer

        interval: 200
    }

    function play() {
        if (cooldownTimer.running)
            return;
        if (requiresNotificationSoundsToBeOn && app.settings
                && app.settings.notificationStyle.value === NotificationLevelModel.Off)
            return;
        playback.play();
        cooldownTimer.restart();
    }

    function stop() {
        playback.stop();
        cooldownTimer.stop();
    }
}
