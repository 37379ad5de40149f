import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A paging button of the thumbnail strip: opaque while enabled and the pointer
// is over the strip, or, beside the strip, always shown (half opaque while
// disabled).
ButtonRound {
    id: root

    property bool outside: false
    property bool shown: false

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    backdropRectangle.border.color: DesignTokens.colorIconSecondary
    backdropRectangle.border.width: 1
    backdropRectangle.visible: true
    flat: true
    opacity: outside ? (enabled ? 1 : 0.5) : (enabled && shown ? 1 : 0)
    scale: opacity > 0 ? 1 : 0.95
    radius: size / 2
    size: DesignTokens.sizeHeightButtonLarge
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {}
    }
    Behavior on scale {
        NumberAnimation {}
    }
}
