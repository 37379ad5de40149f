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
    readonly property Setting a11yEnableUserJoinLeaveAnnouncements: a11yEnableUserJoinLeaveAnnouncementsSetting
    readonly property Setting a11yIncludeDirectMessageContent: a11yIncludeDirectMessageContentSetting
    readonly property Setting a11yIncludeGroupMessageContent: a11yIncludeGroupMessageContentSetting
    readonly property Setting a11yIncludeHandRaiseReadout: a11yIncludeHandRaiseReadoutSetting
    readonly property Setting a11yIncludeTranscriptionMessageLiveReadout: a11yIncludeTranscriptionMessageLiveReadoutSetting
    readonly property Setting a11yReadActiveSpeakerName: a11yReadActiveSpeakerNameSetting
    readonly property Setting a11yTheme: a11yThemeSetting
    readonly property Setting acceptedOutdatedGPUDriver: acceptedOutdatedGPUDriverSetting
    readonly property Setting actionCamQuality: actionCamQualitySetting
    readonly property Setting allowDownstreamCutOff: allowDownstreamCutOffSetting
    readonly property Setting alwaysShowSpeakerStatus: alwaysShowSpeakerStatusSetting
    readonly property Setting appVisibility: appVisibilitySetting
    readonly property Setting appWindowRect: appWindowRectSetting
    readonly property Setting audioNoiseReduction: audioNoiseReductionSetting
    readonly property Setting autoActivateMic: autoActivateMicSetting
    readonly property Setting captureRegionRect: captureRegionRectSetting
    readonly property Setting cleanAppUiShutdown: cleanAppUiShutdownSetting
    readonly property Setting darkStageOnly: darkStageOnlySetting
    readonly property Setting darkTheme: darkThemeSetting
    readonly property Setting enableAEC: enableAECSetting
    readonly property Setting enableFaceVideoBackgroundImage: enableFaceVideoBackgroundImageSetting
    readonly property Setting enableFeatureMiniWindow: enableFeatureMiniWindowSetting
    readonly property Setting enableKeyboardShortcuts: enableKeyboardShortcutsSetting
    readonly property Setting enableLegacyCameraAPI: enableLegacyCameraAPISetting
    readonly property Setting enableLegacyVideoGrid: enableLegacyVideoGridSetting
    readonly property Setting enableMiniWindowOnAppMinimize: enableMiniWindowOnAppMinimizeSetting
    readonly property Setting enableMiniWindowOnMainAppScreenShare: enableMiniWindowOnMainAppScreenShareSetting
    readonly property Setting enableNextGenVirtualBackground: enableNextGenVirtualBackgroundSetting
    readonly property Setting enablePersistentMiniWindow: enablePersistentMiniWindowSetting
    readonly property Setting enablePlatformRoomListTreeViewFeaturePreview: enablePlatformRoomListTreeViewFeaturePreviewSetting
    readonly property Setting enableRedrawEnforcer: enableRedrawEnforcerSetting
    readonly property Setting enableResponsiveTabs: enableResponsiveTabsSetting
    readonly property Setting enableStageEffects: enableStageEffectsSetting
    readonly property Setting enableUiAnimations: enableUiAnimationsSetting
    readonly property Setting enableVideoGridAnimations: enableVideoGridAnimationsSetting
    readonly property Setting enableVideoPostProcessing: enableVideoPostProcessingSetting
    readonly property Setting expandedTreeViewRoomListNodes: expandedTreeViewRoomListNodesSetting
    readonly property Setting experimentalFeatures: experimentalFeaturesSetting
    readonly property Setting faceVideoBackgroundMattingImagePath: faceVideoBackgroundMattingImagePathSetting
    readonly property Setting faceVideoBlurMode: faceVideoBlurModeSetting
    readonly property Setting faceVideoBlurSize: faceVideoBlurSizeSetting
    readonly property Setting faceVideoBlurStrength: faceVideoBlurStrengthSetting
    readonly property Setting fontFamily: fontFamilySetting
    readonly property Setting fontHintingType: fontHintingTypeSetting
    readonly property Setting fontRenderType: fontRenderTypeSetting
    readonly property Setting fontScaleFactor: fontScaleFactorSetting
    readonly property Setting fontScaleFactorChat: fontScaleFactorChatSetting
    readonly property Setting fullTabNavigation: fullTabNavigationSetting
    readonly property Setting galleryViewLeftColumnWidth: galleryViewLeftColumnWidthSetting
    readonly property Setting gridSizeOption: gridSizeOptionSetting
    readonly property Setting hideOnBreakUsers: hideOnBreakUsersSetting
    readonly property Setting highlightOnBreakUsers: highlightOnBreakUsersSetting
    readonly property Setting keyNavigationMap: keyNavigationMapSetting
    readonly property Setting lastSelectedActionCamDevice: lastSelectedActionCamDeviceSetting
    readonly property Setting lastSelectedAudioInputDevice: lastSelectedAudioInputDeviceSetting
    readonly property Setting lastSelectedAudioInputDeviceName: lastSelectedAudioInputDeviceNameSetting
    readonly property Setting lastSelectedAudioOutputDevice: lastSelectedAudioOutputDeviceSetting
    readonly property Setting lastSelectedAudioOutputDeviceName: lastSelectedAudioOutputDeviceNameSetting
    readonly property Setting lastSelectedVideoDevice: lastSelectedVideoDeviceSetting
    readonly property Setting layoutGridItemWidthAppShareMenu: layoutGridItemWidthAppShareMenuSetting
    readonly property Setting layoutGridItemWidthScreenShareMenu: layoutGridItemWidthScreenShareMenuSetting
    readonly property Setting layoutGridItemWidthSecondCamShareMenu: layoutGridItemWidthSecondCamShareMenuSetting
    readonly property Setting layoutTypeAppShareMenu: layoutTypeAppShareMenuSetting
    readonly property Setting layoutTypeHomeViewRoomList: layoutTypeHomeViewRoomListSetting
    readonly property Setting layoutTypeScreenShareMenu: layoutTypeScreenShareMenuSetting
    readonly property Setting layoutTypeSecondCamShareMenu: layoutTypeSecondCamShareMenuSetting
    readonly property Setting layoutTypeSidebarRoomList: layoutTypeSidebarRoomListSetting
    readonly property Setting legacyRoomLeaveUI: legacyRoomLeaveUISetting
    readonly property Setting lightThemeVariant: lightThemeVariantSetting
    readonly property Setting macScreenShareWithAudio: macScreenShareWithAudioSetting
    readonly property Setting mediaWindowPoppedOut: mediaWindowPoppedOutSetting
    readonly property Setting mediaWindowRect: mediaWindowRectSetting
    readonly property Setting mediaWindowVisibility: mediaWindowVisibilitySetting
    readonly property Setting miniWindowGeometry: miniWindowGeometrySetting
    readonly property Setting miniWindowStageLayout: miniWindowStageLayoutSetting
    readonly property Setting mirrorLocalVideo: mirrorLocalVideoSetting
    readonly property Setting notificationStyle: notificationStyleSetting
    readonly property Setting pushToTalk: pushToTalkSetting
    readonly property Setting pushToTalkKeys: pushToTalkKeysSetting
    readonly property Setting screenShareQuality: screenShareQualitySetting
    readonly property Setting shareTechnicalAnalytics: shareTechnicalAnalyticsSetting
    readonly property Setting showAppAudioShareInfo: showAppAudioShareInfoSetting
    readonly property Setting showFPSOverlay: showFPSOverlaySetting
    readonly property Setting showFullScreenShareInfo: showFullScreenShareInfoSetting
    readonly property Setting showReactionControlInMainMenu: showReactionControlInMainMenuSetting
    readonly property Setting showSpectatorsOnSidebar: showSpectatorsOnSidebarSetting
    readonly property Setting showUpdateChannelBadge: showUpdateChannelBadgeSetting
    readonly property Setting showUserReactionParticles: showUserReactionParticlesSetting
    readonly property Setting sidebarWidth: sidebarWidthSetting
    readonly property Setting speakerViewLeftColumnWidth: speakerViewLeftColumnWidthSetting
    readonly property Setting speakerViewSortSelfFirst: speakerViewSortSelfFirstSetting
    readonly property Setting stageLayout: stageLayoutSetting
    readonly property Setting transcriptionFontSize: transcriptionFontSizeSetting
    readonly property Setting uniqueInstallationId: uniqueInstallationIdSetting
    readonly property Setting userColorCodes: userColorCodesSetting
    readonly property Setting videoPostProcessingAllowBilinearFilter: videoPostProcessingAllowBilinearFilterSetting
    readonly property Setting videoPostProcessingAllowSharpeningFilter: videoPostProcessingAllowSharpeningFilterSetting
    readonly property Setting videoPostProcessingAllowVibranceFilter: videoPostProcessingAllowVibranceFilterSetting
    readonly property Setting videoPostProcessingSharpness: videoPostProcessingSharpnessSetting
    readonly property Setting videoPostProcessingVibrance: videoPostProcessingVibranceSetting
    readonly property Setting videoPostProcessingZoomFactor: videoPostProcessingZoomFactorSetting
    readonly property Setting wasmEnableIdleDetection: wasmEnableIdleDetectionSetting
    readonly property Setting wasmMaxCanvasWidth: wasmMaxCanvasWidthSetting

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
            defaultValue: false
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
