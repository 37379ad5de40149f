import QtQuick
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import Corvane.UIKit

// A button of the layout control: text only in a narrow window, icon and text
// otherwise; the selected one bold in the accent colours.
Button {
    id: root

    property bool compact: false
    property bool selected: false

    boldLabel: selected
    display: compact ? QQC.AbstractButton.TextOnly : QQC.AbstractButton.TextBesideIcon
    implicitHeight: DesignTokens.sizeHeightButtonLarge
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredWidth: compact ? 0 : DesignTokens.sizeWidthButtonMinWidthLarge
    radius: DesignTokens.sizeRadiusButtonLarge
    rightPadding: DesignTokens.sizeSpacingSmall
    type: selected ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base
    colorContentFlat: selected ? DesignTokens.colorBackgroundButtonAccentBase : DesignTokens.colorFontButtonDefault
}
