import QtQuick
import Corvane.UIKit

// A select-menu row that is checked or not; the owner sets checked.
ListItemSelectMenuSingleLine {
    Accessible.role: Accessible.RadioButton
    checkable: true
}
