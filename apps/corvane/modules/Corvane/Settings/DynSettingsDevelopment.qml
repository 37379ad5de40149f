import QtQml
import Zentra
import Corvane.UIKit as UIKit
import ruzazu

// The developer switches, all off by default, in "app_settings_dev.ini". The
// file is attached only in developer mode: at creation, or when developer mode
// is first switched on, which applies the stored values at once. Outside it
// every switch holds its default and nothing is read or written. The
// developer-link key has no built-in value: a developer sets it in the file.
UIKit.Object {
    id: root

    readonly property alias addDevLinkSessionSeed: addDevLinkSessionSeedSetting
    readonly property alias animationSpeedFactor: animationSpeedFactorSetting
    readonly property alias debugLayoutBounds: debugLayoutBoundsSetting
    readonly property alias developerMenuOptions: developerMenuOptionsSetting
    readonly property alias developerVideoDevices: developerVideoDevicesSetting
    readonly property alias devLinkAppKey: devLinkAppKeySetting
    readonly property alias devLinkGoCodeView: devLinkGoCodeViewSetting
    readonly property alias devLinkGoCustomChannelName: devLinkGoCustomChannelNameSetting
    readonly property alias devLinkGoWindowGeometry: devLinkGoWindowGeometrySetting
    readonly property alias devLinkHost: devLinkHostSetting
    readonly property alias devSettingsWindowGeometry: devSettingsWindowGeometrySetting
    readonly property alias enableDevLink: enableDevLinkSetting
    readonly property alias enableDevLinkGo: enableDevLinkGoSetting
    readonly property alias enableDevLinkNotifications: enableDevLinkNotificationsSetting
    readonly property alias enableJitterBufferDebugging: enableJitterBufferDebuggingSetting
    readonly property alias enableWindowUtilsDebugging: enableWindowUtilsDebuggingSetting
    readonly property alias hideAccountSelectOnStartup: hideAccountSelectOnStartupSetting
    readonly property alias limitDevLinkToRoom: limitDevLinkToRoomSetting
    readonly property alias minimalStage: minimalStageSetting
    readonly property alias reactionSoundEffects: reactionSoundEffectsSetting
    readonly property alias selectedDevSettingsContent: selectedDevSettingsContentSetting
    readonly property alias showAFIInsight: showAFIInsightSetting
    readonly property alias showAFIOverlay: showAFIOverlaySetting
    readonly property alias showAudioCpuUsage: showAudioCpuUsageSetting
    readonly property alias showDevSettingsWindow: showDevSettingsWindowSetting
    readonly property alias showUITestbenchWindow: showUITestbenchWindowSetting
    readonly property alias testbenchWindowGeometry: testbenchWindowGeometrySetting
    readonly property alias uiTestbenchWindowState: uiTestbenchWindowStateSetting

    DynSettings {
        // Switching developer mode off again keeps the file (the group refuses a second name).
        filename: App.devMode ? "app_settings_dev.ini" : ""

        Setting {
            id: hideAccountSelectOnStartupSetting

            key: "HideAccountSelectOnStartup"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showUITestbenchWindowSetting

            key: "ShowUITestbenchWindow"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showDevSettingsWindowSetting

            key: "ShowDevSettingsWindow"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showAFIOverlaySetting

            key: "ShowAFIOverlay"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showAFIInsightSetting

            key: "ShowAFIInsight"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showAudioCpuUsageSetting

            key: "ShowAudioCpuUsage"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: uiTestbenchWindowStateSetting

            key: "UiTestbenchWindowState"
            type: Setting.String
            defaultValue: "Controls"
        }
        Setting {
            id: debugLayoutBoundsSetting

            key: "DebugLayoutBounds"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: reactionSoundEffectsSetting

            key: "ReactionSoundEffects"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: developerVideoDevicesSetting

            key: "DeveloperVideoDevices"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: developerMenuOptionsSetting

            key: "DeveloperMenuOptions"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: minimalStageSetting

            key: "MinimalStage"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: animationSpeedFactorSetting

            key: "AnimationSpeedFactor"
            type: Setting.Double
            defaultValue: 1
        }
        Setting {
            id: enableWindowUtilsDebuggingSetting

            key: "EnableWindowUtilsDebugging"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableJitterBufferDebuggingSetting

            key: "EnableJitterBufferDebugging"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: selectedDevSettingsContentSetting

            key: "SelectedDevSettingsContent"
            type: Setting.String
            defaultValue: "app"
        }
        Setting {
            id: devSettingsWindowGeometrySetting

            key: "DevSettingsWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: testbenchWindowGeometrySetting

            key: "TestbenchWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: enableDevLinkSetting

            key: "EnableDevLink"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: devLinkHostSetting

            key: "DevLinkHost"
            type: Setting.String
            defaultValue: "devlink.corvane.example"
        }
        Setting {
            id: devLinkAppKeySetting

            key: "DevLinkAppKey"
            type: Setting.String
            defaultValue: ""
        }
        Setting {
            id: enableDevLinkGoSetting

            key: "EnableDevLinkGo"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableDevLinkNotificationsSetting

            key: "EnableDevLinkNotifications"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: limitDevLinkToRoomSetting

            key: "LimitDevLinkToRoom"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: addDevLinkSessionSeedSetting

            key: "AddDevLinkSessionSeed"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: devLinkGoWindowGeometrySetting

            key: "DevLinkGoWindowGeometry"
            type: Setting.RectF
        }
        Setting {
            id: devLinkGoCustomChannelNameSetting

            key: "DevLinkGoCustomChannelName"
            type: Setting.String
        }
        Setting {
            id: devLinkGoCodeViewSetting

            key: "DevLinkGoCodeView"
            type: Setting.Bool
            defaultValue: false
        }
    }

    // The animation speed is kept equal with the UI library's in both directions.
    Connections {
        function onValueChanged() {
            if (ZentraUtils.animationSpeedFactor !== animationSpeedFactorSetting.value)
                ZentraUtils.animationSpeedFactor = animationSpeedFactorSetting.value;
        }

        enabled: internal.completed
        target: animationSpeedFactorSetting
    }
    Connections {
        function onAnimationSpeedFactorChanged() {
            if (animationSpeedFactorSetting.value !== ZentraUtils.animationSpeedFactor)
                animationSpeedFactorSetting.value = ZentraUtils.animationSpeedFactor;
        }

        enabled: internal.completed
        target: ZentraUtils
    }
    QtObject {
        id: internal

        property bool completed: false
    }

    Component.onCompleted: {
        ZentraUtils.animationSpeedFactor = animationSpeedFactorSetting.value;
        internal.completed = true;
    }
}
