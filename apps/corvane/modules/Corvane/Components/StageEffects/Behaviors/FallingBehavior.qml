import QtQuick
import QtQuick.Particles

// A line as wide as its parent, out of sight above the top edge, that sends
// its particles down; it only fires when pulsed.
Emitter {
    anchors.bottom: parent.top
    anchors.bottomMargin: size + sizeVariation + 250
    anchors.left: parent.left
    anchors.right: parent.right
    enabled: false
    height: 1

    velocity: AngleDirection {
        angle: 90
        angleVariation: 20
        magnitude: 1100
        magnitudeVariation: 400
    }
}
