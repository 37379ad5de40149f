import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the list of keyboard shortcuts.
ListItemEnterSubView {
    icon.name: Icons.iconKeyboard
    objectName: "ListItemEnterKeyboardShortcuts"
    text: I18n.dTr("setting", "tr_available_shortcuts")
    width: parent ? parent.width : implicitWidth
}
