import QtQuick
import QtQuick.Controls as QQC
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// An information icon whose text shows as the tooltip while it is hovered.
// Only where the platform has tooltips (a mouse as the primary input); elsewhere
// it is neither shown nor enabled.
Icon {
    id: root

    readonly property alias hovered: hoverHandler.hovered
    property string text: ""

    Accessible.name: text
    Accessible.role: Accessible.Graphic
    QQC.ToolTip.text: text
    QQC.ToolTip.visible: hovered && text !== ""
    enabled: visible
    source: Icons.iconInfoOutline
    visible: PlatformUIFeatures.tooltipSupport

    HoverHandler {
        id: hoverHandler
    }
}
