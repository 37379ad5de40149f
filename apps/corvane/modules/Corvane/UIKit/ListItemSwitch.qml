import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A two-line row with a switch at its end and an optional leading icon; the
// owner sets checked.
ListItemTwoLine {
    id: root

    readonly property alias controlIndicatorSwitch: switchIndicator
    readonly property alias icon: iconItem

    Accessible.role: Accessible.CheckBox
    acceptedButtons: Qt.LeftButton
    checkable: true
    contentLeftMargin: 0
    displayPrimaryPreferred: iconItem.sourceIsSet
    hoverEnabled: true
    interactive: true

    primary.children: IconListItem {
        id: iconItem

        anchors.horizontalCenter: parent.horizontalCenter
    }
    secondary.children: ControlIndicatorSwitch {
        id: switchIndicator

        anchors.verticalCenter: parent.verticalCenter
        checked: root.checked
        enabled: root.enabled
        indicatorBottomMargin: 0
        indicatorHeight: DesignTokens.sizeHeightSwitchSmall
        indicatorTopMargin: 0
    }
}
