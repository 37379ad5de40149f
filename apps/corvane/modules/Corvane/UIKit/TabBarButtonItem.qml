import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// A segment of TabBarButton: flat until checked, then a raised white button
// with dark text in every theme.
UIKit.Button {
    id: root

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    boldLabel: checked
    checkable: true
    colorBackgroundChecked.flat: DesignTokens.colorBaseWhite
    colorBackgroundChecked.hover: DesignTokens.colorBaseWhite
    colorBackgroundChecked.pressed: DesignTokens.colorBaseWhite
    colorBackgroundChecked.up: DesignTokens.colorBaseWhite
    colorContentChecked: DesignTokens.colorBaseDeepSpaceAlpha900
    flat: !checked
    implicitHeight: DesignTokens.sizeHeightButtonLarge
    preferredWidth: 0
    radius: DesignTokens.sizeRadiusMedium
    shape: UIKit.ComponentStyle.ButtonShape.Custom
    type: UIKit.ComponentStyle.ButtonType.Base

    // Under the background while checked; not made at all without a blur (the
    // accessible set has no shadows).
    Loader {
        active: root.checked && DesignTokens.sizeShadowXSmallBlur > 0
        objectName: "checkedShadow"
        anchors.fill: parent
        z: -1

        sourceComponent: Zentra.DropShadow {
            blur: DesignTokens.sizeShadowXSmallBlur
            color: DesignTokens.colorShadowXSmall
            horizontalOffset: 0
            source: root.backgroundRectangle
            verticalOffset: 2
        }
    }
}
