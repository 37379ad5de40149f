import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the accessibility settings page.
ListItemEnterSubView {
    icon.name: Icons.iconAccessibilityVariant
    objectName: "ListItemEnterSubviewAccessibility"
    text: I18n.dTr("setting", "tr_accessibility")
    width: parent ? parent.width : implicitWidth
}
