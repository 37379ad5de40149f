import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The strip at the edge of a scrolled area that hints at more content: the
// background colour fading out towards the middle (from the bottom edge when
// inverted). It gives way while the focus moves by keyboard, so that the
// focused row is never covered.
Rectangle {
    id: root

    property bool animate: false
    property real colorGradientPosition: 0.8
    property color fadeoutColor: DesignTokens.colorBackgroundPanelBase
    property bool invert: false
    property bool show: false

    height: DesignTokens.sizeSpacingMedium
    opacity: show && !FocusTool.isKeyboardLastFocusReason ? 1 : 0
    radius: DesignTokens.sizeRadiusLarge
    visible: opacity > 0
    width: parent ? parent.width : 0

    gradient: Gradient {
        GradientStop {
            color: root.invert ? "transparent" : root.fadeoutColor
            position: 0
        }
        GradientStop {
            color: root.invert ? root.fadeoutColor : "transparent"
            position: root.colorGradientPosition
        }
    }

    Behavior on opacity {
        enabled: root.animate

        OpacityAnimator {
            duration: DesignTokens.timeDurationNormal
        }
    }
}
