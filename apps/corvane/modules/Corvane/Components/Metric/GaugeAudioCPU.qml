import QtQuick
import ruzazu

// The capture chain's processing load in percent of real time, read 15 times
// a second while the gauge exists.
Gauge {
    id: root

    property real itemWidth: 0

    decimals: 0
    label: "Workload"
    max: 100
    min: 0
    thresholds: [[0, 30, 0], [30, 70, 1], [70, 100, 2]]
    unit: "%"
    width: itemWidth

    Timer {
        interval: 66
        repeat: true
        running: root.visible

        onTriggered: root.value = Math.round(App.audioDeviceManager.getCPU() * 100) / 100
    }
}
