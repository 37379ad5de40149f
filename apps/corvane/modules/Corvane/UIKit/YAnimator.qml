import QtQuick as QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The design system's YAnimator: the shared duration and easing curve.
QtQuick.YAnimator {
    duration: DesignTokens.timeDurationFast
    easing.bezierCurve: Style.standardEasingCurve
    easing.type: QtQuick.Easing.BezierSpline
}
