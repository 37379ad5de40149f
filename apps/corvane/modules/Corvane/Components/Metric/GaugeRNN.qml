import QtQuick
import ruzazu

// The voice probability of the microphone's speech detector.
Gauge {
    id: root

    property real itemWidth: 0

    label: "RNN"
    max: 1
    min: 0
    thresholds: [[0.9, 1.0, 0]]
    unit: ""
    width: itemWidth

    Connections {
        function onVadProbabilityChanged(vadProbability) {
            root.value = vadProbability;
        }

        target: App.audioDeviceManager
    }
}
