import QtQuick
import Zentra as Zentra
import Corvane.Style
import Corvane.Style.Tokens

// The page stack: pushed pages slide in with the shared page transition.
Zentra.StackView {
    transitionBezierCurve: Style.standardEasingCurve
    transitionDuration: DesignTokens.timeDurationNormal
    transitionEasingType: Easing.BezierSpline
}
