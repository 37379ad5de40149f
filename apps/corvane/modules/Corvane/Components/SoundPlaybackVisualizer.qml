import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// Four small bars that show that a sound plays. The third bar rises and falls
// in a loop while the row is enabled; the others follow it through
// computeScaleFactor, the first one against it. Disabled, the running rise and
// fall finish and the row fades out.
Row {
    id: root

    // The primary (third) bar's scale, 0…1.
    readonly property alias primaryScaleFactor: primary.scaleFactor

    // A logistic curve of the primary bar's factor p, wobbled by a tenth of
    // sin(p·π): maxScale / (1 + e^(−sharpness·(p + 0.1·sin(p·π) − midpoint))),
    // or maxScale less that when reversed.
    function computeScaleFactor(primaryBarScaleFactor, maxScale = 1, reverse = false, sharpness = 5, midpointTransition = 0.45) {
        const p = primaryBarScaleFactor;
        const shaped = maxScale / (1 + Math.exp(-sharpness * ((p + 0.1 * Math.sin(p * Math.PI)) - midpointTransition)));
        return reverse ? maxScale - shaped : shaped;
    }

    height: DesignTokens.sizeIconXSmall
    opacity: enabled ? 1 : 0
    spacing: 1
    visible: opacity > 0

    Behavior on opacity {
        UIKit.NumberAnimation {}
    }

    component Bar: Rectangle {
        property real scaleFactor: 0

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: DesignTokens.colorFeedbackInfoBase
        height: root.height * scaleFactor
        radius: 1.5
        width: 3
    }

    Bar {
        objectName: "SoundPlaybackVisualizer bar 1"
        scaleFactor: root.computeScaleFactor(primary.scaleFactor, 0.8, true, 2)
    }
    Bar {
        objectName: "SoundPlaybackVisualizer bar 2"
        scaleFactor: root.computeScaleFactor(primary.scaleFactor, 0.8)
    }
    Bar {
        id: primary

        objectName: "SoundPlaybackVisualizer bar 3"

        // (A loop that is stopped still finishes its round: alwaysRunToEnd.)
        SequentialAnimation on scaleFactor {
            alwaysRunToEnd: true
            loops: Animation.Infinite
            running: root.visible && root.enabled

            NumberAnimation {
                duration: 750
                to: 1
            }
            NumberAnimation {
                duration: 375
                to: 0
            }
        }
    }
    Bar {
        objectName: "SoundPlaybackVisualizer bar 4"
        scaleFactor: root.computeScaleFactor(primary.scaleFactor, 0.6, false, 6)
    }
}
