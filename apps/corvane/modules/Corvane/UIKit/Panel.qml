import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// A rounded card with a border and, above elevation 0, a drop shadow: medium
// at 2, large at 3, extra-small at any other elevation. A shadow without blur
// (the accessible theme's) is not made at all.
Zentra.Panel {
    id: root

    property int elevation: 0

    background.color: DesignTokens.colorBackgroundPanelBase
    borderColor: DesignTokens.colorBorderPanelBase
    borderWidth: DesignTokens.sizeBorderPanelBase
    dropShadowBlur: internal.shadow.blur
    dropShadowColor: internal.shadow.color
    dropShadowHorizontalOffset: internal.shadow.horizontalOffset
    dropShadowVerticalOffset: internal.shadow.verticalOffset
    enableDropShadow: elevation > 0 && internal.shadow.blur > 0
    radius: DesignTokens.sizeRadiusPanelBase

    QtObject {
        id: internal

        // The shadow of the elevation; the first that applies wins.
        readonly property var shadow: {
            if (root.elevation <= 0)
                return { "blur": 0, "color": "transparent", "horizontalOffset": 0, "verticalOffset": 0 };
            if (root.elevation === 2)
                return { "blur": DesignTokens.sizeShadowMediumBlur, "color": DesignTokens.colorShadowMedium,
                    "horizontalOffset": DesignTokens.sizeShadowMediumHOffset, "verticalOffset": DesignTokens.sizeShadowMediumVOffset };
            if (root.elevation === 3)
                return { "blur": DesignTokens.sizeShadowLargeBlur, "color": DesignTokens.colorShadowLarge,
                    "horizontalOffset": DesignTokens.sizeShadowLargeHOffset, "verticalOffset": DesignTokens.sizeShadowLargeVOffset };
            return { "blur": DesignTokens.sizeShadowXSmallBlur, "color": DesignTokens.colorShadowXSmall,
                "horizontalOffset": DesignTokens.sizeShadowXSmallHOffset, "verticalOffset": DesignTokens.sizeShadowXSmallVOffset };
        }
    }
}
