import QtQml
import Zentra
import Corvane.Util
import ruzazu

// What the interface offers the local user, one flag per feature, from the
// self user's rights and place in the room, the room's options, the platform
// and the settings. Controls ask these flags instead of repeating the rules;
// the services enforce the rights themselves.
Object {
    id: root

    readonly property bool selfUserIsConnected: !!App.clientService && App.clientService.connected === true
                                                && !!internal.self
    readonly property bool selfUserCanPromote: !!internal.self && internal.self.canPromote === true
    readonly property bool selfUserIsAdmin: !!internal.self && internal.self.admin === true
    readonly property bool selfUserIsAlone: !!internal.self && internal.usersWithSpectators < 2
    readonly property bool selfUserIsAloneInWaitingRoom: selfUserIsAlone && internal.inWaitingRoom
    // Every subroom, and the waiting room while more than one user is in it.
    readonly property bool selfUserIsInCollaborativeSubroom: selfUserIsConnected && !selfUserIsAloneInWaitingRoom
    // Every subroom, never the waiting room.
    readonly property bool selfUserIsInRoomSubroom: selfUserIsInCollaborativeSubroom && !internal.inWaitingRoom

    readonly property bool featureCameraFrontBackSwitchControlAvailable: Platform.deviceMobile
    readonly property bool featureCoffeeBreakAvailable: selfUserIsConnected
    readonly property bool featureCopyChatHistoryAvailable: selfUserCanPromote && !!app.groupChatMasterProxyModel
                                                            && app.groupChatMasterProxyModel.size > 0
    readonly property bool featureDeveloperToolsAvailable: App.devMode === true
    readonly property bool featureExtendedDiagnosticsAvailable: {
        if (featureDeveloperToolsAvailable)
            return true;
        const env = App.appInfo ? App.appInfo.buildEnv : BuildEnv.Production;
        return env === BuildEnv.ProductionInsider || env === BuildEnv.StagingInternal || env === BuildEnv.StagingBeta;
    }
    readonly property bool featureFileShareAvailable: !!App.fileShareManager && App.fileShareManager.enabled === true
                                                      && !internal.inWaitingRoom
    readonly property bool featureGraphicsSettingsAvailable: featureExtendedDiagnosticsAvailable
    readonly property bool featureGroupChatAvailable: selfUserIsInCollaborativeSubroom || selfUserCanPromote
    // Whoever may lower the own hand may raise it.
    readonly property bool featureHandRaiseAvailable: internal.roomRaisesHands && selfUserIsInRoomSubroom
                                                      && !!app.helpers
                                                      && app.helpers.localUserCanLowerRaisedHandOfUser(app.selfUser, false)
    readonly property bool featureHandRaiseNotificationsAvailable: internal.roomRaisesHands && selfUserCanPromote
    readonly property bool featureHostToolsAvailable: !!internal.room && internal.room.isMeeting !== true
                                                      && (selfUserIsAdmin || internal.backendRoomAdmin)
    readonly property bool featureJoinAndLeaveNotificationsAvailable: !!internal.room
                                                                      && internal.room.disableJoinAndLeaveNotifications !== true
                                                                      && selfUserIsConnected
                                                                      && internal.notificationStyle !== NotificationLevelModel.Off
    readonly property bool featureLegacyCameraAPIAvailable: Platform.osWindows
    readonly property bool featureLocalLiveStreamingAvailable: App.isStageCaptureAvailable === true && !!internal.self
                                                               && internal.self.canStreamLive === true
    readonly property bool featureLocalRecordingAvailable: App.isStageCaptureAvailable === true && !!internal.self
                                                           && internal.self.canRecordLocally === true
    readonly property bool featureMediaShareAvailable: selfUserIsInCollaborativeSubroom && !!internal.self
                                                       && internal.self.canScreenshare === true
                                                       && !!App.videoDeviceManager
                                                       && App.videoDeviceManager.isMediaShareSupported === true
    readonly property bool featureMicrophoneAlertDialogAvailable: !!internal.self && internal.self.audioAllowed === true
                                                                  && !selfUserIsAloneInWaitingRoom && !internal.coffeeBreak
    // Only X11 windows can sit in a screen corner and open pop-ups beside their buttons.
    readonly property bool featureMiniWindowAvailable: featureMiniWindowSettingsAvailable && !!internal.room
                                                       && internal.room.disableMiniWindow !== true
                                                       && Platform.windowSystemX11
    readonly property bool featureMiniWindowSettingsAvailable: Platform.osSupportsMultiWindow
                                                               && internal.settingValue("enableFeatureMiniWindow",
                                                                                        Platform.osSupportsMultiWindow)
    readonly property bool featureMultiDownloadAvailable: !Platform.osWasm
    readonly property bool featurePlatformRoomsAvailable: internal.loggedIn
    readonly property bool featurePlatformSearchAvailable: internal.loggedIn
    readonly property bool featureReduceCameraCaptureQualityAvailable: Platform.osWasm && !!App.wasmSettings
                                                                       && App.wasmSettings.webCodecsAvailable !== true
    readonly property bool featureReduceCameraCaptureQualityEnabled: Platform.osWasm && !!App.wasmSettings
                                                                     && App.wasmSettings.customVideoEncoderEnabled !== true
    readonly property bool featureRegionShareAvailable: featureMediaShareAvailable && Platform.osSupportsMultiWindow
                                                        && !internal.coffeeBreak
    readonly property bool featureRoomListTreeViewAvailable: !!internal.platformRooms
                                                             && internal.platformRooms.hasRoomStructure === true
                                                             && internal.settingValue("enablePlatformRoomListTreeViewFeaturePreview",
                                                                                      false)
    readonly property bool featureRoomSubroomsListAvailable: (selfUserIsInCollaborativeSubroom && !internal.inWaitingRoom)
                                                             || selfUserCanPromote
    readonly property bool featureSpectatorIndicationAvailable: featureUserCountIndicationAvailable
                                                                && !!app.spectatorUtilities
                                                                && app.spectatorUtilities.spectatorFeatureEnabledInRoom === true
    readonly property bool featureStageCaptureAvailable: featureLocalRecordingAvailable || featureLocalLiveStreamingAvailable
    readonly property bool featureStageEffectsAvailable: selfUserIsInCollaborativeSubroom && selfUserCanPromote
                                                         && internal.settingValue("enableStageEffects", true)
    readonly property bool featureStageLayoutSelectionAvailable: selfUserIsInCollaborativeSubroom
    // Toolbox data never reaches the waiting room.
    readonly property bool featureToolboxAvailable: selfUserIsInCollaborativeSubroom && !internal.inWaitingRoom
    readonly property bool featureTranscriptionAvailable: selfUserIsInRoomSubroom && !!App.transcriptionManager
                                                          && App.transcriptionManager.serviceAvailable === true
    readonly property bool featureUpdateChannelsAvailable: Platform.deviceNativeDesktop
    readonly property bool featureUserCountIndicationAvailable: selfUserIsInCollaborativeSubroom
    readonly property bool featureUserSurveyAvailable: featureExtendedDiagnosticsAvailable
    // Every moderator.
    readonly property bool featureWaitingRoomControlAvailable: selfUserCanPromote
    readonly property bool featureWaitingUserNotificationsAvailable: selfUserIsInCollaborativeSubroom && selfUserCanPromote
                                                                     && !!app.waitingNonAdminProxyModel
                                                                     && app.waitingNonAdminProxyModel.size > 0
                                                                     && !internal.inWaitingRoom
    // Companies with many rooms: list rows build their content only near the visible area.
    readonly property bool optimizePlatformListItemLoading: !!internal.platformRooms && internal.platformRooms.size > 50

    QtObject {
        id: internal

        readonly property bool backendRoomAdmin: !!App.clientService && !!App.clientService.backendPermissions
                                                 && App.clientService.backendPermissions.roomAdmin === true
        readonly property bool coffeeBreak: !!App.clientService && App.clientService.coffeeBreak === true
        readonly property bool inWaitingRoom: !!self && self.inWaitingRoom === true
        readonly property bool loggedIn: !!App.clientService && App.clientService.loggedIn === true
        readonly property int notificationStyle: app.settings ? app.settings.notificationStyle.value
                                                              : NotificationLevelModel.Discreet
        readonly property var platformRooms: App.platformManager ? App.platformManager.roomModel : null
        readonly property var room: app.currentRoom
        readonly property bool roomRaisesHands: !!room && room.raiseHands === true
        readonly property var self: app.selfUser
        readonly property int usersWithSpectators: app.userProxyModelWithSpectators ? app.userProxyModelWithSpectators.size : 0

        // A bool setting of the window, or |fallback| while the window has no settings.
        function settingValue(name, fallback) {
            const setting = app.settings ? app.settings[name] : null;
            return setting ? setting.value === true : fallback;
        }
    }
}
