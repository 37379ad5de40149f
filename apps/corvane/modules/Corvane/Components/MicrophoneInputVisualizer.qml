import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Fills the microphone icon it covers from the bottom up with the current
// input level, with a level bar at its right edge. The view showing it keeps
// the level updates on; with the microphone closed the level is 0 and nothing
// of the overlay shows.
Item {
    id: root

    // The level drawn, a fraction of the height: NaN and values outside 0…1
    // (a manager that reports them) are held to empty and full.
    readonly property real level: {
        const manager = App.audioDeviceManager;
        const value = manager ? Number(manager.decibel) : 0;
        return Number.isFinite(value) ? Math.min(Math.max(value, 0), 1) : 0;
    }
    property alias iconSize: levelIcon.size
    property alias iconSource: levelIcon.name

    implicitHeight: parent ? parent.height : 0
    implicitWidth: parent ? parent.width : 0
    z: 1

    Item {
        id: fill

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        clip: true
        height: root.height * root.level
        objectName: "MicrophoneInputVisualizer fill"
        width: root.width + 2

        Behavior on height {
            NumberAnimation {
                duration: DesignTokens.timeDurationXxFast
            }
        }

        Icon {
            id: levelIcon

            anchors.bottom: parent.bottom
            anchors.bottomMargin: (root.height - height) / 2
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorIconFeedbackInfo
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            color: DesignTokens.colorIconFeedbackInfo
            height: root.height
            radius: 1.5
            width: 3
        }
    }
}
