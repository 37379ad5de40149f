import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the general settings page.
ListItemEnterSubView {
    icon.name: Icons.iconTune
    objectName: "ListItemEnterSubViewGeneralSettings"
    text: I18n.dTr("setting", "tr_general_settings")
    width: parent ? parent.width : implicitWidth
}
