import QtQuick as QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The design system's ColorAnimation: the shared duration and easing curve.
QtQuick.ColorAnimation {
    duration: DesignTokens.timeDurationFast
    easing.bezierCurve: Style.standardEasingCurve
    easing.type: QtQuick.Easing.BezierSpline
}
