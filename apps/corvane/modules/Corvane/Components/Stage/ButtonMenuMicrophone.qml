import QtQuick
import Zentra
import Corvane
import Corvane.Components
import Corvane.UIKit

// The microphone switch with its audio device menu: a right-click, the small
// arrow at its corner or the Menu key open it.
ButtonMenuMicrophoneBase {
    id: root

    readonly property alias deviceMenu: options
    property bool enableInputDeviceOptions: true

    Keys.onMenuPressed: {
        if (options.enabled)
            options.toggle();
    }

    SelectDeviceOptions {
        id: options

        anchors.fill: parent
        enabled: PlatformUIFeatures.audioDeviceSelectionSupport && root.enableInputDeviceOptions && !!app.audio
                 && app.audio.hasAudioDevices === true

        sourceComponent: SelectMenuAudioDevice {
            id: menu

            Component.onCompleted: placement.place(menu)
        }
    }
    ButtonRoundMenuButtonDropdownToggle {
        enabled: !!app.audio && app.audio.hasAudioDevices === true
        inDialog: root.inDialog
        parent: root.button
        targetIsOpen: options.isOpen
        visible: options.enabled

        onClicked: options.toggle()
    }
    StageMenuPlacement {
        id: placement

        button: root.button
    }
}
