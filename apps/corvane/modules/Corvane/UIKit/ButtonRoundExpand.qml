import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The round button that expands and collapses a section; its icon and name say
// what a press does.
ButtonRound {
    property bool expanded: false
    property bool upDown: false

    icon.name: expanded ? Icons.iconArrowDropDown : upDown ? Icons.iconArrowDropUp : Icons.iconArrowDropRight
    text: expanded ? I18n.dTr("control", "tr_collapse") : I18n.dTr("control", "tr_expand")
}
