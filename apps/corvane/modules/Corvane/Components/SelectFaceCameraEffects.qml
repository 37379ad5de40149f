import QtQuick
import Zentra
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The camera effect drop-down; the background effects come later, so it
// offers the one choice there is.
Select {
    id: root

    description: I18n.dTr("device", "tr_camera_effects")
    text: I18n.dTr("control", "tr_none")
    visible: Platform.deviceDesktop

    ListItemSelectMenuRadioButton {
        checked: true
        text: root.text
    }
}
