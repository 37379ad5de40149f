import QtQuick
import Zentra as Zentra
import Corvane.Style
import Corvane.Style.Tokens

// A container of sub-views that slides with the shared page transition.
Zentra.BasePushView {
    transitionBezierCurve: Style.standardEasingCurve
    transitionDuration: DesignTokens.timeDurationNormal
    transitionEasingType: Easing.BezierSpline
}
