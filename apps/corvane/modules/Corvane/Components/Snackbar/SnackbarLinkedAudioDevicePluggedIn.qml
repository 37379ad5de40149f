import QtQuick
import QtQuick.Layouts
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// In the quick setup, after a headset was plugged in: whether to switch to it.
// Never on Linux, whose sound server moves the streams itself.
SnackbarMessageLoader {
    id: root

    property AudioDevice outputDevice: null
    readonly property string deviceName: outputDevice && app.audio ? app.audio.deviceNameProcessor.getSanitisedDeviceName(outputDevice) : ""

    load: PlatformUIFeatures.audioDeviceSelectionSupport && !Platform.osLinux && !!outputDevice
          && outputDevice !== App.audioDeviceManager.outputDevice && App.appState.viewState === AppState.QuickSetup
          && !!app.audio && !app.audio.preferredAudioDevicesAreSet
    objectName: "SnackbarLinkedAudioDevicePluggedIn"

    Connections {
        function onOutputDeviceAdded(device) {
            if (App.appState.viewState === AppState.QuickSetup)
                root.outputDevice = device;
        }

        ignoreUnknownSignals: true
        target: app.audio && app.audio.linkedAudioDeviceProxyModel || null
    }
    Connections {
        function onOutputDeviceChanged() {
            root.outputDevice = null;
        }

        target: App.audioDeviceManager
    }

    snackbar: Snackbar {
        id: card

        // (The device's name is outside text: escaped before the styled text.)
        description.text: I18n.dTr("infomessage", "tr_switch_prompt_audio_device_plugged_in_description").arg(Utils.escapeHtml(root.deviceName))
        icon.source: Icons.iconHeadsetMic
        maximumWidth: 480
        minimumWidth: 370
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_switch_prompt_audio_device_plugged_in").arg(root.deviceName)

        additionalControls: SnackbarButtonRow {
            id: buttons

            card: card
            singleColumnBelow: 370

            Button {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                text: I18n.dTr("control", "tr_no")

                onClicked: root.outputDevice = null
            }
            ButtonAccent {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                text: I18n.dTr("control", "tr_switch_device")

                onClicked: {
                    app.audio.setOutputDeviceWithCompanion(root.outputDevice);
                    root.outputDevice = null;
                }
            }
        }
    }
}
