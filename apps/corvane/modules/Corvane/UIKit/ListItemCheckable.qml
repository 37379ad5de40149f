import QtQuick
import Corvane.UIKit

// A single-line row that is checked or not; the owner sets checked.
ListItemSingleLine {
    Accessible.role: Accessible.RadioButton
    checkable: true
    highlightWhenChecked: false
    interactive: true
}
