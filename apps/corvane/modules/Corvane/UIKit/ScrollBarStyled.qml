import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The scroll bar of the design system: slim and half opaque until hovered or
// pressed, then wider and nearly opaque, both changes animated. (Named so that
// it does not clash with the attached ScrollBar of Qt Quick Controls.)
ZentraControls.ScrollBar {
    colorPressed: DesignTokens.colorBackgroundScrollbarPressed
    colorUp: DesignTokens.colorBackgroundScrollbarBase
    opacityAnimation: UIKit.NumberAnimation {
        duration: DesignTokens.timeDurationFast
    }
    widthAnimation: UIKit.NumberAnimation {}
}
