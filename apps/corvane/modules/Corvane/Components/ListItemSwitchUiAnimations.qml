import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// "Enhanced UI animations"; off with the legacy video grid.
ListItemSwitch {
    checked: app.settings.enableUiAnimations.value === true
    description: I18n.dTr("setting", "tr_ui_animations_description")
    enabled: app.settings.enableLegacyVideoGrid.value !== true
    icon.name: Icons.iconAnimation
    objectName: "ListItemSwitchUiAnimations"
    text: I18n.dTr("setting", "tr_ui_animations")
    width: parent ? parent.width : implicitWidth

    onClicked: app.settings.enableUiAnimations.value = !(app.settings.enableUiAnimations.value === true)
}
