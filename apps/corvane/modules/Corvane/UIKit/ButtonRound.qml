import QtQuick
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import Corvane.UIKit

// A square icon-only button; its text is never drawn but stays the screen
// reader's name and the tooltip.
Button {
    property int iconSize: DesignTokens.sizeIconMedium
    property real size: DesignTokens.sizeHeightButtonMedium

    display: QQC.AbstractButton.IconOnly
    icon.height: iconSize
    icon.width: iconSize
    implicitHeight: size
    implicitWidth: size
    leftPadding: 0
    preferredWidth: 0
    rightPadding: 0
}
