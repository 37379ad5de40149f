import QtQuick
import Corvane.UIKit
import Corvane.Util
import ruzazu

// One headset of the headset accordion: the output device of a pair, named
// after its companion microphone. A click selects both halves.
ListItemAccordionRadioButton {
    id: root

    required property AudioDevice device

    checked: app.audio.outputDeviceHasCompanion && App.audioDeviceManager.outputDevice === device
    description: info.labelSecondary
    multilineText: false
    text: info.labelPrimary

    onClicked: app.audio.setOutputDeviceWithCompanion(device)

    LinkedAudioDeviceInfo {
        id: info

        outputDevice: root.device
    }
}
