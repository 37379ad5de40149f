import QtQuick
import Corvane.Components.Metric
import ruzazu

// The echo return loss, as the microphone processing reports it,
// read 15 times a second while echo cancellation is available.
Gauge {
    id: root

    property real itemWidth: 0

    enabled: App.audioDeviceManager.aecAvailable
    label: "ERL"
    max: 100
    min: -100
    width: itemWidth

    Timer {
        interval: 66
        repeat: true
        running: root.visible && root.enabled

        onTriggered: {
            const stats = App.audioDeviceManager.webRTCAudioProcessor.getDebugStats();
            const value = stats ? Number(stats["echoReturnLoss"]) : NaN;
            if (isFinite(value))
                root.value = value;
        }
    }
}
