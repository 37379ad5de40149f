import QtQuick
import Corvane.UIKit

// A select-menu row with a check box, which may also be partially checked.
ListItemSelectMenuCheckable {
    id: root

    property alias checkState: indicator.checkState

    Accessible.role: Accessible.CheckBox
    highlightWhenChecked: false

    primary.children: ControlIndicatorIcon {
        id: indicator

        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
    }
}
