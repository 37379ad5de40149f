import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens

// The segmented control: a rounded track holding TabBarButtonItems, one keyboard
// stop while more than one of them shows. Without a visible item it takes no width.
Zentra.ControlRow {
    background.color: DesignTokens.colorBackgroundTabmenuButtonBase
    background.radius: DesignTokens.sizeRadiusMedium
    background.visible: true
    implicitHeight: DesignTokens.sizeHeightButtonLarge + 2 * DesignTokens.sizeSpacingXxxSmall
    implicitWidth: visibleItemCount > 0 ? row.implicitWidth : 0
    row.leftPadding: DesignTokens.sizeSpacingXxxSmall
    row.rightPadding: DesignTokens.sizeSpacingXxxSmall
    spacing: DesignTokens.sizeSpacingXxxSmall
}
