import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the audio settings page: asks the page that holds it to go there.
ListItemEnterSubView {
    id: root

    icon.name: Icons.iconMicrophoneSpeaker
    objectName: "ListItemEnterSubviewAudioSettings"
    text: I18n.dTr("setting", "tr_audio_settings")
    width: parent ? parent.width : implicitWidth

    onClicked: {
        for (let item = root.parent; item; item = item.parent) {
            if (typeof item.goToAudioSettings === "function") {
                item.goToAudioSettings();
                return;
            }
        }
    }
}
