import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The microphone drop-down of the audio settings: the current microphone with
// its level over the icon, the red error line while it cannot be opened, and
// the microphone options under the list.
SelectDeviceBase {
    id: root

    description: I18n.dTr("device", "tr_microphone")
    displayError: App.audioDeviceManager.inputState === AudioDeviceManager.Error
    enabled: app.audio.inputDeviceProxyModel.size > 0
    error.text: I18n.dTr("device", "tr_microphone_activation_failed")
    leadingIcon.source: Icons.iconMic
    objectName: "SelectDeviceMicrophone"
    selectMenu.preferredWidth: DesignTokens.sizeWidthContextMenuLarge
    text: enabled ? app.audio.deviceNameProcessor.getUserFriendlyDeviceName(App.audioDeviceManager.inputDevice)
                  : I18n.dTr("device", "tr_no_microphone_available")

    selectMenu.footer: Column {
        width: parent ? parent.width : 0

        Divider {}
        SpacingXSmall {}
        ListItemsMicrophoneOptions {}
        SpacingXSmall {}
    }

    MicrophoneInputVisualizer {
        iconSize: root.leadingIcon.size
        iconSource: root.leadingIcon.source
        parent: root.leadingIcon
    }
    Repeater {
        model: app.audio.inputDeviceProxyModel

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!device && App.audioDeviceManager.inputDevice === device
            text: app.audio.deviceNameProcessor.getUserFriendlyDeviceName(device)

            onClicked: app.audio.setInputDevice(device)
        }
    }
}
