import QtQuick
import QtQuick.Window
import Zentra
import Zentra.Accessibility
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Analytics
import Corvane.Components
import Corvane.Components.AdvancedSettings
import Corvane.Components.FileShare.Components
import Corvane.Settings
import Corvane.Settings.Utils
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Util.QA
import Corvane.Views
import ruzazu
import "KeyNavigationMap.js" as KeyNavigationMap
import "WindowTitle.js" as WindowTitle

// The one main window of the client, known to every document as "app". It
// owns the application-wide objects, shows the view of the application state,
// runs the start and the orderly end of the interface, composes the title and
// pushes the theme, font and accessibility settings into the design system
// and the UI library. Objects that later parts of the interface bring are
// null until they exist, and every reader here takes null as "nothing there".
ZentraWindowBase {
    id: app

    readonly property var accessibleAnnouncements: internal.controllers ? internal.controllers.accessibleAnnouncements : null
    readonly property bool appSharingWithAudioSelected: !!video && !!video.selectedApplicationCaptureDevice
                                                        && video.selectedApplicationCaptureDeviceType
                                                        === VideoDeviceInfo.Application
                                                        && !!audio && !!audio.systemAudioCapture
                                                        && audio.systemAudioCapture.typeForApplicationSharing
                                                        === SystemAudioCapture.SingleApplication
    property int activeStageLayout: preferredStageLayout
    property bool advancedSettingsOpen: false
    property int advancedSettingsPanel: 0
    // The advanced settings window while it is open.
    readonly property var advancedSettingsWindow: advancedSettingsLoader.item
    // The proxy credentials window while it is open.
    readonly property var proxyCredentialsWindow: proxyCredentialsLoader.item
    property bool allowMicrophoneAlertDialog: true
    // Shared content shown over the whole stage instead of in a window of its own.
    readonly property bool allowTopLayerMediaView: Platform.deviceMobile || Platform.osWasm
    readonly property alias analytics: analyticsObject
    readonly property alias appStateViews: appStateViewsItem
    readonly property var audio: internal.controllers ? internal.controllers.audio : null
    readonly property alias audioDeviceSettingsMigration: audioDeviceSettingsMigrationObject
    property bool autoShowCompanySwitchDialog: true
    readonly property var contentPanelManager: internal.controllers ? internal.controllers.contentPanelManager : null
    readonly property var currentPlatformRoom: App.platformManager && App.platformManager.roomModel
                                               ? App.platformManager.roomModel.currentRoom : null
    readonly property var currentRoom: App.clientService && App.clientService.roomModel
                                       ? App.clientService.roomModel.currentRoom : null
    readonly property bool denseLayout: screenBreakpointHelperItem.widthBelowMD
    readonly property var developerShortcuts: internal.controllers ? internal.controllers.developerShortcuts : null
    readonly property var devLinkService: devLinkLoader.item
    readonly property alias dialogDeveloperSettings: dialogDeveloperSettingsItem
    readonly property alias dialogLeaveRoom: dialogLeaveRoomItem
    readonly property alias dialogMeetingContext: dialogMeetingContextItem
    readonly property alias dialogPlatformSearch: dialogPlatformSearchItem
    readonly property alias dialogRemoveUser: dialogRemoveUserItem
    readonly property alias dialogRoomContext: dialogRoomContextItem
    readonly property alias dialogRoomDetail: dialogRoomDetailItem
    // The notice before the first share of a whole screen (the video controller opens it).
    readonly property alias dialogScreenShareSensitiveInformation: dialogScreenShareSensitiveInformationItem
    readonly property alias dialogSubroomContext: dialogSubroomContextItem
    // The one menu of actions on a participant, whatever row or tile opens it.
    readonly property alias dialogUserContext: dialogUserContextItem
    property bool displayTopLayerMediaView: false
    property bool enableDebugTranscriptions: false
    readonly property bool enableVideoGridAnimations: !settings.enableLegacyVideoGrid.value
                                                      && settings.enableVideoGridAnimations.value
                                                      && (!userProxyModelStageVideo
                                                          || userProxyModelStageVideo.size <= 24)
    readonly property alias fontScaleModelInterface: fontScaleModelInterfaceObject
    readonly property alias deviceCentral: deviceCentralItem
    readonly property alias fuzzMonkey: fuzzMonkeyItem
    readonly property alias galleryViewSettings: galleryViewSettingsObject
    readonly property var helpers: internal.controllers ? internal.controllers.helpers : null
    property bool isShuttingDown: false
    readonly property alias keyboardControl: keyboardControlItem
    readonly property alias macOSProcessTrustChecker: macOSProcessTrustCheckerObject
    property bool mainWindowStartupComplete: false
    readonly property bool mediaWindowPoppedOut: settings.mediaWindowPoppedOut.value
    readonly property alias notificationContext: notificationContextObject
    readonly property bool phoneDeviceIsInLandscapeOrientation: Platform.devicePhone && width > height
    readonly property bool platformSupportsNetworkCheck: !Platform.deviceMobile && !Platform.osWasm
    readonly property var popoutWindows: internal.controllers ? internal.controllers.popoutWindows : null
    readonly property alias pttKeyRecorderHelper: pttKeyRecorderHelperObject
    readonly property int preferredStageLayout: {
        if (selfUserIsInWaitingRoom && (userProxyModelWithSpectators ? userProxyModelWithSpectators.size : 0) < 2)
            return StageLayout.WaitingRoom;
        if (settings.stageLayout.value === StageLayout.SpeakerView)
            return StageLayout.SpeakerView;
        return StageLayout.GalleryView;
    }
    readonly property bool regionSharingWithAudioSelected: !!video
                                                           && video.selectedScreenCaptureDeviceType === VideoDeviceInfo.Region
                                                           && !!audio && !!audio.systemAudioCapture
                                                           && audio.systemAudioCapture.typeForRegionSharing
                                                           === SystemAudioCapture.AllApplications
    // The region selection window, while a region share is chosen.
    readonly property var regionSelectionWindow: regionSelectionWindowLoader.item
    property bool regionSelectionWindowOpen: false
    readonly property alias screenBreakpointHelper: screenBreakpointHelperItem
    readonly property var selfUser: App.userModel ? App.userModel.self : null
    readonly property bool selfUserIsInWaitingRoom: !!selfUser && selfUser.inWaitingRoom === true
    readonly property bool screenSharingWithAudioSelected: !!video
                                                           && video.selectedScreenCaptureDeviceType === VideoDeviceInfo.Screen
                                                           && !!audio && !!audio.systemAudioCapture
                                                           && audio.systemAudioCapture.typeForScreenSharing
                                                           === SystemAudioCapture.AllApplications
    readonly property alias settings: settingsObject
    readonly property alias settingsAudioInputDevice: settingsAudioInputDeviceObject
    readonly property alias settingsAudioOutputDevice: settingsAudioOutputDeviceObject
    readonly property alias settingsDev: settingsDevObject
    readonly property alias settingsFileShare: settingsFileShareObject
    readonly property alias settingsMarketing: settingsMarketingObject
    readonly property var shortcutsMain: internal.controllers ? internal.controllers.shortcutsMain : null
    property bool showMiniWindow: false
    readonly property bool slimWindowMode: screenBreakpointHelperItem.widthBelowSM
    readonly property alias speakerViewSettings: speakerViewSettingsObject
    readonly property alias spectatorUtilities: spectatorUtilitiesObject
    readonly property var stageCapture: internal.controllers ? internal.controllers.stageCapture : null
    readonly property var stageNotificationManager: internal.controllers ? internal.controllers.stageNotificationManager : null
    readonly property bool tabletDeviceIsInLandscapeOrientation: Platform.deviceTablet && width > height
    readonly property var uiFeatureAccessManager: internal.controllers ? internal.controllers.uiFeatureAccessManager : null
    readonly property bool updateAvailable: App.updateStatus === Updater.UpdateReady
                                            || App.updateStatus === Updater.UpdateAvailable
                                            || App.updateStatus === Updater.UpdateSkipped
    readonly property alias userSurvey: userSurveyObject
    readonly property var video: internal.controllers ? internal.controllers.video : null
    readonly property bool windowHasFocus: (active || Platform.osWasm) && activeFocusItem !== null
    readonly property bool windowIsMinimized: visibility === Window.Minimized

    // The shared models of the window (see SharedModels), null until the controllers exist.
    readonly property var digitalInterpreterProxyModel: internal.controllers ? internal.controllers.sharedModels.digitalInterpreterProxyModel : null
    readonly property var directMessageProxyModel: internal.controllers ? internal.controllers.sharedModels.directMessageProxyModel : null
    readonly property var flatPlatformRoomStructureModel: internal.controllers ? internal.controllers.sharedModels.flatPlatformRoomStructureModel : null
    readonly property var groupChatMasterProxyModel: internal.controllers ? internal.controllers.sharedModels.groupChatMasterProxyModel : null
    readonly property var groupChatUnreadProxyModel: internal.controllers ? internal.controllers.sharedModels.groupChatUnreadProxyModel : null
    readonly property var raisedHandsProxyModelAll: internal.controllers ? internal.controllers.sharedModels.raisedHandsProxyModelAll : null
    readonly property var raisedHandsProxyModelWithoutSelf: internal.controllers ? internal.controllers.sharedModels.raisedHandsProxyModelWithoutSelf : null
    readonly property var subroomProxyModel: internal.controllers ? internal.controllers.sharedModels.subroomProxyModel : null
    readonly property var toolboxCardProxyModel: internal.controllers ? internal.controllers.sharedModels.toolboxCardProxyModel : null
    readonly property var transcriptionProxyModel: internal.controllers ? internal.controllers.sharedModels.transcriptionProxyModel : null
    readonly property var translationProxyModel: internal.controllers ? internal.controllers.sharedModels.translationProxyModel : null
    readonly property var userMediaSelector: internal.controllers ? internal.controllers.sharedModels.userMediaSelector : null
    readonly property var userMediaSelectorProxyModel: internal.controllers ? internal.controllers.sharedModels.userMediaSelectorProxyModel : null
    readonly property var userProxyModel: internal.controllers ? internal.controllers.sharedModels.userProxyModel : null
    readonly property var userProxyModelStageVideo: internal.controllers ? internal.controllers.sharedModels.userProxyModelStageVideo : null
    readonly property var userProxyModelWithSpectators: internal.controllers ? internal.controllers.sharedModels.userProxyModelWithSpectators : null
    readonly property var vipUserProxyModel: internal.controllers ? internal.controllers.sharedModels.vipUserProxyModel : null
    // The stage capture's participants with their capture counts.
    readonly property var stageCaptureProxyModel: internal.controllers ? internal.controllers.stageCapture.model : null
    readonly property var waitingNonAdminProxyModel: internal.controllers ? internal.controllers.sharedModels.waitingNonAdminProxyModel : null
    readonly property var waitingUserSubroomModel: internal.controllers ? internal.controllers.sharedModels.waitingUserSubroomModel : null
    readonly property var waitingUserSubroomProxyModel: internal.controllers ? internal.controllers.sharedModels.waitingUserSubroomProxyModel : null

    signal hidePopoutMediaView
    signal openRemoveUserDialog(User user)
    signal openRoomDetailsDialog(Room room, int contentType)
    signal restoreAndRaiseMediaViewPopout
    signal showPopoutMediaView
    signal toggleAppStateSettingsSidebar
    signal toggleMediaShareContextMenu

    function activateMiniWindowMode() {
        if (!uiFeatureAccessManager || !uiFeatureAccessManager.featureMiniWindowAvailable)
            return;
        showMiniWindow = true;
        if (!windowIsMinimized)
            showMinimized();
    }

    function deactivateMiniWindowMode() {
        showMiniWindow = false;
        if (windowIsMinimized)
            windowUtils.restoreFromMinimized();
        raise();
    }

    function getDarkThemeState() {
        if (!settings.darkTheme.value)
            return false;
        if (settings.darkStageOnly.value)
            return App.appState.viewState === AppState.Stage;
        return true;
    }

    function getSpecialDeploymentChannelId() {
        return WindowTitle.deploymentChannelSuffix(App.specialDeployChannel, App.appInfo.buildNumber,
                                                   I18n.dTr("app", "tr_preview_version"));
    }

    function getSubroomName(subroom, room) {
        if (!subroom || !room)
            return "";
        return App.resolveSubroomName(subroom, room.name) + App.languageChangeMarker + subroom.nameChangeMarker;
    }

    function getToolboxTranslation(source) {
        return WindowTitle.toolboxText(source, qsTranslate("toolbox", source) + App.languageChangeMarker,
                                       App.appInfo.isProductionBuild);
    }

    function getWindowTitle() {
        const company = App.clientService ? App.clientService.company : null;
        const subroom = App.subroomModel ? App.subroomModel.currentSubroom : null;
        const fuzzer = fuzzMonkey && fuzzMonkey.active && !fuzzMonkey.isInfiniteRun ? fuzzMonkey : null;
        return WindowTitle.compose({
            capturing: !!stageCapture && !!stageCapture.model && stageCapture.model.hasActiveCapture,
            productName: App.appInfo.productDisplayName,
            stockBrandingDisabled: !!company && company.stockBrandingDisabled,
            companyName: company ? company.displayName : "",
            inRoom: !!currentRoom,
            roomName: currentRoom ? currentRoom.name : "",
            subroomName: subroom && !subroom.isLobby ? getSubroomName(subroom, currentRoom) : "",
            inWaitingRoom: selfUserIsInWaitingRoom,
            waitingRoomText: I18n.dTr("subroom", "tr_waiting_room"),
            channelSuffix: getSpecialDeploymentChannelId(),
            fuzzer: fuzzer ? { running: fuzzer.running, eta: fuzzer.eta, progress: fuzzer.progress } : null
        });
    }

    function handleClose(close) {
        close.accepted = false;
        if (Platform.deviceDesktop && App.clientService.connected) {
            console.debug("close rejected: user is still connected. prompting for room leave decision.");
            if (dialogLeaveRoom) {
                dialogLeaveRoom.closeMainWindowAfterRoomLeave = true;
                dialogLeaveRoom.open();
            }
            if (stageNotificationManager)
                stageNotificationManager.triggerMainWindowAlert();
            else
                alert(0);
            windowUtils.restoreFromMinimized();
            return;
        }
        performShutdown();
    }

    function handleMiniWindowAfterAppDeminimize() {
        deactivateMiniWindowMode();
    }

    function handleMiniWindowAfterAppMinimize() {
        if (!uiFeatureAccessManager || !uiFeatureAccessManager.featureMiniWindowAvailable
                || !settings.enableMiniWindowOnAppMinimize.value)
            return;
        activateMiniWindowMode();
    }

    function handleStartup() {
        Platform.mobileDeviceUtils.appWindow = app;
        analytics.trackAppLaunch();
        if (!settings.cleanAppUiShutdown.value)
            console.info("previous session ended without clean UI shutdown");
        settings.cleanAppUiShutdown.value = false;
        if (Platform.deviceMobile)
            settings.mediaWindowPoppedOut.value = false;
        if (App.keloStateDebugTool && App.keloStateDebugTool.uiFuzzerActionCount > 0 && fuzzMonkey)
            fuzzMonkey.toggle(App.keloStateDebugTool.uiFuzzerActionCount,
                              App.keloStateDebugTool.uiFuzzerQuitAfterCompletion);
        // (Start-up is complete once the controllers exist, just after the first frame.)
    }

    function handleWindowMinizedChange() {
        if (!windowIsMinimized)
            handleMiniWindowAfterAppDeminimize();
        else
            handleMiniWindowAfterAppMinimize();
    }

    function handleWindowTitleChange(title) {
        contentItem.Accessible.name = title;
        contentItem.Accessible.description = I18n.dTr("app", "tr_main_window_description");
    }

    // The stored key map, or the library's map (with one warning that leaves
    // the value out) when the stored text is no valid map.
    function parseKeyNavigationMap(text) {
        // (Before the settings file is read the text is empty: nothing stored.)
        if (text === undefined || text === null || text === "")
            return ZentraAccessibility.zentraDefaultKeyNavigationMap;
        const map = KeyNavigationMap.parse(text);
        if (map)
            return map;
        console.warn("stored keyboard navigation map is not valid; the default map is used");
        return ZentraAccessibility.zentraDefaultKeyNavigationMap;
    }

    function performShutdown() {
        isShuttingDown = true;
        analytics.trackAppExitUser();
        // The end waits for that event's answer, a short while at most.
        App.awaitBeforeExit(analytics.holdWhileSending(analytics.exitSendTimeout));
        ZentraDebug.runZentraQA = false;
        settings.cleanAppUiShutdown.value = true;
        App.shutdown();
    }

    color: DesignTokens.colorBackgroundBase
    enableRedrawEnforcer: settings.enableRedrawEnforcer.value
    showAFIOverlay: settingsDev.showAFIOverlay.value
    minimumHeight: Style.appMinimumHeight
    minimumWidth: Style.appMinimumWidth
    showFPSOverlay: settings.showFPSOverlay.value
    title: getWindowTitle()
    visible: true

    windowUtils.windowGeometrySetting: settings.appWindowRect
    windowUtils.windowInitialSizeFactor: Platform.osWasm ? Qt.size(1, 1) : Qt.size(0.85, 0.85)
    windowUtils.windowVisibilitySetting: settings.appVisibility

    Component.onCompleted: {
        // The icon font and the focus indicator are in place before any view.
        internal.style = Style;
        handleWindowTitleChange(app.title);
        handleStartup();
    }
    onClosing: close => handleClose(close)
    onTitleChanged: {
        App.windowTitleChanged(app.title);
        handleWindowTitleChange(app.title);
    }
    onWindowIsMinimizedChanged: handleWindowMinizedChange()
    onOpenRemoveUserDialog: user => {
        dialogRemoveUserItem.userToBeRemoved = user;
        if (user)
            dialogRemoveUserItem.open();
    }
    // Room details only over the home view and the stage.
    onOpenRoomDetailsDialog: (room, contentType) => {
        const view = App.appState.viewState;
        if (view !== AppState.Home && view !== AppState.Stage)
            return;
        dialogRoomDetailItem.room = room;
        dialogRoomDetailItem.openAndShow(contentType);
    }

    QtObject {
        id: internal

        // The controllers and shared models (MainControllers), made after the first frame.
        property var controllers: null
        // Held so the style singleton exists from the window's creation on.
        property var style: null

        // (An event may ask for the helpers before the first frame is out.)
        function bringAppToForeground() {
            createControllers();
            if (controllers)
                controllers.helpers.bringAppToForeground();
        }

        function createControllers() {
            if (controllers)
                return;
            controllersTimer.stop();
            const component = Qt.createComponent("qrc:/qt/qml/Corvane/MainControllers.qml");
            const created = component.createObject(app, { holder: internal });
            if (!created)
                console.warn("the main window's controllers could not be created:", component.errorString());
            else if (!controllers)
                controllers = created;
            app.mainWindowStartupComplete = true;
        }
    }
    // The first frame shows only the window and its busy indicator: the
    // controllers follow in the event-loop turn after it is on its way, or
    // after a quarter of a second when no frame comes (a window that starts
    // hidden), before any view.
    Connections {
        function onAfterAnimating() {
            controllersTimer.interval = 0;
            controllersTimer.restart();
        }

        enabled: !internal.controllers && controllersTimer.interval > 0
        target: app
    }
    Timer {
        id: controllersTimer

        interval: 250
        running: true

        onTriggered: internal.createControllers()
    }

    DynSettingsApp {
        id: settingsObject
    }
    FileShareDynSettings {
        id: settingsFileShareObject
    }
    DynSettingsDevelopment {
        id: settingsDevObject
    }
    DynSettingsMarketingMessages {
        id: settingsMarketingObject
    }
    DynSettingsAudioDeviceInput {
        id: settingsAudioInputDeviceObject
    }
    DynSettingsAudioDeviceOutput {
        id: settingsAudioOutputDeviceObject
    }
    AudioDeviceSettingsMigration {
        id: audioDeviceSettingsMigrationObject
    }
    SpectatorUtilities {
        id: spectatorUtilitiesObject
    }
    GalleryViewSettings {
        id: galleryViewSettingsObject
    }
    // The video controller's shared-sound rows and the frame around a shared screen.
    Binding {
        property: "captureAudio"
        target: app.video ? app.video.screenCapture : null
        value: (app.regionSharingWithAudioSelected || app.screenSharingWithAudioSelected
                || app.appSharingWithAudioSelected) && app.video.screenCapture.captureActive
        when: !!app.video
    }
    Binding {
        property: "audioCapturePaused"
        target: app.video ? app.video.screenCapture : null
        value: !!app.audio && app.audio.pauseMediaShareAudio === true
        when: !!app.video
    }
    // The frame around a shared screen: only where the client places its
    // windows (X11). A Wayland compositor puts a window where it likes (a
    // tiling one beside the others) and shows the screen cast itself.
    Loader {
        active: !Platform.osWasm && !Platform.osAndroid && Platform.windowSystemX11 && !!app.video
                && app.video.enableScreenInput && app.video.selectedScreenCaptureDeviceType === VideoDeviceInfo.Screen

        sourceComponent: ZentraScreenFrame {
            borderSize: app.video.screenCapture.screenFrameWidth
            color: DesignTokens.colorFeedbackDangerBase
            screenIndex: app.video.selectedScreenCaptureDevice ? app.video.selectedScreenCaptureDevice.index : -1
            title: I18n.dTr("app", "tr_screen_frame_title")
        }
    }
    SpeakerViewSettings {
        id: speakerViewSettingsObject
    }
    FontInitializer {}
    FontScaleModelInterface {
        id: fontScaleModelInterfaceObject
    }
    FormbricksUserSurvey {
        id: userSurveyObject
    }
    Analytics {
        id: analyticsObject
    }
    AnalyticsPing {}
    AnalyticsTrackerJitterBuffer {}
    AnalyticsTrackerAudioFallback {}
    NotificationContext {
        id: notificationContextObject

        name: "app"
    }
    MacOSProcessTrustChecker {
        id: macOSProcessTrustCheckerObject

        enabled: settings.pushToTalk.value
    }
    ScreenBreakpointHelper {
        id: screenBreakpointHelperItem
    }
    // Phones outside the stage stay upright.
    ScreenOrientation {
        active: Platform.devicePhone && App.appState.viewState !== AppState.Stage
        allowedOrientations: Qt.PortraitOrientation | Qt.InvertedPortraitOrientation
    }

    Binding {
        property: "macScreenShareWithAudio"
        target: App.featureManager
        value: settings.macScreenShareWithAudio.value
    }
    Binding {
        property: "screensaverSuppressed"
        target: App.systemUtilities
        value: (App.clientService.connected && !App.clientService.coffeeBreak) || (!!fuzzMonkey && fuzzMonkey.active)
    }
    Binding {
        property: "enabled"
        target: App.wasmIdleDetector || null
        value: settings.wasmEnableIdleDetection.value
        when: !!App.wasmIdleDetector
    }
    Binding {
        property: "darkTheme"
        target: DesignTokens
        value: app.getDarkThemeState()
    }
    Binding {
        property: "themeHasDarkBackground"
        target: ZentraUtils
        value: DesignTokens.isDarkTheme
    }
    Binding {
        property: "accessibleTheme"
        target: DesignTokens
        value: settings.a11yTheme.value
    }
    // Stored as text; anything but a known variant is the standard one.
    Binding {
        property: "lightThemeVariant"
        target: DesignTokens
        value: {
            const variant = Number(settings.lightThemeVariant.value);
            return variant === 0 || variant === 1 ? variant : DesignTokens.LightThemeVariant.Standard;
        }
    }
    Binding {
        property: "fontFamilyOverride"
        target: SystemFont
        value: settings.fontFamily.value
    }
    Binding {
        property: "fontScaleFactor"
        target: SystemFont
        value: settings.fontScaleFactor.value
    }
    Binding {
        property: "renderTypeOverride"
        target: SystemFont
        value: settings.fontRenderType.value
    }
    Binding {
        property: "fontHintingOverride"
        target: SystemFont
        value: settings.fontHintingType.value
    }
    Binding {
        property: "state"
        target: ZentraViewState
        value: App.appState.viewState
    }
    Binding {
        property: "disableGradientEffects"
        target: ZentraConfig
        value: DesignTokens.accessibleTheme
    }
    Binding {
        property: "enablePushViewAnimations"
        target: ZentraConfig
        value: settings.enableUiAnimations.value
    }
    Binding {
        property: "enableAccordionAnimations"
        target: ZentraConfig
        value: settings.enableUiAnimations.value
    }
    // Users in the waiting room receive no toolbox data.
    Binding {
        property: "enabled"
        target: App.toolboxManager || null
        value: App.clientService.connected && !app.selfUserIsInWaitingRoom
        when: !!App.toolboxManager
    }
    Binding {
        property: "loadAFIDebugger"
        target: ZentraDebug
        value: settingsDev.showAFIInsight.value
    }
    Binding {
        property: "debugLayoutBounds"
        target: ZentraDebug
        value: settingsDev.debugLayoutBounds.value
    }
    Binding {
        property: "fullTabNavigation"
        target: ZentraAccessibility
        value: settings.fullTabNavigation.value
    }
    Binding {
        property: "keyNavigationMap"
        target: ZentraAccessibility
        value: app.parseKeyNavigationMap(settings.keyNavigationMap.value)
    }
    Binding {
        property: "enableShortcuts"
        target: ZentraAccessibility
        value: settings.enableKeyboardShortcuts.value
    }
    Binding {
        property: "windowFullScreenToggleSequence"
        target: ShortcutGlobals
        value: UserShortcuts.windowFullScreenToggleSequence
    }
    Binding {
        property: "windowTopMostToggleSequence"
        target: ShortcutGlobals
        value: UserShortcuts.windowTopMostToggleSequence
    }

    Connections {
        function onAskProxyCredentials(hostname, port) {
            proxyCredentialsLoader.proxyAddress = hostname + ":" + port;
            proxyCredentialsLoader.active = true;
        }

        function onStateChanged(state) {
            if (state !== ProxyManager.ProxyAuth)
                proxyCredentialsLoader.active = false;
        }

        target: App.proxyManager
    }
    Connections {
        function onCommandUrlReceived(command) {
            if (command === "launch" || command === "joinRoom") {
                internal.bringAppToForeground();
            } else if (command === "quit") {
                App.shutdown();
            }
        }

        function onConnectedChanged(connected) {
            if (!connected && app.windowIsMinimized)
                internal.bringAppToForeground();
        }

        function onNewMagicToken() {
            internal.bringAppToForeground();
        }

        function onRoomIdChanged() {
            internal.bringAppToForeground();
            app.allowMicrophoneAlertDialog = true;
            App.clientService.coffeeBreak = false;
            App.chatModel.clearMsgs();
            if (App.directMessageModel)
                App.directMessageModel.clearMsgs();
        }

        function onSubroomChangeRequestedByUser() {
            App.clientService.coffeeBreak = false;
            App.chatModel.clearMsgs();
        }

        function onSwitchCompanyFailed() {
            App.notificationManager.notify(notificationContextObject, NotificationType.Error,
                                           NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", "tr_company_switch_failed"), "");
        }

        target: App.clientService
    }
    Connections {
        function onCreateMeetingUrlReceived(url) {
            ExternalLink.meetingLink(url);
        }

        function onEditMeetingUrlReceived(url) {
            if (url !== "") {
                ExternalLink.meetingLink(url);
                return;
            }
            App.notificationManager.notify(notificationContextObject, NotificationType.Error,
                                           NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", "tr_something_went_wrong"),
                                           I18n.dTr("infomessage", "tr_please_try_again"));
        }

        target: App.meetingManager
    }
    // A web page the user asked for that no browser could open says so.
    Connections {
        function onOpenFailed() {
            App.notificationManager.notify(notificationContextObject, NotificationType.Error,
                                           NotificationInfo.Priority_High,
                                           I18n.dTr("infomessage", "tr_link_not_opened_title"),
                                           I18n.dTr("infomessage", "tr_link_not_opened_message"));
        }

        target: ExternalLink
    }
    Connections {
        function onSystemLockedChanged(locked) {
            if (locked && App.clientService.connected)
                App.clientService.coffeeBreak = true;
            app.contentItem.update();
        }

        target: App.systemUtilities
    }
    Connections {
        function onFileRemovalFailed() {
            App.notificationManager.notify(notificationContextObject, NotificationType.Error,
                                           NotificationInfo.Priority_High,
                                           I18n.dTr("file_share", "tr_file_deletion_failed"),
                                           I18n.dTr("file_share", "tr_file_deletion_failed_description"), true);
        }

        target: App.fileShareManager
    }
    Connections {
        function onBackgroundRestricted() {
            console.warn("screenshare may not run properly when background running is restricted");
        }

        target: App
    }
    Connections {
        function onValueChanged() {
            if (!settings.enablePersistentMiniWindow.value)
                app.deactivateMiniWindowMode();
        }

        target: settings.enablePersistentMiniWindow
    }

    ZentraControls.KeyboardControl {
        id: keyboardControlItem

        anchors.fill: parent
        keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
        keyboardNavigationTarget: appStateViewsItem
        objectName: "App KeyboardControl"
        useQtFocusChainNavigation: true

        Accessible.ignored: true

        AppStateViews {
            id: appStateViewsItem

            anchors.fill: parent
            focus: true
        }

        Loader {
            id: advancedSettingsLoader

            active: app.advancedSettingsOpen
            source: "qrc:/qt/qml/Corvane/Components/AdvancedSettings/WindowAdvancedSettings.qml"

            Connections {
                function onClose() {
                    app.advancedSettingsOpen = false;
                }

                ignoreUnknownSignals: true
                target: advancedSettingsLoader.item
            }
        }

        Loader {
            id: proxyCredentialsLoader

            property string proxyAddress: ""

            active: false
            source: "qrc:/qt/qml/Corvane/Components/AdvancedSettings/ProxyCredentialsPopup.qml"

            onLoaded: {
                item.proxyAddress = Qt.binding(() => proxyCredentialsLoader.proxyAddress);
                item.settingsWindow = Qt.binding(() => advancedSettingsLoader.item);
            }

            Connections {
                function onClose() {
                    App.proxyManager.cancelAuthInfo();
                    proxyCredentialsLoader.active = false;
                }

                ignoreUnknownSignals: true
                target: proxyCredentialsLoader.item
            }
        }

        Loader {
            id: regionSelectionWindowLoader

            active: app.regionSelectionWindowOpen
            source: "qrc:/qt/qml/Corvane/Components/RegionSelectWindow.qml"
        }

        // The stage's shared media in a window of its own, while it is popped
        // out and the stage is shown.
        Loader {
            id: mediaPopoutWindowLoader

            objectName: "Main media popout window"
            active: app.mediaWindowPoppedOut && App.appState.viewState === AppState.Stage
            source: "qrc:/qt/qml/Corvane/Components/MediaPopoutWindow.qml"
        }

        // The floating mini window while in a room; it decides itself when it
        // shows (compiled only on entering a room, by its path).
        Loader {
            id: miniWindowLoader

            active: App.appState.viewState === AppState.Connecting || App.appState.viewState === AppState.Stage
            objectName: "Main mini window"
            source: "qrc:/qt/qml/Corvane/Components/MiniWindow/MiniWindow.qml"
        }

        // The development link: never shipped, and only in developer mode.
        Loader {
            id: devLinkLoader

            active: App.devMode && settingsDev.enableDevLink.value
            source: "qrc:/qt/qml/Dev/DevLink/DevLinkService.qml"
        }

        // The shared tooltip. Nothing can hover before the first frame, so it
        // comes with the controllers, and by its path, so that the window
        // compiles it only then.
        Loader {
            active: Platform.deviceDesktop && app.mainWindowStartupComplete
            source: "qrc:/qt/qml/Corvane/UIKit/Tooltip.qml"

            onLoaded: {
                item.delayInterval = Qt.binding(() => DesignTokens.timeDelayTooltipBase);
                App.registerTooltipInstance(item);
            }
        }

        // The window's single dialogs and context menus; each builds its
        // content only while open.
        DialogUserContext {
            id: dialogUserContextItem
        }
        DialogSubroomContext {
            id: dialogSubroomContextItem
        }
        DialogRoomContext {
            id: dialogRoomContextItem
        }
        DialogMeetingContext {
            id: dialogMeetingContextItem
        }
        DialogRoomDetail {
            id: dialogRoomDetailItem
        }
        DialogPlatformSearch {
            id: dialogPlatformSearchItem
        }
        DialogLeaveRoom {
            id: dialogLeaveRoomItem
        }
        DialogRemoveUser {
            id: dialogRemoveUserItem
        }
        DialogDeveloperSettings {
            id: dialogDeveloperSettingsItem
        }
        DialogScreenShareSensitiveInformation {
            id: dialogScreenShareSensitiveInformationItem
        }

        Loader {
            active: !!App.drawEnforcerEnabled
            anchors.bottom: parent.bottom
            anchors.bottomMargin: DesignTokens.sizeSpacingSmall
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall

            sourceComponent: FPSMeter {
                height: 20
                width: 60
            }
        }

        // The developer tools: the interface fuzzer, the device simulator and the block detector.
        FuzzMonkey {
            id: fuzzMonkeyItem
        }
        DeviceCentral {
            id: deviceCentralItem
        }
        MainThreadBlockDetector {
        }
        // Records the push-to-talk keys while the settings window shows its audio page.
        PTTKeyRecorderHelper {
            id: pttKeyRecorderHelperObject

            canEnableRecording: app.advancedSettingsOpen && app.advancedSettingsPanel === Category.Audio
        }
    }
}
