import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// Echo cancellation of the chosen speaker, shown where the audio system offers it.
ListItemSwitch {
    checked: app.settingsAudioOutputDevice.enableAEC.value
    icon.name: Icons.iconGraphicEq
    text: I18n.dTr("device", "tr_echo_cancellation")
    visible: App.audioDeviceManager.aecAvailable

    onClicked: app.settingsAudioOutputDevice.enableAEC.value = !app.settingsAudioOutputDevice.enableAEC.value
}
