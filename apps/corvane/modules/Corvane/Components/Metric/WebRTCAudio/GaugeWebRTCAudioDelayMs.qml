import QtQuick
import Corvane.Components.Metric
import ruzazu

// The echo canceller's delay median, as the microphone processing reports it,
// read 15 times a second while echo cancellation is available.
Gauge {
    id: root

    property real itemWidth: 0

    enabled: App.audioDeviceManager.aecAvailable
    label: "Delay"
    max: 500
    min: 0
    unit: "ms"
    width: itemWidth

    Timer {
        interval: 66
        repeat: true
        running: root.visible && root.enabled

        onTriggered: {
            const stats = App.audioDeviceManager.webRTCAudioProcessor.getDebugStats();
            const value = stats ? Number(stats["delayMs"]) : NaN;
            if (isFinite(value))
                root.value = value;
        }
    }
}
