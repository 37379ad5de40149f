import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The test tone and the volume of the chosen speaker. The tone stops when its
// row is hidden.
Column {
    id: root

    property bool show: true
    property int style: ComponentStyle.ListItem.Base

    visible: show
    width: parent ? parent.width : 0

    ListItemSingleLine {
        id: testRow

        readonly property bool playing: App.audioDeviceManager.playTestSound

        function stopTone() {
            if (App.audioDeviceManager.playTestSound)
                App.audioDeviceManager.playTestSound = false;
        }

        Accessible.role: Accessible.Button
        contentLeftMargin: 0
        displayPrimaryPreferred: true
        interactive: true
        keyboardInteractionEnabled: true
        objectName: "ListItemsSpeakerOptions test tone"
        style: root.style
        text: playing ? I18n.dTr("device", "tr_stop_test_sound") : I18n.dTr("device", "tr_play_test_sound")
        width: parent.width

        Component.onDestruction: stopTone()
        onClicked: App.audioDeviceManager.playTestSound = !App.audioDeviceManager.playTestSound
        onVisibleChanged: {
            if (!visible)
                stopTone();
        }

        primary.children: IconListItem {
            anchors.horizontalCenter: parent.horizontalCenter
            name: Icons.iconVolumeUp
        }
        secondary.children: SoundPlaybackVisualizer {
            anchors.verticalCenter: parent.verticalCenter
            enabled: testRow.playing
        }
    }
    ListDivider {
        addSpacing: false
    }
    ListItemSliderSpeakerVolume {
        style: root.style
        text: I18n.dTr("control", "tr_volume")
        width: parent.width
    }
}
