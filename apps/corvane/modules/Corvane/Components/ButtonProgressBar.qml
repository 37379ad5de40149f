import QtQuick
import Corvane.UIKit

// A progress fill drawn inside a button's background: the track is the bar's
// colour darkened, the bar grows from a circle of the button's height at the
// left end (0) to the whole button (1).
Rectangle {
    id: root

    property alias animationDuration: widthAnimation.duration
    property alias colorProgress: bar.color
    required property Button parentButton
    property real progress: 0

    anchors.fill: parent
    color: Qt.darker(bar.color, 1.22)
    radius: parentButton ? parentButton.radius : height / 2
    visible: opacity > 0

    Rectangle {
        id: bar

        // Outside 0 … 1 (or not a number) the bar keeps to the button.
        readonly property real shownProgress: Number.isFinite(root.progress) ? Math.min(Math.max(root.progress, 0), 1) : 0

        color: root.parentButton ? root.parentButton.colorBackground.up : "transparent"
        height: root.height
        objectName: "ButtonProgressBar bar"
        radius: root.radius
        width: Math.round(root.height + Math.max(root.width - root.height, 0) * shownProgress)

        // By default the width jumps, so the bar never lags behind.
        Behavior on width {
            enabled: widthAnimation.duration > 0

            NumberAnimation {
                id: widthAnimation

                duration: 0
            }
        }
    }
}
