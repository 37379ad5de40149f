import QtQuick as QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The design system's RotationAnimator: the shared duration and easing curve.
QtQuick.RotationAnimator {
    duration: DesignTokens.timeDurationFast
    easing.bezierCurve: Style.standardEasingCurve
    easing.type: QtQuick.Easing.BezierSpline
}
