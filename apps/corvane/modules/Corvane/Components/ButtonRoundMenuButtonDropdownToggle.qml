import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The small arrow at the corner of the stage's camera and microphone buttons
// that opens their device menu. Its backdrop cuts a ring out of the button
// beneath. Screen readers skip it: the settings sidebar offers the same choice.
ButtonRound {
    id: root

    property int borderSize: 4
    property bool inDialog: false
    property bool targetIsOpen: false

    Accessible.ignored: true
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: -Math.floor(size / 8)
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: -Math.floor(size / 8)
    backdropRectangle.anchors.margins: -borderSize
    backdropRectangle.border.color: inDialog ? DesignTokens.colorBackgroundPanelBase : DesignTokens.colorBackgroundBase
    backdropRectangle.border.width: borderSize
    backdropRectangle.color: inDialog ? DesignTokens.colorBackgroundPanelBase : DesignTokens.colorBackgroundBase
    backdropRectangle.radius: DesignTokens.accessibleTheme ? 0 : (height + borderSize) / 2
    backdropRectangle.visible: true
    icon.name: targetIsOpen ? Icons.iconArrowDropUp : Icons.iconArrowDropDown
    iconSize: DesignTokens.sizeIconSmall
    size: DesignTokens.sizeHeightButtonXSmall - 6
    text: targetIsOpen ? I18n.dTr("control", "tr_close_menu") : I18n.dTr("control", "tr_open_menu")
}
