import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The voice activation level: the threshold below which the microphone counts
// as silent, over the live input level, so that the user can place it between
// silence and speech. The handle lights up while speech reaches it.
ListItemSlider {
    id: root

    readonly property bool atVAL: internal.level > 0 && internal.level >= value
    readonly property var setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.levelVAD : null

    contentLeftMargin: 0
    from: 0
    initialValue: setting && Number.isFinite(Number(setting.value)) ? Number(setting.value) : 0.4
    labelMultiplier: 100
    preferredHeight: DesignTokens.sizeHeightListItemSmall
    slider.colorHandle: atVAL ? DesignTokens.colorBackgroundSliderHandleInfo : DesignTokens.colorIconSecondary
    slider.colorHandleBorder: DesignTokens.colorBackgroundPanelBase
    slider.colorTrackInputLevelRight: DesignTokens.colorBackgroundSliderTrackInfo
    slider.colorTrackLeft: DesignTokens.colorBackgroundSliderTrackWarning
    slider.inputLevelMode: true
    slider.inputLevelValue: internal.shownLevel
    slider.sizeHandleBorder: 2
    sliderAccessibleName: I18n.dTr("device", "tr_voice_activation_level")
    stepSize: 0.01
    to: 1

    Component.onCompleted: input.parent.visible = false
    // Moving the handle stores the threshold; a changed threshold moves the handle.
    onChanged: value => {
        const stored = Math.round(value * 100) / 100;
        if (setting && Math.abs(Number(setting.value) - stored) > 1e-9)
            setting.value = stored;
    }
    onSettingChanged: {
        if (setting)
            setValue(Number(setting.value));
    }

    QtObject {
        id: internal

        readonly property real level: {
            const manager = App.audioDeviceManager;
            const level = manager.vadLevelMaximum > 0 ? manager.decibel / manager.vadLevelMaximum : 0;
            return Number.isFinite(level) ? Math.min(Math.max(level, 0), 1) : 0;
        }
        property real shownLevel: level

        Behavior on shownLevel {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
                easing.type: Easing.Linear
            }
        }
    }
    Connections {
        function onValueChanged() {
            root.setValue(Number(root.setting.value));
        }

        target: root.setting
    }
    DecibelUpdateEnabler {}
}
