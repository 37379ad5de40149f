import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The signal processing page: one check box per stage of the microphone's
// voice detection and per processing stage of the capture chain, each on the
// current device's setting. The voice detection bits without a row keep what
// the setting holds.
ListSubView {
    id: root

    // One bit of the voice detection modes: a click flips only that bit and
    // writes every other bit back as it was read.
    component ListItemCheckBoxVadMode: ListItemAccordionCheckBox {
        property int mode: 0
        readonly property var setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.modesVAD : null

        checked: enabled && !!setting && ((Number(setting.value) & mode) !== 0)
        width: parent ? parent.width : 0

        onClicked: {
            if (!setting)
                return;
            const modes = Number(setting.value) | 0;
            setting.value = checked ? (modes & ~mode) : (modes | mode);
        }
    }
    // A check box on a boolean setting: a click writes its negation.
    component ListItemCheckBoxSetting: ListItemAccordionCheckBox {
        property var setting: null

        checked: !!setting && setting.value === true
        width: parent ? parent.width : 0

        onClicked: {
            if (setting)
                setting.value = !(setting.value === true);
        }
    }

    objectName: "ListSubViewExpertAudioProcessingSettings"
    title: I18n.dTr("setting_expert", "tr_audio_processing")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
        objectName: "ListSubViewExpertAudioProcessingSettings column"
        topPadding: 0
        width: parent ? parent.width : 0

        Text {
            color: DesignTokens.colorFontSecondary
            padding: DesignTokens.sizeSpacingSmall
            size: DesignTokens.sizeFontSmall
            text: I18n.dTr("setting_expert", "tr_about_audio_processing_text")
            width: parent.width
            wrapMode: Text.Wrap
        }
        Divider {}
        ListItemCheckBoxVadMode {
            description: I18n.dTr("setting_expert", "tr_voice_activation_level_description")
            mode: VADDetector.VolumeGate
            objectName: "ListSubViewExpertAudioProcessingSettings volume gate"
            text: I18n.dTr("setting_expert", "tr_voice_activation_level")
        }
        Divider {}
        ListItemCheckBoxVadMode {
            description: I18n.dTr("setting_expert", "tr_advanced_voice_detection_description")
            mode: VADDetector.RnnoiseVadProbability
            objectName: "ListSubViewExpertAudioProcessingSettings speech probability"
            text: I18n.dTr("setting_expert", "tr_advanced_voice_detection")
        }
        Divider {}
        ListItemCheckBoxVadMode {
            description: I18n.dTr("setting_expert", "tr_enhanced_filtering_description")
            mode: VADDetector.AdjacentSpeechFramesThreshold
            objectName: "ListSubViewExpertAudioProcessingSettings enhanced filtering"
            text: I18n.dTr("setting_expert", "tr_enhanced_filtering")
        }
        Divider {}
        ListItemCheckBoxVadMode {
            description: I18n.dTr("setting_expert", "tr_hold_description")
            mode: VADDetector.Hold
            objectName: "ListSubViewExpertAudioProcessingSettings hold"
            text: I18n.dTr("setting_expert", "tr_hold")
        }
        Divider {}
        ListItemCheckBoxSetting {
            description: I18n.dTr("setting_expert", "tr_noise_removal_description")
            objectName: "ListSubViewExpertAudioProcessingSettings noise removal"
            setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.enableDenoiser : null
            text: I18n.dTr("setting_expert", "tr_noise_removal")
        }
        Divider {
            visible: noiseSuppression.visible
        }
        ListItemCheckBoxSetting {
            id: noiseSuppression

            description: I18n.dTr("setting_expert", "tr_noise_suppression_description")
            objectName: "ListSubViewExpertAudioProcessingSettings noise suppression"
            setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.webRTCNoiseSuppressionEnabled : null
            text: I18n.dTr("setting_expert", "tr_noise_suppression")
            visible: App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionAllowed
        }
        Divider {
            visible: echoCancellation.visible
        }
        ListItemCheckBoxSetting {
            id: echoCancellation

            description: I18n.dTr("setting_expert", "tr_echo_cancellation_description")
            objectName: "ListSubViewExpertAudioProcessingSettings echo cancellation"
            setting: app.settingsAudioOutputDevice ? app.settingsAudioOutputDevice.enableAEC : null
            text: I18n.dTr("setting_expert", "tr_echo_cancellation")
            visible: App.audioDeviceManager.aecAvailable
        }
    }
}
