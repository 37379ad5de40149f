import QtQuick
import Corvane.Util
import ruzazu

// The microphone's level on the scale of the voice activation level: the band
// below the level is yellow, the band above it blue.
Gauge {
    id: root

    property bool enableAudioInput: false
    property real itemWidth: 0
    // The voice activation level on the gauge's scale, held at its end.
    readonly property real level: {
        const maximum = App.audioDeviceManager.vadLevelMaximum;
        const settings = app.settingsAudioInputDevice;
        if (!settings || !settings.levelVAD || !(maximum > 0))
            return 0;
        return Math.max(0, Math.min(1, Number(settings.levelVAD.value) / maximum));
    }

    label: "VAD"
    max: 1
    min: 0
    thresholds: [[0, level, 1], [level, 1, 0]]
    unit: ""
    value: Math.min(App.audioDeviceManager.decibel / App.audioDeviceManager.vadLevelMaximum, 1)
    width: itemWidth

    DecibelUpdateEnabler {
        enableAudioInput: root.enableAudioInput
        enabled: root.enabled
        visible: root.visible
    }
}
