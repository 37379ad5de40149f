import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A select-menu row with a switch at its end and an optional leading icon.
ListItemSelectMenuCheckable {
    id: root

    readonly property alias controlIndicatorSwitch: switchIndicator
    readonly property alias icon: iconItem

    Accessible.role: Accessible.CheckBox
    displayPrimaryPreferred: iconItem.sourceIsSet
    highlightWhenChecked: false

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
        indicatorHeight: DesignTokens.sizeHeightSwitchXSmall
        indicatorTopMargin: 0
    }
}
