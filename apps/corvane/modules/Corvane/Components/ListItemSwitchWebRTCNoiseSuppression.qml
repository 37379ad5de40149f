import QtQuick
import Corvane.UIKit
import ruzazu

// "Noise suppression" of the chosen microphone, where the audio processing offers it.
ListItemSwitch {
    readonly property var setting: app.settingsAudioInputDevice ? app.settingsAudioInputDevice.webRTCNoiseSuppressionEnabled : null

    checked: !!setting && setting.value === true
    objectName: "ListItemSwitchWebRTCNoiseSuppression"
    text: I18n.dTr("setting", "tr_noise_suppression")
    visible: !!App.audioDeviceManager && !!App.audioDeviceManager.webRTCAudioProcessor
             && App.audioDeviceManager.webRTCAudioProcessor.noiseSuppressionAllowed
    width: parent ? parent.width : implicitWidth

    onClicked: {
        if (setting)
            setting.value = !(setting.value === true);
    }
}
