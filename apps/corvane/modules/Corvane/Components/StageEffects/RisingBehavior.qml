import QtQuick
import QtQuick.Particles

// An emitter that sends its particles upwards in a fan; it only fires when pulsed.
Emitter {
    enabled: false

    velocity: AngleDirection {
        angle: -90
        angleVariation: 30
        magnitude: 350
        magnitudeVariation: 100
    }
}
