import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The microphone switch of the stage menu: switches the audio controller's
// input.
ButtonMenu {
    id: root

    property bool dialogStyle: false
    property bool showMenu: true

    icon.name: remoteChecked ? Icons.iconMic : Icons.iconMicOff
    inDialog: dialogStyle
    remoteChecked: !!app.audio && app.audio.inputEnabled
    text: I18n.dTr("device", "tr_microphone")

    onClicked: {
        if (app.audio)
            app.audio.inputEnabled = !app.audio.inputEnabled;
    }
}
