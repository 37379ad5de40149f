import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A two-line select-menu row with a radio button that takes the focus while it
// is checked; each line stays on one line.
ListItemSelectMenuTwoLine {
    id: root

    contentVerticalPadding: DesignTokens.sizeSpacingXSmall
    forceFocusIfChecked: true

    primary.children: ControlIndicatorIcon {
        anchors.centerIn: parent
        checked: root.checked
        enabled: root.enabled
        style: ComponentStyle.Checkable.RadioButton
    }
}
