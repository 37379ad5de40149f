import QtQuick
import Qt5Compat.GraphicalEffects as Qt5CompatGraphicalEffects
import Zentra

// A cached drop shadow whose only size control is blur: the radius follows it
// and the sample count is capped per device class. A blur that is negative or
// not a number counts as 0.
Qt5CompatGraphicalEffects.DropShadow {
    id: root

    property real blur: 0

    cached: true
    radius: root.blur > 0 ? root.blur : 0
    samples: Math.min(1 + 2 * root.radius, Platform.maxDropShadowBlurRadius) | 0
    transparentBorder: true
}
