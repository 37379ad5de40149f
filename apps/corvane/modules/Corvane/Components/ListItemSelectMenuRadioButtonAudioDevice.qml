import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One audio device of a device menu: its friendly name over its description.
// While it is the chosen device it shows whether a headset pair is in effect
// and whether the device failed to open.
ListItemSelectMenuRadioButtonTwoLine {
    id: root

    enum DeviceType {
        Input,
        Output,
        Linked
    }

    required property AudioDevice audioDevice
    property int deviceType: ListItemSelectMenuRadioButtonAudioDevice.Input
    readonly property bool activationFailed: {
        const manager = App.audioDeviceManager;
        const inputFailed = manager.inputState === AudioDeviceManager.Error;
        const outputFailed = manager.outputState === AudioDeviceManager.Error;
        switch (deviceType) {
        case ListItemSelectMenuRadioButtonAudioDevice.Input:
            return inputFailed;
        case ListItemSelectMenuRadioButtonAudioDevice.Output:
            return outputFailed;
        default:
            return inputFailed || outputFailed;
        }
    }

    description: deviceType === ListItemSelectMenuRadioButtonAudioDevice.Input
                 ? app.audio.deviceNameProcessor.getUserFriendlyInputDeviceDesc(audioDevice)
                 : app.audio.deviceNameProcessor.getUserFriendlyOutputDeviceDesc(audioDevice)
    multilineText: true
    primaryText.maximumLineCount: 2
    text: app.audio.deviceNameProcessor.getUserFriendlyDeviceName(audioDevice)

    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall
        visible: root.checked

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorIconSecondary
            name: app.audio.currentDevicesAreLikelyHeadset ? Icons.iconHeadsetMic : Icons.iconMicrophoneSpeaker
            objectName: "ListItemSelectMenuRadioButtonAudioDevice pair"
            size: DesignTokens.sizeIconSmall
            visible: app.audio.outputDeviceHasCompanion
        }
        Icon {
            id: warningIcon

            QQC.ToolTip.text: I18n.dTr("device", "tr_microphone_activation_failed")
            QQC.ToolTip.visible: warningHover.hovered
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorIconFeedbackDanger
            name: Icons.iconWarning
            objectName: "ListItemSelectMenuRadioButtonAudioDevice failure"
            size: DesignTokens.sizeIconSmall
            visible: root.activationFailed

            HoverHandler {
                id: warningHover
            }
        }
    }
}
