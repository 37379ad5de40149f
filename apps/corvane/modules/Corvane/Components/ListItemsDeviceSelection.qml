import QtQuick

// The audio device accordions, then the camera accordion.
Column {
    id: root

    readonly property alias audioDeviceSelection: audioSelection
    readonly property alias videoDeviceSelection: videoSelection

    visible: height > 0
    width: parent ? parent.width : 0

    ListItemsAudioDeviceSelection {
        id: audioSelection
    }
    ListItemVideoDeviceSelection {
        id: videoSelection
    }
}
