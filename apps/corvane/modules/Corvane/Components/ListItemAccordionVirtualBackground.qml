import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The accordion "Virtual backgrounds", holding the background selector.
ListItemAccordion {
    id: root

    readonly property alias selector: selectorItem

    icon.name: Icons.iconBackgroundBlur
    objectName: "ListItemAccordionVirtualBackground"
    text: I18n.dTr("setting", "tr_virtual_backgrounds")
    width: parent ? parent.width : 0

    SpacingXSmall {}
    ListItemVirtualBackgroundSelector {
        id: selectorItem

        inAccordion: true
        width: parent ? parent.width : 0
    }
}
