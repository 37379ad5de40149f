import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// Noise cancellation of the chosen microphone.
ListItemSwitch {
    checked: app.settingsAudioInputDevice.enableDenoiser.value
    icon.name: Icons.iconNoiseSuppression
    text: I18n.dTr("device", "tr_noise_cancellation")

    onClicked: app.settingsAudioInputDevice.enableDenoiser.value = !app.settingsAudioInputDevice.enableDenoiser.value
}
