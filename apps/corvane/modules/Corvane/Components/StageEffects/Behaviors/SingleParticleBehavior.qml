import QtQuick
import QtQuick.Particles

// An emitter that bursts a few particles upwards at a time.
Emitter {
    id: root

    property int burstCount: 3

    function emit() {
        burst(burstCount);
    }

    enabled: false
    endSize: 92
    lifeSpan: 1500
    size: 72

    velocity: AngleDirection {
        angle: -90
        angleVariation: 30
        magnitude: 350
        magnitudeVariation: 100
    }
}
