import QtQuick
import Corvane.UIKit

// "Mirror my video for me": a switch row on the mirror setting.
ListItemSelectMenuSwitch {
    checked: app.settings.mirrorLocalVideo.value === true
    objectName: "ListItemSwitchMirrorLocalVideo"
    text: I18n.dTr("setting", "tr_mirror_local_video")
    width: parent ? parent.width : implicitWidth

    onClicked: app.settings.mirrorLocalVideo.value = !(app.settings.mirrorLocalVideo.value === true)
}
