import QtQuick as QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// How a pop-up appears: it fades in while growing from 97 % to full size.
QtQuick.Transition {
    // (For inspection: a transition's animation list cannot be read from QML.)
    readonly property alias __opacityAnimation: opacityAnimation
    readonly property alias __scaleAnimation: scaleAnimation

    QtQuick.ParallelAnimation {
        NumberAnimation {
            id: opacityAnimation

            duration: DesignTokens.timeDurationNormal
            from: 0
            property: "opacity"
            to: 1
        }
        NumberAnimation {
            id: scaleAnimation

            duration: DesignTokens.timeDurationNormal
            from: 0.97
            property: "scale"
            to: 1.0
        }
    }
}
