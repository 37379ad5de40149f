import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The speaker drop-down of the audio settings: the current speaker, the red
// error line while it cannot be opened, and the test tone and volume under the
// list. Closing the menu stops the test tone.
SelectDeviceBase {
    id: root

    description: I18n.dTr("device", "tr_speaker")
    displayError: App.audioDeviceManager.outputState === AudioDeviceManager.Error
    enabled: app.audio.outputDeviceProxyModel.size > 0
    error.text: I18n.dTr("device", "tr_speaker_activation_failed")
    leadingIcon.source: Icons.iconVolumeUp
    objectName: "SelectDeviceSpeaker"
    text: enabled ? app.audio.deviceNameProcessor.getUserFriendlyDeviceName(App.audioDeviceManager.outputDevice)
                  : I18n.dTr("device", "tr_no_speaker_available")

    selectMenu.footer: Column {
        width: parent ? parent.width : 0

        Divider {}
        SpacingXSmall {}
        ListItemsSpeakerOptions {}
        SpacingXSmall {}
    }

    Repeater {
        model: app.audio.outputDeviceProxyModel

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!device && App.audioDeviceManager.outputDevice === device
            text: app.audio.deviceNameProcessor.getUserFriendlyDeviceName(device)

            onClicked: app.audio.setOutputDevice(device)
        }
    }
    Connections {
        function onClosed() {
            App.audioDeviceManager.playTestSound = false;
        }

        target: root.selectMenu.popup
    }
}
