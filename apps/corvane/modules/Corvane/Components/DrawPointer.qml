import QtQuick
import Corvane.Style.Tokens

// A short-lived pulsing marker: a circle that swells and fades around a spot,
// then the whole pointer fades out and removes itself.
Item {
    id: root

    property real blendFactor: 0.4
    property color color: DesignTokens.colorFeedbackInfoBase
    property int fadeOutDuration: 1000
    property int pulseDuration: 1300
    property real targetX: 0
    property real targetY: 0

    height: width
    width: 16
    x: targetX - width / 2
    y: targetY - height / 2

    Component.onCompleted: pulse.start()

    Rectangle {
        id: wave

        anchors.fill: parent
        color: root.color
        radius: width / 2
    }
    Rectangle {
        anchors.fill: parent
        color: root.color
        radius: width / 2
    }
    ParallelAnimation {
        id: pulse

        onFinished: root.destroy()

        NumberAnimation {
            duration: root.pulseDuration
            easing.type: Easing.OutExpo
            property: "scale"
            target: wave
            to: 4
        }
        NumberAnimation {
            duration: root.pulseDuration
            easing.type: Easing.OutExpo
            property: "opacity"
            target: wave
            to: 0
        }
        SequentialAnimation {
            PauseAnimation {
                duration: root.pulseDuration * root.blendFactor
            }
            NumberAnimation {
                duration: root.fadeOutDuration
                easing.type: Easing.OutExpo
                property: "opacity"
                target: root
                to: 0
            }
        }
    }
}
