import QtQuick
import QtQuick.Controls as QQC
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The logic behind the audio device menu: which list it shows (headset pairs,
// microphones or speakers) with which row, which header tab is checked, which
// of the header, footer options, custom-setup row and empty state show, and
// what a pick does on the audio controller. The menu binds its model and
// delegate to this object's; it holds no visible item of its own.
Object {
    id: root

    enum Mode {
        Linked,
        Microphone,
        Speaker
    }

    // The custom-setup row of the menu; the controller sets its show flag.
    required property Item customSetupItem
    readonly property Component delegate: {
        switch (stateGroup.state) {
        case "custom_mic_select":
            return inputRow;
        case "custom_speaker_select":
            return outputRow;
        case "empty_state":
            return internal.lastDelegate;
        default:
            return linkedRow;
        }
    }
    required property EmptyStateAudioDeviceSelect emptyState
    required property FooterAudioDeviceSelect footer
    required property HeaderAudioDeviceSelect header
    readonly property var model: {
        switch (stateGroup.state) {
        case "empty_state":
            return null;
        case "custom_mic_select":
            return app.audio.inputDeviceProxyModel;
        case "custom_speaker_select":
            return app.audio.outputDeviceProxyModel;
        default:
            return app.audio.linkedAudioDeviceProxyModel;
        }
    }
    property int selectionMode: validMode()
    readonly property alias state: stateGroup.state

    // Speakers alone open the speaker list; without headset pairs (the
    // system's default entry is always listed) the microphone list.
    function validMode() {
        if (!app.audio.inputDevicesAvailable && app.audio.outputDevicesAvailable)
            return UIControllerAudioDeviceSelect.Speaker;
        if (!app.audio.linkedAudioDevicesAvailable)
            return UIControllerAudioDeviceSelect.Microphone;
        return UIControllerAudioDeviceSelect.Linked;
    }

    onDelegateChanged: {
        if (stateGroup.state !== "empty_state")
            internal.lastDelegate = delegate;
    }
    onSelectionModeChanged: App.audioDeviceManager.playTestSound = false

    QtObject {
        id: internal

        property Component lastDelegate: linkedRow

        // A tab the user chose holds until an availability changes.
        function resetMode() {
            root.selectionMode = root.validMode();
        }
    }

    Connections {
        function onInputDevicesAvailableChanged() {
            internal.resetMode();
        }

        function onLinkedAudioDevicesAvailableChanged() {
            internal.resetMode();
        }

        function onOutputDevicesAvailableChanged() {
            internal.resetMode();
        }

        target: app.audio
    }
    Connections {
        function onClicked() {
            root.selectionMode = UIControllerAudioDeviceSelect.Linked;
        }

        target: root.header.tabBarButtonLinkedDevices
    }
    Connections {
        function onClicked() {
            root.selectionMode = UIControllerAudioDeviceSelect.Microphone;
        }

        target: root.header.tabBarButtonMicrophoneDevices
    }
    Connections {
        function onClicked() {
            root.selectionMode = UIControllerAudioDeviceSelect.Speaker;
        }

        target: root.header.tabBarButtonSpeakerDevices
    }
    Binding {
        property: "remoteChecked"
        target: root.header.tabBarButtonLinkedDevices
        value: root.selectionMode === UIControllerAudioDeviceSelect.Linked
    }
    Binding {
        property: "remoteChecked"
        target: root.header.tabBarButtonMicrophoneDevices
        value: root.selectionMode === UIControllerAudioDeviceSelect.Microphone
    }
    Binding {
        property: "remoteChecked"
        target: root.header.tabBarButtonSpeakerDevices
        value: root.selectionMode === UIControllerAudioDeviceSelect.Speaker
    }

    // The first state that matches wins.
    StateGroup {
        id: stateGroup

        states: [
            State {
                name: "empty_state"
                when: !app.audio.hasAudioDevices

                PropertyChanges {
                    show: true
                    target: root.emptyState
                }
                PropertyChanges {
                    show: false
                    target: root.header
                }
            },
            State {
                name: "custom_mic_select"
                when: root.selectionMode === UIControllerAudioDeviceSelect.Microphone

                PropertyChanges {
                    show: false
                    target: root.customSetupItem
                }
            },
            State {
                name: "custom_speaker_select"
                when: root.selectionMode === UIControllerAudioDeviceSelect.Speaker

                PropertyChanges {
                    show: false
                    target: root.customSetupItem
                }
                PropertyChanges {
                    show: false
                    target: root.footer.microphoneOptions
                }
                PropertyChanges {
                    show: true
                    target: root.footer.speakerOptions
                }
            }
        ]
    }

    Component {
        id: inputRow

        ListItemSelectMenuRadioButtonAudioDevice {
            required property AudioDevice device

            audioDevice: device
            checked: App.audioDeviceManager.inputDevice === device
            deviceType: ListItemSelectMenuRadioButtonAudioDevice.Input
            width: ListView.view ? ListView.view.width : implicitWidth

            onClicked: app.audio.setInputDevice(device)
        }
    }
    Component {
        id: outputRow

        ListItemSelectMenuRadioButtonAudioDevice {
            required property AudioDevice device

            audioDevice: device
            checked: App.audioDeviceManager.outputDevice === device
            deviceType: ListItemSelectMenuRadioButtonAudioDevice.Output
            width: ListView.view ? ListView.view.width : implicitWidth

            onClicked: app.audio.setOutputDevice(device)
        }
    }
    Component {
        id: linkedRow

        ListItemSelectMenuRadioButtonAudioDevice {
            id: linkedRowItem

            required property AudioDevice device

            QQC.ToolTip.text: info.tooltipText
            QQC.ToolTip.visible: isHovered && info.tooltipText !== ""
            audioDevice: device
            checked: app.audio.outputDeviceHasCompanion && App.audioDeviceManager.outputDevice === device
            description: info.labelSecondary
            deviceType: ListItemSelectMenuRadioButtonAudioDevice.Linked
            text: info.labelPrimary
            width: ListView.view ? ListView.view.width : implicitWidth

            onClicked: app.audio.setOutputDeviceWithCompanion(device)

            LinkedAudioDeviceInfo {
                id: info

                outputDevice: linkedRowItem.device
            }
        }
    }
}
