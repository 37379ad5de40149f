import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The choice of communication device (a Bluetooth headset's call route), on
// systems that have such devices; elsewhere it stays hidden.
Column {
    id: root

    readonly property var model: App.audioDeviceManager.communicationDeviceModel

    visible: !!model && model.isSupported
    width: parent ? parent.width : 0

    ListItemAccordion {
        description: root.model && root.model.selectedDevice ? root.model.selectedDevice.name : ""
        icon.name: Icons.iconMicrophoneSpeaker
        text: I18n.dTr("device", "tr_communication_device")
        width: parent.width

        Repeater {
            model: root.visible ? root.model : null

            ListItemAccordionRadioButton {
                required property var device

                checked: !!device && root.model.selectedDevice === device
                enabled: !!device && device.available
                multilineText: false
                text: device ? device.name : ""
                width: parent ? parent.width : 0

                onClicked: root.model.switchToDevice(device)
            }
        }
        ListItemAccordionSwitch {
            checked: !!root.model && root.model.autoConnectEnabled
            text: I18n.dTr("device", "tr_communication_device_auto_connect")
            width: parent ? parent.width : 0

            onClicked: root.model.autoConnectEnabled = !root.model.autoConnectEnabled
        }
        ListDivider {
            addSpacing: false
        }
        ListItemMicrophoneTest {
            style: ComponentStyle.ListItem.Accordion
            width: parent ? parent.width : 0
        }
    }
}
