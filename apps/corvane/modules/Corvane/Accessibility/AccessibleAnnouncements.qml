import QtQuick
import Zentra
import Zentra as Zentra
import Zentra.Accessibility
import Corvane
import Corvane.UIKit
import ruzazu

// Turns the application's events into short texts for the screen reader:
// entering a view or a room, participants coming and going, messages, hands,
// notifications, the own microphone, camera and share, and on request who is
// talking. Every text passes one queue that paces them, so that a screen
// reader does not swallow texts that arrive together; it keeps the newest
// texts when more arrive than could be spoken. Also gives the UI library's
// accessibility layer its translated default texts.
Item {
    id: root

    // Prints every announcement to the console as well.
    property bool debug: false
    readonly property bool enableUserJoinLeaveAnnouncements: !!app.uiFeatureAccessManager
                                                             && app.uiFeatureAccessManager.featureJoinAndLeaveNotificationsAvailable === true
                                                             && internal.setting("a11yEnableUserJoinLeaveAnnouncements")
    readonly property bool includeDirectMessageContent: internal.setting("a11yIncludeDirectMessageContent")
    readonly property bool includeGroupMessageContent: internal.setting("a11yIncludeGroupMessageContent")
    readonly property bool includeTranscriptionMessageLiveReadout: internal.setting("a11yIncludeTranscriptionMessageLiveReadout")
    // The pacing: the shortest wait between two texts, and the reading speed in characters per second.
    property int pacingInterval: 350
    // At most this many texts wait; the oldest give way.
    property int queueLimit: 20
    property real readingCharactersPerSecond: 40
    // After entering a room or a subroom, joins and leaves stay unspoken this
    // long, and then at most one per period is read out.
    property int joinLeaveQuietPeriod: roomJoinDelay + 2000
    // The wait before a room is described after it was entered.
    property int roomJoinDelay: 1000
    // How long a talker talks before being named, and how long a talk start counts as recent.
    property int talkingAnnouncementDelay: 1500
    property int talkingMemory: 6000
    // Waiting participants are announced once this long after the last of them arrived.
    property int waitingUsersDelay: roomJoinDelay + 1000

    function announce(message) {
        if (!Platform.osSupportsScreenReader)
            return;
        const text = message === undefined || message === null ? "" : String(message);
        if (text === "")
            return;
        internal.queue.push(text);
        if (internal.queue.length > queueLimit) {
            internal.queue.splice(0, internal.queue.length - queueLimit);
            if (!internal.dropLogged) {
                internal.dropLogged = true;
                console.debug("announcement queue full: the oldest announcements were dropped, keeping", queueLimit);
            }
        }
        pacingTimer.restart();
    }

    function announceCoffeeBreak(enterBreak) {
        if (enterBreak)
            announce(I18n.dTr("accessible", "tr_ann_entered_coffee_break"));
        else
            announce(I18n.dTr("accessible", "tr_ann_left_coffee_break") + internal.roomDescription());
    }

    function announceDirectMessage(chatMsg) {
        if (!chatMsg)
            return;
        let text = I18n.dTr("accessible", "tr_ann_private_message_received").arg(Zentra.Utils.shownName(chatMsg.fromDisplayName));
        if (includeDirectMessageContent)
            text += " — " + I18n.dTr("accessible", "tr_message") + ": " + Zentra.Utils.shownText(chatMsg.text);
        announce(text);
    }

    function announceFirstWaitingUserJoined() {
        waitingUsersTimer.restart();
    }

    function announceNewGroupMessage(chatMsg) {
        if (!chatMsg)
            return;
        let text = I18n.dTr("accessible", "tr_ann_new_group_chat_message").arg(Zentra.Utils.shownName(chatMsg.fromDisplayName));
        if (includeGroupMessageContent)
            text += " — " + I18n.dTr("accessible", "tr_message") + ": " + Zentra.Utils.shownText(ZentraUtils.htmlToRawText(chatMsg.html));
        announce(text);
    }

    function announceRoomJoin() {
        announce(internal.roomDescription());
    }

    function announceTranscriptionMessage(messageText) {
        if (includeTranscriptionMessageLiveReadout && !!messageText)
            announce(messageText);
    }

    function announceUserJoin(user) {
        if (user)
            announce(I18n.dTr("accessible", "tr_ann_user_joined_room").arg(Zentra.Utils.shownName(user.name)));
    }

    function announceUserLeft(user) {
        if (user)
            announce(I18n.dTr("accessible", "tr_ann_user_left_room").arg(Zentra.Utils.shownName(user.name)));
    }

    QtObject {
        id: internal

        readonly property bool connected: !!App.clientService && App.clientService.connected === true
        property bool dropLogged: false
        readonly property bool joinLeaveSuppressed: !connected || quietTimer.running
        property var queue: []
        readonly property bool readActiveSpeakerName: setting("a11yReadActiveSpeakerName")

        // The own microphone, camera and share, by name.
        function announceCamera(mode) {
            const video = app.video;
            const camera = video && video.selectedFaceVideoCameraCaptureDevice ? Zentra.Utils.shownName(video.selectedFaceVideoCameraCaptureDevice.name) : "";
            const cameraOff = !!video && !!video.faceCameraModeHandler && video.faceCameraModeHandler.selectedFaceCameraModeOff;
            switch (mode) {
            case BandwidthManager.Normal:
                if (!cameraOff)
                    root.announce(I18n.dTr("accessible", "tr_ann_camera_is_turned_on").arg(camera));
                break;
            case BandwidthManager.Reduced:
                if (!cameraOff)
                    root.announce(I18n.dTr("accessible", "tr_ann_camera_is_turned_on_vip").arg(camera));
                break;
            case BandwidthManager.Minimum:
                root.announce(I18n.dTr("accessible", "tr_ann_camera_is_turned_off"));
                break;
            }
        }

        function announceMediaShare() {
            const video = app.video;
            if (!video || !video.mediaShareInputEnabled) {
                root.announce(I18n.dTr("accessible", "tr_ann_media_share_is_turned_off"));
                return;
            }
            const screen = video.enableScreenInput ? video.selectedScreenCaptureDevice : null;
            if (screen) {
                const name = screen.name !== "" ? Zentra.Utils.shownName(screen.name) : String(Number(screen.index) + 1);
                root.announce(I18n.dTr("accessible", "tr_ann_media_share_is_turned_on_screen").arg(name));
            } else if (video.enableSecondCamInput && video.selectedSecondCamCaptureDevice) {
                root.announce(I18n.dTr("accessible", "tr_ann_media_share_is_turned_on_second_cam")
                              .arg(Zentra.Utils.shownName(video.selectedSecondCamCaptureDevice.name)));
            } else if (video.enableApplicationInput && video.selectedApplicationCaptureDevice) {
                root.announce(I18n.dTr("accessible", "tr_ann_media_share_is_turned_on_application")
                              .arg(Zentra.Utils.shownName(video.selectedApplicationCaptureDevice.name)));
            }
        }

        function announceMicrophone(enabled) {
            if (enabled) {
                const device = App.audioDeviceManager ? App.audioDeviceManager.inputDevice : null;
                root.announce(I18n.dTr("accessible", "tr_ann_microphone_is_turned_on").arg(device ? Zentra.Utils.shownName(device.name) : ""));
            } else {
                root.announce(I18n.dTr("accessible", "tr_ann_microphone_is_turned_off"));
            }
        }

        function companyText() {
            const others = (app.userProxyModelWithSpectators ? app.userProxyModelWithSpectators.size : 0) - 1;
            if (others === 1)
                return I18n.dTr("accessible", "tr_ann_there_is_one_participant_online");
            if (others >= 2)
                return I18n.dTr("accessible", "tr_ann_there_are_participants_online").arg(others);
            return I18n.dTr("accessible", "tr_ann_alone_in_room");
        }

        function joinOrLeave(user, joined) {
            if (!user || user.self || !root.enableUserJoinLeaveAnnouncements || joinLeaveSuppressed)
                return;
            if (joined)
                root.announceUserJoin(user);
            else
                root.announceUserLeft(user);
            quietTimer.restart();
        }

        function quote(text) {
            return "\"" + text + "\"";
        }

        // What the user is told about the room they are in.
        function roomDescription() {
            const room = app.currentRoom;
            if (!room)
                return I18n.dTr("accessible", "tr_ann_room_joined").arg("");
            if (app.selfUserIsInWaitingRoom)
                return I18n.dTr("accessible", "tr_in_waiting_room") + " " + room.name + ". " + waitingRoomText();
            let text = I18n.dTr("accessible", "tr_room") + ": " + quote(room.name);
            const subroom = App.subroomModel ? App.subroomModel.currentSubroom : null;
            if (subroom && !subroom.isLobby)
                text += ", " + I18n.dTr("accessible", "tr_breakout_group") + ": " + quote(app.getSubroomName(subroom, room));
            text += ", " + companyText();
            return I18n.dTr("accessible", "tr_ann_room_joined").arg(text);
        }

        function setting(name) {
            const value = app.settings ? app.settings[name] : null;
            return !!value && value.value === true;
        }

        // Restarts the room description's delay, and with it the quiet period
        // that keeps the participants already there from being read one by one.
        function startRoomJoinDelay() {
            roomJoinTimer.restart();
            quietTimer.restart();
        }

        // The waiting room's description, then the room's welcome note as its own sentence.
        function waitingRoomText() {
            const description = I18n.dTr("waitingroom", "tr_waiting_room_description");
            const note = App.clientService ? String(App.clientService.waitingRoomWelcomeNote || "").trim() : "";
            if (note === "")
                return description + ".";
            return description + ". " + note;
        }
    }
    Timer {
        id: pacingTimer

        interval: root.pacingInterval

        onTriggered: {
            if (internal.queue.length === 0)
                return;
            const text = internal.queue.shift();
            App.accessibilityManager.accessibilityAnnouncement(text);
            if (root.debug)
                console.info("screen reader announcement:", text);
            if (internal.queue.length > 0) {
                interval = Math.max(root.pacingInterval, text.length / root.readingCharactersPerSecond * 1000);
                restart();
            } else {
                interval = Qt.binding(() => root.pacingInterval);
                internal.dropLogged = false;
            }
        }
    }
    Timer {
        id: roomJoinTimer

        interval: root.roomJoinDelay

        onTriggered: root.announceRoomJoin()
    }
    Timer {
        id: quietTimer

        interval: root.joinLeaveQuietPeriod
    }
    Timer {
        id: waitingUsersTimer

        interval: root.waitingUsersDelay

        onTriggered: root.announce(I18n.dTr("accessible", "tr_ann_users_want_to_join_room"))
    }

    // The view the user arrives in.
    Connections {
        function onViewStateChanged() {
            roomJoinTimer.stop();
            switch (App.appState.viewState) {
            case AppState.UpdateAvailable:
                root.announce(I18n.dTr("accessible", "tr_ann_entered_update_available_view"));
                break;
            case AppState.RoomError:
                root.announce(I18n.dTr("accessible", "tr_ann_entered_room_error"));
                break;
            case AppState.NetworkError:
                root.announce(I18n.dTr("accessible", "tr_ann_entered_network_error"));
                break;
            case AppState.Home:
                root.announce(I18n.dTr("accessible", "tr_ann_entered_home_view"));
                break;
            case AppState.Connecting:
                root.announce(I18n.dTr("accessible", "tr_ann_connecting_to_room"));
                break;
            case AppState.Stage:
                internal.startRoomJoinDelay();
                break;
            }
        }

        target: App.appState
    }
    Connections {
        function onAuthenticationCodeChanged(code) {
            if (code !== AuthenticationService.NoError && code !== AuthenticationService.Busy)
                root.announce(I18n.dTr("accessible", "tr_ann_entered_login_view"));
        }
        function onAutoLoginFailed() {
            root.announce(I18n.dTr("accessible", "tr_ann_entered_login_view"));
        }
        function onCoffeeBreakChanged() {
            root.announceCoffeeBreak(App.clientService.coffeeBreak);
        }
        function onRoomIdAboutToChange() {
            quietTimer.restart();
        }
        function onSubroomIdChanged() {
            quietTimer.restart();
        }

        ignoreUnknownSignals: true
        target: App.clientService
    }
    Connections {
        function onCurrentSubroomIdChanged() {
            if (!!app.selfUser && internal.connected)
                internal.startRoomJoinDelay();
        }

        target: App.subroomModel || null
    }
    Connections {
        function onUserAboutToBeRemoved(user) {
            internal.joinOrLeave(user, false);
        }
        function onUserAdded(user) {
            internal.joinOrLeave(user, true);
        }

        target: app.userProxyModel || null
    }
    Connections {
        function onNewMessage(chatMsg) {
            root.announceDirectMessage(chatMsg);
        }

        target: app.directMessageProxyModel || null
    }
    Connections {
        function onUserRaisedHand() {
            const room = app.currentRoom;
            if (!room || !room.raiseHands || !app.selfUser || !app.selfUser.canPromote
                    || !internal.setting("a11yIncludeHandRaiseReadout"))
                return;
            if (app.raisedHandsProxyModelWithoutSelf.size === 1)
                root.announce(I18n.dTr("infomessage", "tr_hands_raised_message"));
        }

        target: app.raisedHandsProxyModelWithoutSelf || null
    }
    Connections {
        function onNotificationReceived(info) {
            if (!info)
                return;
            root.announce(info.message ? info.title + ", " + info.message : info.title);
        }

        target: App.notificationManager
    }
    Connections {
        function onInputEnabledChanged() {
            internal.announceMicrophone(app.audio.inputEnabled);
        }

        target: app.audio || null
    }
    Connections {
        function onBandwidthSavingModeChanged(mode) {
            internal.announceCamera(mode);
        }

        target: App.bandwidthManager
    }
    Connections {
        function onMediaShareInputEnabledChanged() {
            internal.announceMediaShare();
        }

        target: app.video || null
    }

    Zentra.Shortcut {
        objectName: "AccessibleAnnouncements read active speaker name"
        shortcut: UserShortcuts.readActiveSpeakerNameToggle

        onActivated: {
            if (app.settings)
                app.settings.a11yReadActiveSpeakerName.value = !app.settings.a11yReadActiveSpeakerName.value;
        }
    }

    // Each other participant, watched for talking while the readout is on.
    Instantiator {
        active: internal.readActiveSpeakerName
        model: app.userProxyModel || null

        delegate: QtObject {
            id: talker

            required property User user
            property bool recentlyTalking: false
            readonly property bool talking: !!user && !user.self && user.talking === true

            onTalkingChanged: {
                if (talking) {
                    if (!recentlyTalking)
                        talkingTimer.restart();
                    memoryTimer.restart();
                    recentlyTalking = true;
                } else {
                    talkingTimer.stop();
                }
            }

            property Timer talkingTimer: Timer {
                interval: root.talkingAnnouncementDelay

                onTriggered: {
                    const user = talker.user;
                    if (!user)
                        return;
                    let text = I18n.dTr("accessible", "tr_ann_talking_participant").arg(Zentra.Utils.shownName(user.name));
                    if (user.city)
                        text += " – " + user.city;
                    root.announce(text);
                }
            }
            property Timer memoryTimer: Timer {
                interval: root.talkingMemory

                onTriggered: talker.recentlyTalking = false
            }
        }
    }

    // The UI library's accessible texts, translated.
    Binding {
        property: "tr_panel"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_panel")
    }
    Binding {
        property: "tr_subview_header"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_subiew_title")
    }
    Binding {
        property: "tr_press_to_go_back"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_press_to_go_back")
    }
    Binding {
        property: "tr_press_to_close_dialog"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_press_to_close_dialog")
    }
    Binding {
        property: "tr_accordion_menu"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_accordion_menu")
    }
    Binding {
        property: "tr_context_menu"
        target: ZentraAccessibility.i18n
        value: I18n.dTr("accessible", "tr_context_menu")
    }
}
