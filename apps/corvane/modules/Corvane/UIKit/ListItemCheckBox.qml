import QtQuick
import Corvane.UIKit

// A checkable row with a check box in its leading slot.
ListItemCheckable {
    id: root

    readonly property alias controlIndicatorIconItem: indicator

    Accessible.role: Accessible.CheckBox

    primary.children: ControlIndicatorIcon {
        id: indicator

        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
    }
}
