import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The base of the device drop-downs: as wide as its parent, focusable, and
// its menu stays open after a choice, so that the check can be seen to move.
Select {
    focus: true
    implicitWidth: parent ? parent.width : 0
    selectMenu.closeOnSelect: false
    selectMenu.preferredWidth: DesignTokens.sizeWidthContextMenuXLarge
}
