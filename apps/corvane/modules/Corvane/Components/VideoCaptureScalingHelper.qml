import QtQuick
import QtMultimedia
import Corvane.UIKit
import ruzazu

// Tells when a video output shows a capture's frames in their true
// proportions: not before the first frame, and not between a size change of
// the capture and the output's next layout, when the picture is still
// stretched to the old shape. A preview shows its picture only then.
Object {
    id: root

    readonly property bool readyToShow: internal.frameAspect > 0 && internal.outputAspect > 0
                                        && Math.abs(internal.frameAspect - internal.outputAspect) < 0.1
    property VideoCapture videoCapture: null
    property VideoOutput videoOutput: null

    QtObject {
        id: internal

        readonly property real frameAspect: frameSize.height > 0 ? frameSize.width / frameSize.height : 0
        readonly property size frameSize: root.videoCapture && root.videoCapture.videoSize.width > 0
                                          ? root.videoCapture.videoSize : Qt.size(0, 0)
        readonly property real outputAspect: outputSize.height > 0 ? outputSize.width / outputSize.height : 0
        readonly property size outputSize: root.videoOutput
                                           ? Qt.size(root.videoOutput.contentRect.width,
                                                     root.videoOutput.contentRect.height)
                                           : Qt.size(0, 0)
    }
}
