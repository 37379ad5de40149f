import QtQuick
import Corvane.UIKit

// The headset tab's "Custom setup" row: checked, and shown while the chosen
// speaker has no companion microphone (the controller may hide it).
ListItemSelectMenuRadioButton {
    property bool show: true

    checked: true
    objectName: "ListItemAudioDeviceSelectCustomSetup"
    text: I18n.dTr("device", "tr_custom_setup")
    visible: show && !app.audio.outputDeviceHasCompanion
    width: parent ? parent.width : implicitWidth
}
