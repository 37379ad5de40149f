import QtQml
import Zentra
import Corvane.Components
import Corvane.Util
import ruzazu

// The badge counts of the stage controls, the notification sounds of chat,
// direct messages, the first raised hand, the first waiting user and the
// start of transcription, and the alert of the main window. Sounds of one
// burst play one after the other, the first after the stage has settled.
Object {
    id: root

    // How long the main window's alert lasts; another alert within it is not given.
    property int alertDuration: 4000
    readonly property int chatNotificationCount: app.groupChatUnreadProxyModel ? app.groupChatUnreadProxyModel.size : 0
    // Set by the settings button when it is pressed; the badge stays away for the run.
    property bool dismissSettingsNotificationBadge: false
    // The wait before the first sound of a burst.
    property int firstSoundDelay: 250
    readonly property int participantNotificationCount: raisedHandNotificationCount + waitingRoomUsersNotificationCount
    // The spacing between queued sounds: random up to this many milliseconds,
    // or always |fixedSpacing| when that is 0 or more.
    property int fixedSpacing: -1
    property int maximumSpacing: 50
    readonly property int raisedHandNotificationCount: !!app.helpers && !!app.raisedHandsProxyModelAll
                                                       && app.helpers.localUserIsAllowedToDisplayRaisedHands()
                                                       ? app.raisedHandsProxyModelAll.raisedHandCount : 0
    readonly property int settingsNotificationCount: app.updateAvailable === true && !dismissSettingsNotificationBadge ? 1 : 0
    readonly property int totalNotificationCount: participantNotificationCount + chatNotificationCount
                                                  + settingsNotificationCount
    readonly property int waitingRoomUsersNotificationCount: !!app.selfUser && app.selfUser.canPromote === true
                                                             && !app.selfUserIsInWaitingRoom && !!app.waitingNonAdminProxyModel
                                                             ? app.waitingNonAdminProxyModel.size : 0

    // A queued sound was handed to its player.
    signal sfxPlayed(SoundEffect sfx)

    function onDirectMessageReceived() {
        const focused = app.windowHasFocus === true;
        if (!focused)
            triggerMainWindowAlert();
        const style = internal.notificationStyle();
        if (style === NotificationLevelModel.Off)
            return;
        if (!focused && style === NotificationLevelModel.Normal)
            triggerSfx(directMessageLoudSound);
        else
            triggerSfx(directMessageSound);
    }

    function onFirstHandRaised(user) {
        const access = app.uiFeatureAccessManager;
        if (access && access.featureHandRaiseNotificationsAvailable)
            triggerSfx(firstHandSound);
    }

    function onFirstWaitingUserJoined() {
        const access = app.uiFeatureAccessManager;
        if (!access || !access.featureWaitingUserNotificationsAvailable)
            return;
        if (app.accessibleAnnouncements)
            app.accessibleAnnouncements.announceFirstWaitingUserJoined();
        triggerSfx(firstWaitingUserSound);
    }

    function onGroupMessageReceived(chatMsg) {
        if (!chatMsg)
            return;
        const own = !!app.selfUser && chatMsg.fromUserId === app.selfUser.id;
        const reading = !!app.groupChatUnreadProxyModel && app.groupChatUnreadProxyModel.userIsReadingChat === true;
        if (!own && app.accessibleAnnouncements)
            app.accessibleAnnouncements.announceNewGroupMessage(chatMsg);
        if (!own && !reading)
            triggerMainWindowAlert();
        const style = internal.notificationStyle();
        if (style === NotificationLevelModel.Off)
            return;
        if (own)
            triggerSfx(groupMessageSentSound);
        else if (!reading && style === NotificationLevelModel.Normal)
            triggerSfx(groupMessageLoudSound);
        else
            triggerSfx(groupMessageSound);
    }

    function onTranscriptionEnabled() {
        const access = app.uiFeatureAccessManager;
        if (access && access.featureTranscriptionAvailable)
            triggerSfx(transcriptionSound);
    }

    // Alerts the main window; an alert that still runs is not repeated.
    function triggerMainWindowAlert() {
        if (alertTimer.running)
            return;
        alertTimer.restart();
        app.alert(alertTimer.interval);
    }

    function triggerSfx(sfx) {
        if (!sfx || internal.notificationStyle() === NotificationLevelModel.Off)
            return;
        // A sound that is already waiting would be dropped by its player's cool-down anyway.
        if (internal.queue.indexOf(sfx) !== -1)
            return;
        internal.queue.push(sfx);
        if (!sfxTimer.running) {
            if (!internal.started)
                sfxTimer.interval = firstSoundDelay;
            sfxTimer.start();
        }
    }

    QtObject {
        id: internal

        property var queue: []
        // Whether a sound has played: after the first the spacing is random.
        property bool started: false

        function notificationStyle() {
            return app.settings ? app.settings.notificationStyle.value : NotificationLevelModel.Discreet;
        }

        function playNext() {
            started = true;
            sfxTimer.interval = root.fixedSpacing >= 0 ? root.fixedSpacing
                                                      : Math.floor(Math.random() * (root.maximumSpacing + 1));
            const sfx = queue.shift();
            if (sfx) {
                sfx.play();
                root.sfxPlayed(sfx);
            }
            if (queue.length > 0)
                sfxTimer.start();
        }
    }
    Timer {
        id: sfxTimer

        onTriggered: internal.playNext()
    }
    Timer {
        id: alertTimer

        interval: root.alertDuration
    }

    SoundEffect {
        id: directMessageSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/chat_message_received.wav"
        objectName: "StageNotificationManager direct message sound"
    }
    SoundEffect {
        id: directMessageLoudSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/direct_message_received_loud.wav"
        objectName: "StageNotificationManager direct message loud sound"
    }
    SoundEffect {
        id: groupMessageSentSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/chat_message_sent.wav"
        objectName: "StageNotificationManager group message sent sound"
    }
    SoundEffect {
        id: groupMessageSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/chat_message_received.wav"
        objectName: "StageNotificationManager group message sound"
    }
    SoundEffect {
        id: groupMessageLoudSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/chat_message_received_loud.wav"
        objectName: "StageNotificationManager group message loud sound"
    }
    SoundEffect {
        id: firstHandSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/notification_generic.wav"
        objectName: "StageNotificationManager first hand sound"
    }
    SoundEffect {
        id: firstWaitingUserSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/notification_generic.wav"
        objectName: "StageNotificationManager first waiting user sound"
    }
    SoundEffect {
        id: transcriptionSound

        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/notification_generic.wav"
        objectName: "StageNotificationManager transcription sound"
    }
}
