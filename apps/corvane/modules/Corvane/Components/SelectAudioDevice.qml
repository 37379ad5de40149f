import QtQuick
import Zentra
import Zentra as Zentra
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The audio drop-down: lists the microphones, then the speakers, and sets
// the chosen one through the audio controller.
Select {
    id: root

    readonly property var manager: App.audioDeviceManager

    description: I18n.dTr("device", "tr_microphone")
    text: manager && manager.inputDevice ? Zentra.Utils.shownName(manager.inputDevice.name) : I18n.dTr("device", "tr_no_microphone")
    visible: Platform.deviceDesktop

    Repeater {
        model: root.manager ? root.manager.inputDeviceModel : null

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!root.manager && root.manager.inputDevice === device
            text: device ? Zentra.Utils.shownName(device.name) : ""

            onClicked: {
                if (app.audio)
                    app.audio.setInputDevice(device);
            }
        }
    }
    Repeater {
        model: root.manager ? root.manager.outputDeviceModel : null

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!root.manager && root.manager.outputDevice === device
            text: I18n.dTr("control", "tr_select_label_speaker").arg(device ? Zentra.Utils.shownName(device.name) : "")

            onClicked: {
                if (app.audio)
                    app.audio.setOutputDevice(device);
            }
        }
    }
}
