import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The frame over a device preview: red while the device is shared, blue
// while it is only hovered.
Rectangle {
    id: root

    property bool activelyShared: false
    property real frameRadius: 0

    anchors.fill: parent
    border.color: activelyShared ? DesignTokens.colorFeedbackDangerBase : DesignTokens.colorFeedbackInfoBase
    border.width: 3
    color: "transparent"
    objectName: "FrameDeviceState"
    radius: frameRadius

    Behavior on border.color {
        ColorAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }
    Behavior on border.width {
        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }
}
