import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One drop-down for microphone and speaker together: the current pair (one
// line for a headset whose halves share a name, else "Microphone (…)" and
// "Speaker (…)"), the level over the icon, and the audio device menu with its
// tabs. Disabled, and naming the lack, while no audio device is connected.
BaseSelect {
    id: root

    // The label's state: "companion_two_lines", "companion", "devices" or
    // "none", the first whose condition holds.
    readonly property string labelState: {
        const names = app.audio.deviceNameProcessor;
        const manager = App.audioDeviceManager;
        if (app.audio.outputDeviceHasCompanion) {
            if (manager.inputDevice && manager.outputDevice
                    && names.getSanitisedDeviceName(manager.inputDevice) !== names.getSanitisedDeviceName(manager.outputDevice))
                return "companion_two_lines";
            return "companion";
        }
        return app.audio.hasAudioDevices ? "devices" : "none";
    }

    colorSecondaryText: DesignTokens.colorFontPrimary
    description: I18n.dTr("device", "tr_audio_devices")
    displayFocus: (activeFocus && FocusTool.isKeyboardLastFocusReason) || menu.isAboutToShow || menu.isOpen
    enabled: app.audio.hasAudioDevices
    implicitWidth: parent ? parent.width : 0
    leadingIcon.source: app.audio.currentDevicesAreLikelyHeadset ? Icons.iconHeadsetMic : Icons.iconMicrophoneSpeaker
    objectName: "SelectAudioDevice"
    visible: Platform.deviceDesktop && PlatformUIFeatures.audioDeviceSelectionSupport

    selectMenu: SelectMenuAudioDevice {
        id: menu

        behavior.attached.target: root.background
        behavior.attached.verticalMargin: root.background.height
        behavior.preferredStyleDesktop: root.screenBreakpointHelper.widthBelowSM ? ZentraControls.DialogBehavior.PopupCentered
                                                                                 : ZentraControls.DialogBehavior.Attached
        parent: root
        preferredWidth: Math.max(root.width, DesignTokens.sizeWidthContextMenuXLarge)
    }

    // The label states (a group of its own: the field's states are its look's).
    StateGroup {
        states: [
            State {
                name: "companion_two_lines"
                when: root.labelState === "companion_two_lines"

                PropertyChanges {
                    root.primaryText.size: DesignTokens.sizeFontSmall
                    root.secondaryText.size: DesignTokens.sizeFontSmall
                    root.secondaryText.text: app.audio.deviceNameProcessor.getLabeledOutputDeviceName()
                    root.text: app.audio.deviceNameProcessor.getLabeledInputDeviceName()
                }
            },
            State {
                name: "companion"
                when: root.labelState === "companion"

                PropertyChanges {
                    root.secondaryText.text: ""
                    root.text: app.audio.deviceNameProcessor.getSanitisedDeviceName(App.audioDeviceManager.outputDevice)
                }
            },
            State {
                name: "devices"
                when: root.labelState === "devices"

                PropertyChanges {
                    root.colorSecondaryText: App.audioDeviceManager.outputDevice ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary
                    root.colorText: App.audioDeviceManager.inputDevice ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary
                    root.primaryText.size: DesignTokens.sizeFontSmall
                    root.secondaryText.size: DesignTokens.sizeFontSmall
                    root.secondaryText.text: App.audioDeviceManager.outputDevice ? app.audio.deviceNameProcessor.getLabeledOutputDeviceName()
                                                                                 : I18n.dTr("device", "tr_no_speaker_attached")
                    root.text: App.audioDeviceManager.inputDevice ? app.audio.deviceNameProcessor.getLabeledInputDeviceName()
                                                                  : I18n.dTr("device", "tr_no_microphone_attached")
                }
            },
            State {
                name: "none"
                when: root.labelState === "none"

                PropertyChanges {
                    root.secondaryText.text: ""
                    root.text: I18n.dTr("device", "tr_no_audio_devices_attached")
                }
            }
        ]
    }

    MicrophoneInputVisualizer {
        iconSize: root.leadingIcon.size
        iconSource: root.leadingIcon.source
        parent: root.leadingIcon
    }
}
