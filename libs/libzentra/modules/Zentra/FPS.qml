import QtQuick
import Zentra

// The frame rate of the window that shows it, on red below 15 frames per
// second, fading to green at 59 and on to magenta above 60.
Rectangle {
    id: root

    readonly property int _lowFpsThreshold: 15
    readonly property int _normalizedTargetRange: 44
    readonly property int _warningFpsThreshold: 59
    readonly property alias value: fpsMeter.fps

    function _colorForFps(fps) {
        if (fps <= _lowFpsThreshold)
            return Qt.rgba(1, 0, 0, 1);
        if (fps < _warningFpsThreshold) {
            const n = (fps - _lowFpsThreshold) / _normalizedTargetRange;
            return Qt.rgba(1 - n, n, 0, 1);
        }
        const h = Math.min((fps - _warningFpsThreshold) / 2, 1);
        return Qt.rgba(h, 1 - h, h, 1);
    }

    implicitWidth: label.width
    implicitHeight: label.height
    color: _colorForFps(fpsMeter.fps)

    Accessible.name: label.text
    Accessible.role: Accessible.StaticText

    FPSMeter {
        id: fpsMeter
    }

    Text {
        id: label

        readonly property int padding: 4

        topPadding: padding
        bottomPadding: padding
        leftPadding: padding
        rightPadding: padding
        color: "#FFFFFF"
        font.bold: true
        font.pixelSize: 10
        text: fpsMeter.fps.toFixed(0) + " FPS"
    }
}
