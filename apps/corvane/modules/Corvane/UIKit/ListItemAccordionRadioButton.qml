import QtQuick
import Corvane.UIKit

// A nested row of an accordion with a radio button in its leading slot.
ListItemAccordionCheckable {
    id: root

    Accessible.role: Accessible.RadioButton

    primary.children: ControlIndicatorIcon {
        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
        style: ComponentStyle.Checkable.RadioButton
    }
}
