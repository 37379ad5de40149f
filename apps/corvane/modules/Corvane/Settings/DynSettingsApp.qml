import QtQuick
import QtQuick.Window
import Zentra
import Zentra.Accessibility
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import Corvane.Util
import ruzazu

// The persistent preferences of the interface, in "app_settings_local.ini".
// Each one is published as its Setting object (app.settings.darkTheme.value),
// so a component that keeps its own state can be handed the object itself.
// Some defaults depend on the platform: of phones, mobile devices, macOS and
// the web build the first that applies sets them; a stored value still wins.
UIKit.Object {
    id: root

    // The interface language: the core setting, not kept in this file.
    readonly property Setting language: App.coreSettings.setting("Language")
    readonly property alias a11yEnableUserJoinLeaveAnnouncements: a11yEnableUserJoinLeaveAnnouncementsSetting
    readonly property alias a11yIncludeDirectMessageContent: a11yIncludeDirectMessageContentSetting
    readonly property alias a11yIncludeGroupMessageContent: a11yIncludeGroupMessageContentSetting
    readonly property alias a11yIncludeHandRaiseReadout: a11yIncludeHandRaiseReadoutSetting
    readonly property alias a11yIncludeTranscriptionMessageLiveReadout: a11yIncludeTranscriptionMessageLiveReadoutSetting
    readonly property alias a11yReadActiveSpeakerName: a11yReadActiveSpeakerNameSetting
    readonly property alias a11yTheme: a11yThemeSetting
    readonly property alias acceptedOutdatedGPUDriver: acceptedOutdatedGPUDriverSetting
    readonly property alias actionCamQuality: actionCamQualitySetting
    readonly property alias allowDownstreamCutOff: allowDownstreamCutOffSetting
    readonly property alias alwaysShowSpeakerStatus: alwaysShowSpeakerStatusSetting
    readonly property alias appVisibility: appVisibilitySetting
    readonly property alias appWindowRect: appWindowRectSetting
    readonly property alias audioNoiseReduction: audioNoiseReductionSetting
    readonly property alias autoActivateMic: autoActivateMicSetting
    readonly property alias captureRegionRect: captureRegionRectSetting
    readonly property alias cleanAppUiShutdown: cleanAppUiShutdownSetting
    readonly property alias darkStageOnly: darkStageOnlySetting
    readonly property alias darkTheme: darkThemeSetting
    readonly property alias enableAEC: enableAECSetting
    readonly property alias enableFaceVideoBackgroundImage: enableFaceVideoBackgroundImageSetting
    readonly property alias enableFeatureMiniWindow: enableFeatureMiniWindowSetting
    readonly property alias enableKeyboardShortcuts: enableKeyboardShortcutsSetting
    readonly property alias enableLegacyCameraAPI: enableLegacyCameraAPISetting
    readonly property alias enableLegacyVideoGrid: enableLegacyVideoGridSetting
    readonly property alias enableMiniWindowOnAppMinimize: enableMiniWindowOnAppMinimizeSetting
    readonly property alias enableMiniWindowOnMainAppScreenShare: enableMiniWindowOnMainAppScreenShareSetting
    readonly property alias enableNextGenVirtualBackground: enableNextGenVirtualBackgroundSetting
    readonly property alias enablePersistentMiniWindow: enablePersistentMiniWindowSetting
    readonly property alias enablePlatformRoomListTreeViewFeaturePreview: enablePlatformRoomListTreeViewFeaturePreviewSetting
    readonly property alias enableRedrawEnforcer: enableRedrawEnforcerSetting
    readonly property alias enableResponsiveTabs: enableResponsiveTabsSetting
    readonly property alias enableStageEffects: enableStageEffectsSetting
    readonly property alias enableUiAnimations: enableUiAnimationsSetting
    readonly property alias enableVideoGridAnimations: enableVideoGridAnimationsSetting
    readonly property alias enableVideoPostProcessing: enableVideoPostProcessingSetting
    readonly property alias expandedTreeViewRoomListNodes: expandedTreeViewRoomListNodesSetting
    readonly property alias experimentalFeatures: experimentalFeaturesSetting
    readonly property alias faceVideoBackgroundMattingImagePath: faceVideoBackgroundMattingImagePathSetting
    readonly property alias faceVideoBlurMode: faceVideoBlurModeSetting
    readonly property alias faceVideoBlurSize: faceVideoBlurSizeSetting
    readonly property alias faceVideoBlurStrength: faceVideoBlurStrengthSetting
    readonly property alias fontFamily: fontFamilySetting
    readonly property alias fontHintingType: fontHintingTypeSetting
    readonly property alias fontRenderType: fontRenderTypeSetting
    readonly property alias fontScaleFactor: fontScaleFactorSetting
    readonly property alias fontScaleFactorChat: fontScaleFactorChatSetting
    readonly property alias fullTabNavigation: fullTabNavigationSetting
    readonly property alias galleryViewLeftColumnWidth: galleryViewLeftColumnWidthSetting
    readonly property alias gridSizeOption: gridSizeOptionSetting
    readonly property alias hideOnBreakUsers: hideOnBreakUsersSetting
    readonly property alias highlightOnBreakUsers: highlightOnBreakUsersSetting
    readonly property alias keyNavigationMap: keyNavigationMapSetting
    readonly property alias lastSelectedActionCamDevice: lastSelectedActionCamDeviceSetting
    readonly property alias lastSelectedAudioInputDevice: lastSelectedAudioInputDeviceSetting
    readonly property alias lastSelectedAudioInputDeviceName: lastSelectedAudioInputDeviceNameSetting
    readonly property alias lastSelectedAudioOutputDevice: lastSelectedAudioOutputDeviceSetting
    readonly property alias lastSelectedAudioOutputDeviceName: lastSelectedAudioOutputDeviceNameSetting
    readonly property alias lastSelectedVideoDevice: lastSelectedVideoDeviceSetting
    readonly property alias layoutGridItemWidthAppShareMenu: layoutGridItemWidthAppShareMenuSetting
    readonly property alias layoutGridItemWidthScreenShareMenu: layoutGridItemWidthScreenShareMenuSetting
    readonly property alias layoutGridItemWidthSecondCamShareMenu: layoutGridItemWidthSecondCamShareMenuSetting
    readonly property alias layoutTypeAppShareMenu: layoutTypeAppShareMenuSetting
    readonly property alias layoutTypeHomeViewRoomList: layoutTypeHomeViewRoomListSetting
    readonly property alias layoutTypeScreenShareMenu: layoutTypeScreenShareMenuSetting
    readonly property alias layoutTypeSecondCamShareMenu: layoutTypeSecondCamShareMenuSetting
    readonly property alias layoutTypeSidebarRoomList: layoutTypeSidebarRoomListSetting
    readonly property alias legacyRoomLeaveUI: legacyRoomLeaveUISetting
    readonly property alias lightThemeVariant: lightThemeVariantSetting
    readonly property alias macScreenShareWithAudio: macScreenShareWithAudioSetting
    readonly property alias mediaWindowPoppedOut: mediaWindowPoppedOutSetting
    readonly property alias mediaWindowRect: mediaWindowRectSetting
    readonly property alias mediaWindowVisibility: mediaWindowVisibilitySetting
    readonly property alias miniWindowGeometry: miniWindowGeometrySetting
    readonly property alias miniWindowStageLayout: miniWindowStageLayoutSetting
    readonly property alias mirrorLocalVideo: mirrorLocalVideoSetting
    readonly property alias notificationStyle: notificationStyleSetting
    readonly property alias pushToTalk: pushToTalkSetting
    readonly property alias pushToTalkKeys: pushToTalkKeysSetting
    readonly property alias screenShareQuality: screenShareQualitySetting
    readonly property alias shareTechnicalAnalytics: shareTechnicalAnalyticsSetting
    readonly property alias showAppAudioShareInfo: showAppAudioShareInfoSetting
    readonly property alias showFPSOverlay: showFPSOverlaySetting
    readonly property alias showFullScreenShareInfo: showFullScreenShareInfoSetting
    readonly property alias showReactionControlInMainMenu: showReactionControlInMainMenuSetting
    readonly property alias showSpectatorsOnSidebar: showSpectatorsOnSidebarSetting
    readonly property alias showUpdateChannelBadge: showUpdateChannelBadgeSetting
    readonly property alias showUserReactionParticles: showUserReactionParticlesSetting
    readonly property alias sidebarWidth: sidebarWidthSetting
    readonly property alias speakerViewLeftColumnWidth: speakerViewLeftColumnWidthSetting
    readonly property alias speakerViewSortSelfFirst: speakerViewSortSelfFirstSetting
    readonly property alias stageLayout: stageLayoutSetting
    readonly property alias transcriptionFontSize: transcriptionFontSizeSetting
    readonly property alias uniqueInstallationId: uniqueInstallationIdSetting
    readonly property alias userColorCodes: userColorCodesSetting
    readonly property alias videoPostProcessingAllowBilinearFilter: videoPostProcessingAllowBilinearFilterSetting
    readonly property alias videoPostProcessingAllowSharpeningFilter: videoPostProcessingAllowSharpeningFilterSetting
    readonly property alias videoPostProcessingAllowVibranceFilter: videoPostProcessingAllowVibranceFilterSetting
    readonly property alias videoPostProcessingSharpness: videoPostProcessingSharpnessSetting
    readonly property alias videoPostProcessingVibrance: videoPostProcessingVibranceSetting
    readonly property alias videoPostProcessingZoomFactor: videoPostProcessingZoomFactorSetting
    readonly property alias wasmEnableIdleDetection: wasmEnableIdleDetectionSetting
    readonly property alias wasmMaxCanvasWidth: wasmMaxCanvasWidthSetting

    Object {
        id: internal

        readonly property bool macDefaults: !mobileDefaults && Platform.osMacOS
        readonly property bool mobileDefaults: Platform.deviceMobile
        readonly property bool phoneDefaults: Platform.devicePhone
        readonly property bool webCodecsAvailable: App.wasmSettings !== null && App.wasmSettings !== undefined
                                                   && App.wasmSettings.webCodecsAvailable
        readonly property bool webDefaults: !mobileDefaults && !macDefaults && Platform.osWasm

        // Background pictures chosen before the resources moved below /qt/qml keep working.
        function migrateBackgroundImagePath() {
            const oldPrefix = "qrc:/modules/";
            const path = faceVideoBackgroundMattingImagePathSetting.value;
            if (typeof path === "string" && path.startsWith(oldPrefix))
                faceVideoBackgroundMattingImagePathSetting.value = "qrc:/qt/qml/" + path.substring(oldPrefix.length);
        }
    }

    DynSettings {
        filename: "app_settings_local.ini"

        Setting {
            id: appWindowRectSetting

            key: "MainWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: appVisibilitySetting

            key: "Visibility"
            type: Setting.Int
            defaultValue: Window.Windowed
        }
        Setting {
            id: mediaWindowRectSetting

            key: "MediaWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: mediaWindowVisibilitySetting

            key: "MediaWindowVisibility"
            type: Setting.Int
            defaultValue: Window.Windowed
        }
        Setting {
            id: mediaWindowPoppedOutSetting

            key: "MediaWindowPoppedOut"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: captureRegionRectSetting

            key: "CaptureRegionVirtualCoordinates"
            type: Setting.RectF
        }
        Setting {
            id: miniWindowGeometrySetting

            key: "MiniWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: cleanAppUiShutdownSetting

            key: "CleanAppUiShutdown"
            type: Setting.Bool
            // A data folder without the value had no previous session, so
            // none could end uncleanly.
            defaultValue: true
        }
        Setting {
            id: showUpdateChannelBadgeSetting

            key: "ShowUpdateChannelBadge"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: uniqueInstallationIdSetting

            key: "UniqueInstallationId"
            type: Setting.String
            defaultValue: ""
        }
        Setting {
            id: shareTechnicalAnalyticsSetting

            key: "ShareTechnicalAnalytics"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: lastSelectedVideoDeviceSetting

            key: "LastSelectedVideoDevice"
            type: Setting.String
        }
        Setting {
            id: lastSelectedAudioInputDeviceSetting

            key: "LastSelectedAudioInputDevice"
            type: Setting.String
        }
        Setting {
            id: lastSelectedAudioInputDeviceNameSetting

            key: "LastSelectedAudioInputDeviceName"
            type: Setting.String
        }
        Setting {
            id: lastSelectedAudioOutputDeviceSetting

            key: "LastSelectedAudioOutputDevice"
            type: Setting.String
        }
        Setting {
            id: lastSelectedAudioOutputDeviceNameSetting

            key: "LastSelectedAudioOutputDeviceName"
            type: Setting.String
        }
        Setting {
            id: lastSelectedActionCamDeviceSetting

            key: "LastActionCamDevice"
            type: Setting.String
        }
        Setting {
            id: enableLegacyCameraAPISetting

            key: "EnableLegacyCameraAPI"
            type: Setting.Bool
            defaultValue: Platform.osWindows
        }
        Setting {
            id: autoActivateMicSetting

            key: "AutoActivateMic"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: pushToTalkSetting

            key: "PushToTalk"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: pushToTalkKeysSetting

            key: "PTTKeys"
            type: Setting.List
            defaultValue: [Qt.Key_Control]
        }
        Setting {
            id: alwaysShowSpeakerStatusSetting

            key: "AlwaysShowSpeakerStatus"
            type: Setting.Bool
            defaultValue: internal.mobileDefaults || internal.webDefaults
        }
        Setting {
            id: enableAECSetting

            key: "EnableAEC"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: audioNoiseReductionSetting

            key: "AudioNoiseReduction"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: mirrorLocalVideoSetting

            key: "MirrorLocalVideo"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: screenShareQualitySetting

            key: "ScreenShareQuality"
            type: Setting.String
            defaultValue: internal.webDefaults && !internal.webCodecsAvailable ? "low" : "medium"
        }
        Setting {
            id: actionCamQualitySetting

            key: "ActionCamQuality"
            type: Setting.String
            defaultValue: "medium"
        }
        Setting {
            id: showFullScreenShareInfoSetting

            key: "ShowFullScreenShareInfo"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: showAppAudioShareInfoSetting

            key: "showAppAudioShareInfo"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: macScreenShareWithAudioSetting

            key: "MacScreenShareWithAudio"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: faceVideoBlurModeSetting

            key: "FaceVideoBlurMode"
            type: Setting.Int
            defaultValue: 0 // Blur.Off of the background effects
        }
        Setting {
            id: faceVideoBlurStrengthSetting

            key: "FaceVideoBlurStrength"
            type: Setting.Int
            defaultValue: 2 // Blur.Strong
        }
        Setting {
            id: faceVideoBlurSizeSetting

            key: "FaceVideoBlurSize"
            type: Setting.Double
            defaultValue: 75
        }
        Setting {
            id: enableFaceVideoBackgroundImageSetting

            key: "EnableFaceVideoBackgroundImage"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: faceVideoBackgroundMattingImagePathSetting

            key: "FaceVideoBackgroundMattingImagePath"
            type: Setting.String
            defaultValue: ""
        }
        Setting {
            id: enableNextGenVirtualBackgroundSetting

            key: "EnableNextGenVirtualBackground"
            type: Setting.Bool
            defaultValue: Platform.osWindows || Platform.osLinux || Platform.osMacOS
        }
        Setting {
            id: enableVideoPostProcessingSetting

            key: "VideoPostProcessing"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: videoPostProcessingAllowBilinearFilterSetting

            key: "VideoPostProcessingAllowBilinearFilter"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: videoPostProcessingAllowVibranceFilterSetting

            key: "VideoPostProcessingAllowVibranceFilter"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: videoPostProcessingAllowSharpeningFilterSetting

            key: "VideoPostProcessingAllowSharpeningFilter"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: videoPostProcessingSharpnessSetting

            key: "VideoPostProcessingSharpness"
            type: Setting.Double
            defaultValue: internal.webDefaults ? 0.1 : 0.15
        }
        Setting {
            id: videoPostProcessingVibranceSetting

            key: "VideoPostProcessingVibrance"
            type: Setting.Double
            defaultValue: 0
        }
        Setting {
            id: videoPostProcessingZoomFactorSetting

            key: "VideoPostProcessingZoomFactor"
            type: Setting.Double
            defaultValue: 0.0
        }
        Setting {
            id: enableStageEffectsSetting

            key: "EnableReactionEffects"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: showUserReactionParticlesSetting

            key: "ShowUserReactionParticles"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: wasmMaxCanvasWidthSetting

            key: "wasmMaxCanvasWidth"
            type: Setting.Int
            defaultValue: Platform.osWasm && internal.webCodecsAvailable ? 640 : 320
        }
        Setting {
            id: stageLayoutSetting

            key: "StageLayout"
            type: Setting.Int
            defaultValue: internal.mobileDefaults ? StageLayout.SpeakerView : StageLayout.GalleryView
        }
        Setting {
            id: gridSizeOptionSetting

            key: "GridSizeOptionV2"
            type: Setting.Int
            defaultValue: Platform.deviceNativeDesktop ? 2 : Platform.osWasm && !internal.webCodecsAvailable ? 0 : 1 // Large, Small, Medium of the grid sizes
        }
        Setting {
            id: speakerViewLeftColumnWidthSetting

            key: "SpeakerViewLeftColumnWidth"
            type: Setting.Int
            defaultValue: 250
        }
        Setting {
            id: galleryViewLeftColumnWidthSetting

            key: "GalleryViewLeftColumnWidth"
            type: Setting.Int
            defaultValue: 250
        }
        Setting {
            id: speakerViewSortSelfFirstSetting

            key: "SpeakerViewSortSelfFirst"
            type: Setting.Bool
            defaultValue: Platform.devicePhone
        }
        Setting {
            id: sidebarWidthSetting

            key: "ContentPanelWidth"
            type: Setting.Double
            defaultValue: Style.defaultSidebarWidth
        }
        Setting {
            id: enableResponsiveTabsSetting

            key: "EnableResponsiveTabs"
            type: Setting.Bool
            defaultValue: Platform.deviceDesktop
        }
        Setting {
            id: showSpectatorsOnSidebarSetting

            key: "ShowSpectatorsOnSidebar"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: highlightOnBreakUsersSetting

            key: "HighlightOnBreakUsers"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: hideOnBreakUsersSetting

            key: "HideOnBreakUsers"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: userColorCodesSetting

            key: "UserColorCodes"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: showReactionControlInMainMenuSetting

            key: "ShowReactionControlInMainMenu"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: notificationStyleSetting

            key: "NotificationStyle"
            type: Setting.Int
            defaultValue: NotificationLevelModel.Discreet
        }
        Setting {
            id: transcriptionFontSizeSetting

            key: "TranscriptionFontSize"
            type: Setting.Double
            defaultValue: DesignTokens.sizeFontMedium
        }
        Setting {
            id: layoutTypeHomeViewRoomListSetting

            key: "LayoutTypeHomeViewRoomList"
            type: Setting.Int
            defaultValue: LayoutTypes.Tree
        }
        Setting {
            id: layoutTypeSidebarRoomListSetting

            key: "LayoutTypeSidebarRoomList"
            type: Setting.Int
            defaultValue: LayoutTypes.Tree
        }
        Setting {
            id: expandedTreeViewRoomListNodesSetting

            key: "ExpandedTreeViewRoomListNodes"
            type: Setting.StringList
            defaultValue: []
        }
        Setting {
            id: layoutTypeAppShareMenuSetting

            key: "LayoutTypeAppShareMenu"
            type: Setting.Int
            defaultValue: LayoutTypes.Grid
        }
        Setting {
            id: layoutTypeScreenShareMenuSetting

            key: "LayoutTypeScreenShareMenu"
            type: Setting.Int
            defaultValue: LayoutTypes.Grid
        }
        Setting {
            id: layoutTypeSecondCamShareMenuSetting

            key: "LayoutTypeSecondCamShareMenu"
            type: Setting.Int
            defaultValue: LayoutTypes.Grid
        }
        Setting {
            id: layoutGridItemWidthAppShareMenuSetting

            key: "LayoutGridItemWidthAppShareMenu"
            type: Setting.Int
            defaultValue: 184
        }
        Setting {
            id: layoutGridItemWidthScreenShareMenuSetting

            key: "LayoutGridItemWidthScreenShareMenu"
            type: Setting.Int
            defaultValue: 296
        }
        Setting {
            id: layoutGridItemWidthSecondCamShareMenuSetting

            key: "LayoutGridItemWidthSecondCamShareMenu"
            type: Setting.Int
            defaultValue: 296
        }
        Setting {
            id: enableFeatureMiniWindowSetting

            key: "EnableFeatureMiniWindow"
            type: Setting.Bool
            defaultValue: Platform.osSupportsMultiWindow
        }
        Setting {
            id: enableMiniWindowOnAppMinimizeSetting

            key: "EnableMiniWindowOnAppMinimize"
            type: Setting.Bool
            defaultValue: Platform.osSupportsMultiWindow
        }
        Setting {
            id: enableMiniWindowOnMainAppScreenShareSetting

            key: "EnableMiniWindowOnMainAppScreenShare"
            type: Setting.Bool
            defaultValue: Platform.osSupportsMultiWindow
        }
        Setting {
            id: enablePersistentMiniWindowSetting

            key: "EnablePersistentMiniWindow"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: miniWindowStageLayoutSetting

            key: "MiniWindowStageLayout"
            type: Setting.Int
            defaultValue: StageLayout.SpeakerView
        }
        Setting {
            id: darkThemeSetting

            key: "DarkTheme"
            type: Setting.Bool
            defaultValue: internal.mobileDefaults
        }
        Setting {
            id: darkStageOnlySetting

            key: "DarkStageOnly"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: a11yThemeSetting

            key: "A11yTheme"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: lightThemeVariantSetting

            key: "lightThemeVariant"
            type: Setting.String
            defaultValue: String(DesignTokens.LightThemeVariant.Standard)
        }
        Setting {
            id: fontScaleFactorSetting

            key: "FontScaleFactor"
            type: Setting.Double
            defaultValue: 1
        }
        Setting {
            id: fontScaleFactorChatSetting

            key: "FontScaleFactorChat"
            type: Setting.Double
            defaultValue: -1
        }
        Setting {
            id: fontFamilySetting

            key: "FontFamily"
            type: Setting.String
            defaultValue: ""
        }
        Setting {
            id: fontRenderTypeSetting

            key: "FontRenderType"
            type: Setting.Int
            defaultValue: -1
        }
        Setting {
            id: fontHintingTypeSetting

            key: "FontHintingType"
            type: Setting.Int
            defaultValue: -1
        }
        Setting {
            id: fullTabNavigationSetting

            key: "FullTabNavigation"
            type: Setting.Bool
            defaultValue: !internal.macDefaults
        }
        Setting {
            id: keyNavigationMapSetting

            key: "KeyNavigationMap"
            type: Setting.String
            defaultValue: JSON.stringify(ZentraAccessibility.zentraDefaultKeyNavigationMap)
        }
        Setting {
            id: enableKeyboardShortcutsSetting

            key: "EnableKeyboardShortcuts"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: a11yEnableUserJoinLeaveAnnouncementsSetting

            key: "a11yEnableUserJoinLeaveAnnouncements"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: a11yIncludeDirectMessageContentSetting

            key: "A11yIncludeDirectMessageContent"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: a11yIncludeGroupMessageContentSetting

            key: "A11yIncludeGroupMessageContent"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: a11yIncludeTranscriptionMessageLiveReadoutSetting

            key: "A11yIncludeTranscriptionMessageLiveReadout"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: a11yIncludeHandRaiseReadoutSetting

            key: "A11yIncludeHandRaiseReadout"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: a11yReadActiveSpeakerNameSetting

            key: "A11yReadActiveSpeakerName"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: experimentalFeaturesSetting

            key: "ExperimentalFeatures"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enablePlatformRoomListTreeViewFeaturePreviewSetting

            key: "EnablePlatformRoomListTreeViewFeaturePreview"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: legacyRoomLeaveUISetting

            key: "LegacyRoomLeaveUI"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableLegacyVideoGridSetting

            key: "EnableLegacyVideoGrid"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableVideoGridAnimationsSetting

            key: "EnableVideoGridAnimations"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: enableUiAnimationsSetting

            key: "EnableUiAnimations"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showFPSOverlaySetting

            key: "ShowFPSOverlay"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableRedrawEnforcerSetting

            key: "EnableRedrawEnforcer"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: acceptedOutdatedGPUDriverSetting

            key: "AcceptedOutdatedGPUDriver"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: allowDownstreamCutOffSetting

            key: "AllowDownstreamCutOff"
            type: Setting.Bool
            defaultValue: internal.phoneDefaults || internal.webDefaults
        }
        Setting {
            id: wasmEnableIdleDetectionSetting

            key: "WasmEnableIdleDetection"
            type: Setting.Bool
            defaultValue: false
        }
    }

    Connections {
        function onReadyChanged(ready) {
            if (ready)
                internal.migrateBackgroundImagePath();
        }
        function onValueChanged() {
            internal.migrateBackgroundImagePath();
        }

        target: faceVideoBackgroundMattingImagePathSetting
    }

    Component.onCompleted: internal.migrateBackgroundImagePath()
}
