import QtQuick
import Zentra as Zentra
import Corvane.Style
import Corvane.Style.Tokens

// The declarative page stack (assign `view`), with a quicker transition.
Zentra.ViewController {
    transitionBezierCurve: Style.standardEasingCurve
    transitionDuration: DesignTokens.timeDurationXFast
    transitionEasingType: Easing.BezierSpline
}
