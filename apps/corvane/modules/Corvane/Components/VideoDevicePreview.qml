import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// A live, low-rate preview of one capture device (camera, screen, region or
// application window). Its capture starts after a short random delay, so that
// a grid of previews does not open every device in the same instant, and the
// picture fades in only once the output shows it undistorted. Until the device
// captures, a busy indicator turns; a device that never starts shows no error
// here (the share selection shows device states itself).
VideoElement {
    id: root

    property VideoDeviceInfo device: null
    property real fps: 2
    property real maxFrameSize: Math.min(width * 2, 480)
    property real radius: 0
    property color radiusOverlayColor: DesignTokens.colorBackgroundBase
    readonly property alias scalingHelper: scalingHelperObject
    readonly property alias startDelay: startDelayTimer
    readonly property alias videoCapture: captureObject

    backgroundColor: DesignTokens.colorBackgroundInfobox
    color: DesignTokens.colorBackgroundInfobox
    showVideoOutput: scalingHelperObject.readyToShow
    source: captureObject
    videoBackgroundColor: root.color
    videoLoader.active: captureObject.status === CaptureDeviceBase.Capturing

    QtObject {
        id: internal

        readonly property int side: Math.max(0, Math.round(root.maxFrameSize))
        // (Held untyped: the capture takes whole-pixel sizes.)
        readonly property var maxFrameSize: Qt.size(side, side)
        readonly property var preferredResolution: Qt.size(320, 240)
    }
    VideoCapture {
        id: captureObject

        device: startDelayTimer.passed ? root.device : null
        fps: root.fps
        maxFrameSize: internal.maxFrameSize
        preferredResolution: internal.preferredResolution
        wasmMaxCanvasWidth: app.settings.wasmMaxCanvasWidth.value
    }
    VideoCaptureScalingHelper {
        id: scalingHelperObject

        videoCapture: captureObject
        videoOutput: root.videoLoader.videoOutput
    }
    // Spreads the start-up load when many previews are made at once.
    Timer {
        id: startDelayTimer

        property bool passed: false

        interval: MathHelper.getRndInteger(200, 400)
        repeat: false
        running: true

        onTriggered: passed = true
    }

    Item {
        anchors.fill: parent
        parent: root.bottomLayer

        BusyIndicator {
            id: busyIndicator

            Accessible.name: I18n.dTr("accessible", "tr_waiting_for_device")
            anchors.centerIn: parent
            enabled: captureObject.status !== CaptureDeviceBase.Capturing
            objectName: "VideoDevicePreview busy"
            size: Math.round(Math.max(Math.min(DesignTokens.sizeIconXLarge, 0.3 * root.height),
                                      DesignTokens.sizeIconXSmall))
            visible: enabled
        }
    }
    Item {
        anchors.fill: parent
        parent: root.topLayer

        RadiusOverlay {
            anchors.fill: parent
            color: root.radiusOverlayColor
            radius: root.radius
        }
        ContrastBorder {
            anchors.fill: parent
            radius: root.radius
        }
    }
}
