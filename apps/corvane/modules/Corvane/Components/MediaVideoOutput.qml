import QtQuick
import QtMultimedia
import ruzazu

// The surface of one raw video source: a participant's decoder or a local
// capture (the decoder wins when both are set; a capture only once it has a
// frame). readyToShow tells when the picture on screen has the shape of the
// source's current frames, so that a caller never fades in an empty surface
// or a stale picture of another shape. Children declared inside follow the
// item, not the surface: videoVisible hides the picture alone.
Item {
    id: root

    readonly property alias contentRect: output.contentRect
    property alias fillMode: output.fillMode
    readonly property bool readyToShow: internal.frameAspect > 0 && internal.contentAspect > 0
                                        && Math.abs(internal.frameAspect - internal.contentAspect) < 0.1
    property VideoCapture videoCapture: null
    property VideoDecoder videoDecoder: null
    property alias videoVisible: output.visible
    // The web build's frame-rate cap; the adapter accepts it and reads 0 here.
    property alias wasmMaxFPS: adapter.wasmMaxFPS

    VideoOutput {
        id: output

        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit

        VideoOutputAdapter {
            id: adapter

            videoOutput: output
        }
    }

    StateGroup {
        id: internal

        readonly property real contentAspect: contentSize.height > 0 ? contentSize.width / contentSize.height : 0
        readonly property size contentSize: Qt.size(output.contentRect.width, output.contentRect.height)
        readonly property real frameAspect: frameSize.height > 0 ? frameSize.width / frameSize.height : 0
        property size frameSize: Qt.size(0, 0)

        states: [
            State {
                name: "decoder_is_ready"
                when: root.videoDecoder !== null

                PropertyChanges {
                    adapter.videoSource: root.videoDecoder
                    internal.frameSize: root.videoDecoder ? root.videoDecoder.videoSize : Qt.size(0, 0)
                }
            },
            State {
                name: "video_capture_and_ready"
                when: root.videoCapture !== null && root.videoCapture.videoSize.width > 0

                PropertyChanges {
                    adapter.videoSource: root.videoCapture
                    internal.frameSize: root.videoCapture ? root.videoCapture.videoSize : Qt.size(0, 0)
                }
            }
        ]
    }
}
