import QtQuick as QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The design system's XAnimator: the shared duration and easing curve.
QtQuick.XAnimator {
    duration: DesignTokens.timeDurationFast
    easing.bezierCurve: Style.standardEasingCurve
    easing.type: QtQuick.Easing.BezierSpline
}
