import QtQuick as QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The design system's NumberAnimation: the shared duration and easing curve.
QtQuick.NumberAnimation {
    duration: DesignTokens.timeDurationFast
    easing.bezierCurve: Style.standardEasingCurve
    easing.type: QtQuick.Easing.BezierSpline
}
