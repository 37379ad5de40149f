import QtQuick
import Corvane.UIKit

// A waving hand that waves once when it appears; wave() waves again.
TextH3 {
    id: root

    readonly property alias animation: sequence
    property alias initialPause: pause.duration
    property alias loops: waveAnimation.loops

    function wave() {
        sequence.restart();
    }

    text: "\u{1F44B}"
    transformOrigin: Item.Center

    Component.onCompleted: sequence.start()

    SequentialAnimation {
        id: sequence

        PauseAnimation {
            id: pause

            duration: 250
        }
        SequentialAnimation {
            id: waveAnimation

            loops: 1

            RotationAnimation {
                duration: 250
                easing.type: Easing.InOutQuad
                from: -10
                property: "rotation"
                target: root
                to: 40
            }
            RotationAnimation {
                duration: 320
                easing.type: Easing.InOutQuad
                from: 40
                property: "rotation"
                target: root
                to: 0
            }
            PauseAnimation {
                duration: 100
            }
        }
    }
}
