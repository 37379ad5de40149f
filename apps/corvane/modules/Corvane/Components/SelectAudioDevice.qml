import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The microphone drop-down: lists the input devices and sets one through
// the audio controller.
Select {
    id: root

    readonly property var manager: App.audioDeviceManager

    description: I18n.dTr("device", "tr_microphone")
    text: manager && manager.inputDevice ? manager.inputDevice.name : I18n.dTr("device", "tr_no_microphone")
    visible: Platform.deviceDesktop

    Repeater {
        model: root.manager ? root.manager.inputDeviceModel : null

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!root.manager && root.manager.inputDevice === device
            text: device ? device.name : ""

            onClicked: {
                if (app.audio)
                    app.audio.setInputDevice(device);
            }
        }
    }
}
