import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A sidebar panel listing the participants of a room grouped by subroom,
// with a fade at the top while the list is scrolled away from its beginning
// and one at the bottom while it is not at its end.
PanelSidebarBase {
    id: root

    property real bottomMargin: DesignTokens.sizeSpacingXSmall
    property color fadeoutColor: background.color
    property var model: null
    property real topMargin: DesignTokens.sizeSpacingXSmall

    content: Item {
        ListItemColumnParticipantList {
            id: list

            anchors.fill: parent
            bottomMargin: root.bottomMargin
            model: root.model
            topMargin: root.topMargin
        }
        PanelFadeout {
            anchors.top: parent.top
            fadeoutColor: root.fadeoutColor
            objectName: "PanelSidebarParticipantListBase top fade"
            show: !list.atYBeginning
        }
        PanelFadeout {
            anchors.bottom: parent.bottom
            fadeoutColor: root.fadeoutColor
            invert: true
            objectName: "PanelSidebarParticipantListBase bottom fade"
            show: !list.atYEnd
        }
    }
}
