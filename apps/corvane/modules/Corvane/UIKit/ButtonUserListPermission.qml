import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The checkable round button of a permission in a participant row: checked it
// shows the danger colours, or the accent colours with accentCheckedStyle.
ButtonRound {
    id: root

    property bool accentCheckedStyle: false

    checkable: true
    colorBackgroundChecked.hover: accentCheckedStyle ? DesignTokens.colorBackgroundButtonAccentHover
                                                     : DesignTokens.colorBackgroundButtonDangerHover
    colorBackgroundChecked.pressed: accentCheckedStyle ? DesignTokens.colorBackgroundButtonAccentPressed
                                                       : DesignTokens.colorBackgroundButtonDangerPressed
    colorBackgroundChecked.up: accentCheckedStyle ? DesignTokens.colorBackgroundButtonAccentBase
                                                  : DesignTokens.colorBackgroundButtonDangerBase
    colorContentChecked: accentCheckedStyle ? DesignTokens.colorFontButtonAccent : DesignTokens.colorFontButtonDanger
    colorContentFlat: accentCheckedStyle ? DesignTokens.colorIconSecondary : DesignTokens.colorFontButtonDefault
    iconSize: DesignTokens.sizeIconSmall
    size: DesignTokens.sizeHeightButtonMedium
}
