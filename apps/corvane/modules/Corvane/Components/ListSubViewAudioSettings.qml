import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Audio": the choice of microphone, speaker and headset, echo and noise
// cancellation of the chosen devices, and the way to the advanced audio
// settings. Where no device lists exist (phones, tablets) the microphone test
// stands on its own; elsewhere it sits inside the device accordions.
ListSubView {
    id: root

    signal goToExpertAudioSettings

    objectName: "ListSubViewAudioSettings"
    title: I18n.dTr("setting", "tr_audio_settings")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
        objectName: "ListSubViewAudioSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        ListItemsAudioDeviceSelection {
            id: audioDevices

            objectName: "ListSubViewAudioSettings devices"
        }
        ListDivider {
            visible: audioDevices.visible
        }
        ListItemsCommunicationDeviceSelection {
            id: communicationDevices

            objectName: "ListSubViewAudioSettings communication devices"
        }
        ListDivider {
            visible: communicationDevices.visible
        }
        ListItemSwitchEchoCancellation {
            objectName: "ListSubViewAudioSettings echo cancellation"
            width: parent ? parent.width : 0
        }
        ListItemSwitchNoiseCancellation {
            objectName: "ListSubViewAudioSettings noise cancellation"
            width: parent ? parent.width : 0
        }
        Column {
            objectName: "ListSubViewAudioSettings microphone test"
            visible: !PlatformUIFeatures.audioDeviceSelectionSupport
                     && !(!!communicationDevices.model && communicationDevices.model.isSupported)
            width: parent ? parent.width : 0

            ListDivider {}
            ListItemMicrophoneTest {
                width: parent.width
            }
        }
        ListDivider {}
        ListItemEnterSubView {
            description: I18n.dTr("setting", "tr_expert_audio_settings_description")
            icon.name: Icons.iconBuild
            objectName: "ListSubViewAudioSettings advanced settings"
            text: I18n.dTr("setting", "tr_expert_audio_settings")
            width: parent ? parent.width : 0

            onClicked: root.goToExpertAudioSettings()
        }
    }
}
