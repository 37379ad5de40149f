import QtQuick
import QtQuick.Controls as QQC
import Corvane
import Corvane.Style.Tokens
import Corvane.UIKit

// A small hint-coloured icon whose tooltip shows while it is hovered, where
// the platform has tooltips.
Icon {
    id: root

    readonly property alias hovered: hoverHandler.hovered
    property string tooltipText: ""

    Accessible.name: tooltipText
    Accessible.role: Accessible.Graphic
    QQC.ToolTip.text: tooltipText
    QQC.ToolTip.visible: tooltipText !== "" && hovered
    color: DesignTokens.colorIconHint
    size: DesignTokens.sizeIconSmall

    HoverHandler {
        id: hoverHandler

        enabled: PlatformUIFeatures.tooltipSupport
    }
}
