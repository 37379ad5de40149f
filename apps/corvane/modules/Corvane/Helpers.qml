import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// The main window's rules and shared actions, reached as app.helpers: what the
// local user may see or do with another user, a subroom or a room, the
// raised-hand rules, window actions that many controls trigger, two computed
// texts, and the watcher that turns every change of the self user's rights
// into an in-app notification. Controls call these functions instead of
// repeating the conditions. Objects of the window that do not exist yet
// (feature access, video controller) count as "off" and "nothing to do".
Object {
    id: root

    readonly property string appStateString: {
        switch (App.appState.viewState) {
        case AppState.Welcome:
            return "Welcome";
        case AppState.Login:
            return "Login";
        case AppState.Home:
            return "Home";
        case AppState.QuickSetup:
            return "QuickSetup";
        case AppState.Stage:
            return "InRoom";
        }
        return "";
    }
    readonly property string localeAboutText: {
        const about = I18n.dTr("setting", "tr_about_text");
        if (!App.requiresLicenseNoteFFmpeg)
            return about;
        return about + "\n\n" + I18n.dTr("setting", "tr_license_note_ffmpeg");
    }
    // The watcher of the self user (see below), for the tests.
    readonly property alias selfUserWatcher: selfUserConnections

    function bringAppToForeground() {
        if (!Platform.deviceNativeDesktop)
            return;
        app.windowUtils.restoreFromMinimized();
        app.raise();
        app.requestActivate();
    }

    function canShowSubroomContextDialog(subroom) {
        const self = app.selfUser;
        if (!subroom || !self)
            return false;
        if (subroom.isLobby && !!app.currentPlatformRoom)
            return true;
        if (Platform.deviceMobile && App.subroomModel && subroom !== App.subroomModel.currentSubroom)
            return true;
        return self.canPromote && self.chatAllowed;
    }

    function canShowUserContextDialog(user) {
        const self = app.selfUser;
        if (!user || !self)
            return false;
        if (App.devMode && app.settingsDev.developerMenuOptions.value)
            return true;
        if (self.canPromote)
            return true;
        if (self.chatAllowed && !user.self)
            return true;
        if (user.interpreter && user.inSameSubroom && !user.self)
            return true;
        if (user.inSameSubroom && !user.self)
            return true;
        return userCanBePoppedOut(user);
    }

    // Steps through app.fontScaleModelInterface; a stored scale that is not in
    // the list is left alone.
    function changeInterfaceFontSize(increment = 1) {
        const model = app.fontScaleModelInterface;
        const setting = app.settings.fontScaleFactor;
        let index = -1;
        for (let i = 0; i < model.count; ++i) {
            if (model.get(i).value === setting.value) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return;
        const next = index + increment;
        if ((increment > 0 && next < model.count) || (increment < 0 && next >= 0))
            index = next;
        setting.value = model.get(index).value;
    }

    function localUserCanLowerRaisedHandOfUser(targetUser, onlyModerator) {
        const room = app.currentRoom;
        if (!room || !room.raiseHands || !targetUser || !targetUser.inSameSubroom)
            return false;
        if (targetUser.self && !onlyModerator)
            return true;
        const self = app.selfUser;
        return !!self && self.canPromote && userRaisedHand(targetUser);
    }

    function localUserIsAllowedToDisplayRaisedHands() {
        const access = app.uiFeatureAccessManager;
        const room = app.currentRoom;
        if (!access || !access.selfUserIsInRoomSubroom || !room || !room.raiseHands)
            return false;
        if (app.selfUser && app.selfUser.canPromote)
            return true;
        return !room.hideRaisedHands;
    }

    function showAdvancedSettings(tab) {
        if (app.fuzzMonkey && app.fuzzMonkey.active)
            return;
        if (Platform.osWasm) {
            console.info("Advanced settings disabled in Wasm");
            return;
        }
        if (tab !== undefined && tab !== null)
            app.advancedSettingsPanel = tab;
        app.advancedSettingsOpen = true;
        // The window's loader creates the settings window at once.
        const window = advancedSettingsLoader.item;
        if (window) {
            window.raise();
            window.requestActivate();
        }
    }

    function toggleMediaPopOutWindow() {
        if (app.mediaWindowPoppedOut)
            app.hidePopoutMediaView();
        else
            app.showPopoutMediaView();
    }

    function toggleTopLayerMediaView() {
        app.displayTopLayerMediaView = !app.displayTopLayerMediaView;
    }

    function toggleUserHandState(user) {
        if (!user)
            return;
        user.handState = user.handState === UserHandState.Raised ? UserHandState.Lowered : UserHandState.Raised;
    }

    function userCanBePoppedOut(user) {
        if (!user || !Platform.osSupportsMultiWindow || !user.inSameSubroom || user.spectator)
            return false;
        return user.vip || user.self;
    }

    function userCanEditRoom(room) {
        if (!room || !room.isStaticRoom)
            return false;
        const permissions = App.clientService.backendPermissions;
        return (!!permissions && permissions.roomAdmin) || room.editable;
    }

    function userRaisedHand(user) {
        return !!user && user.handState === UserHandState.Raised;
    }

    // Every change of the self user's rights becomes a discreet notification
    // in the window's context. The handlers read the self user as it is now:
    // nothing once it has gone or been replaced, and nothing for a user who
    // has left the room.
    Connections {
        id: selfUserConnections

        property bool ignoreNextHandStateChange: false

        // The self user whose change is being handled, or null when it is no
        // longer the window's self user or has left.
        function currentSelf() {
            const user = app.selfUser;
            if (!user || user !== target)
                return null;
            if (user.state === UserState.LeftRoom || user.state === UserState.Quit || user.state === UserState.Kicked)
                return null;
            return user;
        }

        function notify(title, message) {
            App.notificationManager.notify(app.notificationContext, NotificationType.Discreet,
                                           NotificationInfo.Priority_High, title, message || "", false);
        }

        function notifyFlag(flag, onKey, offKey) {
            notify(I18n.dTr("infomessage", flag ? onKey : offKey), "");
        }

        function onAudioAllowedChanged() {
            const user = currentSelf();
            if (user)
                notifyFlag(user.audioAllowed, "tr_permission_microphone_share_on", "tr_permission_microphone_share_off");
        }

        function onCanPromoteChanged() {
            if (currentSelf() && App.toolboxManager)
                App.toolboxManager.requestRefresh();
        }

        function onCanScreenshareChanged() {
            const user = currentSelf();
            if (user)
                notifyFlag(user.canScreenshare, "tr_permission_media_share_on", "tr_permission_media_share_off");
        }

        function onChatAllowedChanged() {
            const user = currentSelf();
            if (user)
                notifyFlag(user.chatAllowed, "tr_permission_group_chat_on", "tr_permission_group_chat_off");
        }

        function onDowngradedToSpectatorChanged() {
            const user = currentSelf();
            if (user)
                notifyFlag(user.downgradedToSpectator, "tr_permission_spectator_on", "tr_permission_spectator_off");
        }

        function onFileUploadAllowedChanged() {
            const user = currentSelf();
            if (user && App.fileShareManager && App.fileShareManager.enabled)
                notifyFlag(user.fileUploadAllowed, "tr_permission_file_upload_on", "tr_permission_file_upload_off");
        }

        function onHandStateChanged(handState, loweredByModerator, becameVisible) {
            if (ignoreNextHandStateChange) {
                ignoreNextHandStateChange = false;
                return;
            }
            const user = currentSelf();
            if (!user || user.state !== UserState.Connected || becameVisible || handState === UserHandState.Hidden)
                return;
            if (loweredByModerator)
                notify(I18n.dTr("infomessage", "tr_hand_lowered_by_mod"), "");
            else
                notifyFlag(handState === UserHandState.Raised, "tr_hand_raised", "tr_hand_lowered");
        }

        // Nothing shared in one group may show in another; the room lowers a
        // raised hand itself, which is no change of the user's own.
        function onSubroomIdChanged() {
            const user = currentSelf();
            if (!user)
                return;
            if (app.video)
                app.video.stopMediaInput();
            if (root.userRaisedHand(user))
                ignoreNextHandStateChange = true;
        }

        function onVideoAllowedChanged() {
            const user = currentSelf();
            if (user)
                notifyFlag(user.videoAllowed, "tr_permission_face_camera_share_on", "tr_permission_face_camera_share_off");
        }

        function onVipChanged() {
            const user = currentSelf();
            if (!user)
                return;
            if (user.vip)
                notify(I18n.dTr("infomessage", "tr_permission_vip_on"),
                       I18n.dTr("infomessage", "tr_permission_vip_on_description"));
            else
                notify(I18n.dTr("infomessage", "tr_permission_vip_off"), "");
        }

        target: app.selfUser
    }
}
