import QtQuick
import QtQuick as QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A title row for an accordion of its own making: its arrow turns while the
// accordion two levels up is open.
ListItemTwoLine {
    id: root

    property color colorIcon: DesignTokens.colorIconSecondary
    property var listItemAccordion: parent ? parent.parent : null

    acceptedButtons: Qt.LeftButton
    interactive: true

    states: State {
        name: "disabled"
        when: !root.enabled

        PropertyChanges {
            color: DesignTokens.colorFontHint
            target: root.primaryText
        }
        PropertyChanges {
            color: DesignTokens.colorFontHint
            target: root.secondaryText
        }
        PropertyChanges {
            color: DesignTokens.colorIconHint
            target: indicator
        }
    }

    secondary.children: Icon {
        id: indicator

        readonly property bool expanded: !!root.listItemAccordion && root.listItemAccordion.expanded === true

        anchors.verticalCenter: parent.verticalCenter
        color: expanded ? DesignTokens.colorIconPrimary : root.colorIcon
        name: Icons.iconArrowDropDown
        rotation: expanded ? 180 : 0

        Behavior on rotation {
            RotationAnimator {
                direction: QtQuick.RotationAnimator.Shortest
            }
        }
    }
}
