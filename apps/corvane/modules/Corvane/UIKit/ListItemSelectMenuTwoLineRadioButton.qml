import QtQuick
import Corvane.UIKit

// A two-line select-menu row with a radio button whose texts wrap.
ListItemSelectMenuTwoLine {
    id: root

    multilineText: true

    primary.children: ControlIndicatorIcon {
        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
        style: ComponentStyle.Checkable.RadioButton
    }
}
