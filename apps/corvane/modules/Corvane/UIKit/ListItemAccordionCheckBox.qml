import QtQuick
import Corvane.UIKit

// A nested row of an accordion with a check box in its leading slot.
ListItemAccordionCheckable {
    id: root

    primary.children: ControlIndicatorIcon {
        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
    }
}
