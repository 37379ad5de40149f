import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// The toolbox's button.
ButtonMenuSidebarPanel {
    accessibleName: I18n.dTr("control", "tr_sidebar_toolbox")
    contentPanel: ContentPanelManager.Toolbox
    icon.name: Icons.iconToolbox
    objectName: "ButtonMenuToolbox"
    popoutContent: app.popoutWindows ? app.popoutWindows.toolbox : null
    shortcut: UserShortcuts.sidebarToolboxToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_toolbox")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_toolbox")
}
