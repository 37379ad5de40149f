import QtQuick
import Corvane.UIKit

// A select-menu row with a radio button; it reads as a button and is
// highlighted while checked.
ListItemSelectMenuSingleLine {
    id: root

    primary.children: ControlIndicatorIcon {
        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
        style: ComponentStyle.Checkable.RadioButton
    }
}
