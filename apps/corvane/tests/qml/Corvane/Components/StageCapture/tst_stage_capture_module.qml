import QtQuick
import QtTest
import Corvane.Components.StageCapture

// The capture module holds the core's three elements beside its documents.
TestCase {
    id: testCase

    name: "StageCaptureModule"

    Component {
        id: elements

        Item {
            readonly property alias generator: generator
            readonly property alias recorder: recorder
            readonly property alias streamer: streamer
            readonly property alias indicator: indicator

            QmlMediaGenerator {
                id: generator

                frameSize: Qt.size(64, 36)
                frameRate: 15
            }
            LocalRecorder {
                id: recorder

                videoSource: generator
                videoFrameRate: generator.frameRate
                videoFrameSize: generator.frameSize
            }
            RTMPStreamer {
                id: streamer

                provider: RTMPStreamer.Localhost
                videoSource: generator
            }
            StageCaptureIndicator {
                id: indicator
            }
        }
    }

    function test_elements() {
        const made = createTemporaryObject(elements, testCase);
        verify(made);
        verify(made.indicator);
        compare(made.generator.active, false);
        compare(made.generator.frameRate, 15);
        verify(made.recorder.supported);
        compare(made.recorder.videoSource, made.generator);
        compare(made.recorder.videoFrameSize, Qt.size(64, 36));
        compare(made.recorder.recorderState, 0);
        compare(made.streamer.provider, RTMPStreamer.Localhost);
        compare(made.streamer.rtmpUrl, "rtmp://localhost:1935/live");
        compare(made.streamer.streamingState, 0);
        compare(RTMPStreamer.YouTube, 0);
        compare(RTMPStreamer.Custom, 4);
    }
}
