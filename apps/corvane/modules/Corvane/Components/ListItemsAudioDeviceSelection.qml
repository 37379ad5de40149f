import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The choice of headset, microphone and speaker, one accordion each. The
// headset accordion shows only while there is a headset besides the system's
// default entry; "Custom setup" stands checked while the microphone and the
// speaker are not a headset pair.
Column {
    id: root

    readonly property alias headsetAccordion: headsetAccordionItem
    readonly property alias microphoneAccordion: microphoneAccordionItem
    readonly property alias speakerAccordion: speakerAccordionItem

    visible: PlatformUIFeatures.audioDeviceSelectionSupport && height > 0
    width: parent ? parent.width : 0

    QtObject {
        id: internal

        readonly property var manager: App.audioDeviceManager
        readonly property var names: app.audio.deviceNameProcessor

        // The friendly name of |device|, or of the device the system's
        // default entry stands for.
        function shownName(device) {
            if (!device)
                return "";
            return names.getUserFriendlyDeviceName(device.isDefault && device.mappedDevice ? device.mappedDevice : device);
        }
    }

    ListItemAccordion {
        id: headsetAccordionItem

        description: app.audio.outputDeviceHasCompanion ? internal.names.getSanitisedDeviceName(internal.manager.inputDevice)
                                                        : I18n.dTr("device", "tr_no_headset_selected")
        icon.name: Icons.iconHeadsetMic
        objectName: "ListItemsAudioDeviceSelection headset"
        text: I18n.dTr("device", "tr_linked_audio_device")
        visible: PlatformUIFeatures.audioDeviceSelectionSupport && app.audio.linkedAudioDevicesAvailable
        width: parent.width

        Repeater {
            model: app.audio.linkedAudioDeviceProxyModel

            ListItemAccordionLinkedAudioDevice {
                width: parent ? parent.width : 0
            }
        }
        ListItemAccordionRadioButton {
            checked: true
            objectName: "ListItemsAudioDeviceSelection custom setup"
            text: I18n.dTr("device", "tr_custom_setup")
            visible: !app.audio.outputDeviceHasCompanion
            width: parent ? parent.width : 0
        }
        ListDivider {
            addSpacing: false
        }
        ListItemMicrophoneTest {
            style: ComponentStyle.ListItem.Accordion
            visible: headsetAccordionItem.expanded
            width: parent ? parent.width : 0
        }
    }
    ListItemAccordion {
        id: microphoneAccordionItem

        description: enabled && internal.manager.inputDevice ? internal.shownName(internal.manager.inputDevice)
                                                             : I18n.dTr("device", "tr_plug_in_microphone")
        enabled: app.audio.inputDevicesAvailable
        icon.name: Icons.iconMic
        objectName: "ListItemsAudioDeviceSelection microphone"
        text: enabled ? I18n.dTr("device", "tr_microphone") : I18n.dTr("device", "tr_no_microphone")
        width: parent.width

        Repeater {
            model: app.audio.inputDeviceProxyModel

            ListItemAccordionRadioButton {
                required property var device

                checked: internal.manager.inputDevice === device
                description: internal.names.getUserFriendlyInputDeviceDesc(device)
                multilineText: false
                text: internal.names.getUserFriendlyDeviceName(device)
                width: parent ? parent.width : 0

                onClicked: app.audio.setInputDevice(device)
            }
        }
        ListDivider {
            addSpacing: false
        }
        ListItemMicrophoneTest {
            style: ComponentStyle.ListItem.Accordion
            visible: microphoneAccordionItem.expanded
            width: parent ? parent.width : 0
        }
    }
    ListItemAccordion {
        id: speakerAccordionItem

        // "muted", "silent", "quiet", "loud" or "" (the first that applies).
        readonly property string look: {
            const manager = internal.manager;
            if (manager.muteOutput)
                return "muted";
            if (manager.volumeOutputModifier <= manager.volumeOutputModifierMin)
                return "silent";
            if (manager.volumeOutputModifier < 0.5)
                return "quiet";
            if (manager.volumeOutputModifier > 1)
                return "loud";
            return "";
        }
        readonly property bool warningColour: look === "muted" || look === "loud"

        description: {
            if (look === "muted")
                return I18n.dTr("device", "tr_speaker_muted");
            return enabled && internal.manager.outputDevice ? internal.shownName(internal.manager.outputDevice)
                                                            : I18n.dTr("device", "tr_plug_in_speaker");
        }
        enabled: app.audio.outputDevicesAvailable
        icon.name: look === "muted" || look === "silent" ? Icons.iconVolumeOff
                                                         : look === "quiet" ? Icons.iconVolumeDown : Icons.iconVolumeUp
        iconColor: warningColour ? DesignTokens.colorFeedbackWarningBase : DesignTokens.colorIconSecondary
        iconColorExpanded: warningColour ? DesignTokens.colorFeedbackWarningBase : DesignTokens.colorIconPrimary
        objectName: "ListItemsAudioDeviceSelection speaker"
        text: enabled ? I18n.dTr("device", "tr_speaker") : I18n.dTr("device", "tr_no_speaker")
        width: parent.width

        Repeater {
            model: app.audio.outputDeviceProxyModel

            ListItemAccordionRadioButton {
                required property var device

                checked: internal.manager.outputDevice === device
                description: internal.names.getUserFriendlyOutputDeviceDesc(device)
                multilineText: false
                text: internal.names.getUserFriendlyDeviceName(device)
                width: parent ? parent.width : 0

                onClicked: app.audio.setOutputDevice(device)
            }
        }
        ListDivider {
            addSpacing: false
        }
        ListItemsSpeakerOptions {
            show: speakerAccordionItem.expanded
            style: ComponentStyle.ListItem.Accordion
        }
    }
}
