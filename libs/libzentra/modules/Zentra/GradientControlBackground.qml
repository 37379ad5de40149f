import QtQuick
import Zentra

// A control's background: its colour at the left edge, rising to the colour
// lightened by strength at the right edge; flat while not enabled or while
// the library's gradient effects are off.
Gradient {
    id: root

    property color color
    property bool enabled: true
    property real strength: 1.08

    orientation: Gradient.Horizontal

    GradientStop {
        color: root.color
        position: 0.0
    }
    GradientStop {
        color: ZentraConfig.disableGradientEffects || !root.enabled ? root.color : Qt.lighter(root.color, root.strength)
        position: 1.0
    }
}
