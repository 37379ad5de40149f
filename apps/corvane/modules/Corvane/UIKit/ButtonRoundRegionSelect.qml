import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The round button of the region-selection title bar, which lies over any
// screen content: translucent black with white content in every theme and
// state. (A flat button shows its flat colour only with a border, so the
// border takes the same colour.)
ButtonRound {
    colorBackground.flat: internal.upColor
    colorBackground.hover: Qt.rgba(0, 0, 0, 0.2)
    colorBackground.pressed: Qt.rgba(0, 0, 0, 0.25)
    colorBackground.up: internal.upColor
    colorBackgroundChecked.hover: Qt.rgba(0, 0, 0, 0.2)
    colorBackgroundChecked.pressed: Qt.rgba(0, 0, 0, 0.25)
    colorBackgroundChecked.up: internal.upColor
    colorBorderFlat: internal.upColor
    colorContent: DesignTokens.colorBaseWhite
    colorContentChecked: DesignTokens.colorBaseWhite
    colorContentDisabled: DesignTokens.colorBaseWhite
    colorContentFlat: DesignTokens.colorBaseWhite
    flat: true
    size: DesignTokens.sizeHeightButtonXSmall + 2
    widthBorderFlat: 1

    QtObject {
        id: internal

        readonly property color upColor: Qt.rgba(0, 0, 0, 0.15)
    }
}
