import QtQuick
import Zentra
import Zentra.Datavis
import Corvane.Style.Tokens
import ruzazu

// The microphone's last seconds as four lines: the voice probability, the
// level on the scale of the voice activation level, whether the user is heard
// talking, and the microphone gain; with the voice activation level as a blue
// line. Samples are taken every 10 ms while the graph is shown and enabled.
LineGraph {
    id: root

    readonly property int bufferSize: sampleInterval * (Platform.deviceMobile ? 5 : 40)
    readonly property int sampleInterval: 10
    readonly property bool showMicrophoneAmp: true
    readonly property bool showRNN: true
    readonly property bool showTalkingIndicator: true
    readonly property bool showVolumeGate: true

    // One series: every appended value drops the oldest, no timer of its own.
    component VadDataset: GraphData {
        bufferSize: root.bufferSize
        forcedUpdateInterval: 0
    }

    function _color(rgb, alpha, shown) {
        return "#" + (shown ? alpha : "00") + rgb;
    }

    backgroundColor: Qt.darker(DesignTokens.colorBaseGray975, 1.5)
    dataColors: [_color("E577F9", "BF", showRNN), _color("2979FF", "BF", showVolumeGate),
        _color("FFFFFF", "FF", showTalkingIndicator), _color("40FF80", "FF", showMicrophoneAmp)]
    datasets: [rnnSeries, volumeSeries, talkingSeries, gainSeries]
    height: Math.round(0.3 * width)
    max: 1
    min: 0
    numColumns: 5
    numRows: 10
    thresholdColors: ["#2979FF", "#E577F9"]
    thresholds: [App.audioDeviceManager.vadLevelMaximum > 0 && app.settingsAudioInputDevice
        ? Number(app.settingsAudioInputDevice.levelVAD.value) / App.audioDeviceManager.vadLevelMaximum : 0, 0.95]
    width: parent ? parent.width : 0

    VadDataset {
        id: rnnSeries
    }
    VadDataset {
        id: volumeSeries
    }
    VadDataset {
        id: talkingSeries
    }
    VadDataset {
        id: gainSeries
    }
    QtObject {
        id: internal

        property real microphoneAmp: 0
        property real vadProbability: 0
    }
    Connections {
        function onMicrophoneAmpChanged(microphoneAmp) {
            internal.microphoneAmp = microphoneAmp;
        }
        function onVadProbabilityChanged(vadProbability) {
            internal.vadProbability = vadProbability;
        }

        target: App.audioDeviceManager
    }
    Timer {
        interval: root.sampleInterval
        objectName: "LineGraphVAD sampler"
        repeat: true
        running: root.visible && root.enabled

        onTriggered: {
            const manager = App.audioDeviceManager;
            rnnSeries.setInputValue(internal.vadProbability);
            volumeSeries.setInputValue(Math.min(manager.decibel / manager.vadLevelMaximum, 1));
            gainSeries.setInputValue(internal.microphoneAmp);
            talkingSeries.setInputValue(manager.voiceActivityDetected && manager.inputSendEnabled && manager.pushToTalkActive ? 1 : 0);
        }
    }
}
