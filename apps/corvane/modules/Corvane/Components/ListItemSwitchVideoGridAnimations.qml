import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// "Animated participant tiles"; off with the legacy video grid.
ListItemSwitch {
    checked: app.settings.enableVideoGridAnimations.value === true
    description: I18n.dTr("setting", "tr_video_grid_animations_description")
    enabled: app.settings.enableLegacyVideoGrid.value !== true
    icon.name: Icons.iconGridView
    objectName: "ListItemSwitchVideoGridAnimations"
    text: I18n.dTr("setting", "tr_video_grid_animations")
    width: parent ? parent.width : implicitWidth

    onClicked: app.settings.enableVideoGridAnimations.value = !(app.settings.enableVideoGridAnimations.value === true)
}
