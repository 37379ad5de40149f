import QtQuick
import Corvane.UIKit

// A nested row of an accordion that is checked or not; the owner sets checked.
ListItemAccordionTwoLine {
    Accessible.role: Accessible.CheckBox
    checkable: true
    interactive: true
}
