import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// How a pop-up disappears: it fades out over the fast duration, so it is
// already invisible while it still shrinks to 97 %.
QtQuick.Transition {
    // (For inspection: a transition's animation list cannot be read from QML.)
    readonly property alias __opacityAnimation: opacityAnimation
    readonly property alias __scaleAnimation: scaleAnimation

    QtQuick.ParallelAnimation {
        NumberAnimation {
            id: opacityAnimation

            duration: DesignTokens.timeDurationFast
            from: 1
            property: "opacity"
            to: 0
        }
        NumberAnimation {
            id: scaleAnimation

            duration: DesignTokens.timeDurationNormal
            property: "scale"
            to: 0.97
        }
    }
}
