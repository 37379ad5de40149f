import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit

// The settings' button; its badge counts what the settings want seen (an
// update available) until the panel was opened.
ButtonMenuSidebarPanel {
    accessibleName: I18n.dTr("control", "tr_sidebar_settings")
    contentPanel: ContentPanelManager.Settings
    icon.name: Icons.iconSettings
    objectName: "ButtonMenuSettings"
    popoutContent: app.popoutWindows ? app.popoutWindows.settings : null
    shortcut: UserShortcuts.sidebarSettingsToggle
    tooltipChecked: I18n.dTr("tooltip", "tr_close_settings")
    tooltipUnchecked: I18n.dTr("tooltip", "tr_open_settings")

    badgeCount: app.stageNotificationManager ? app.stageNotificationManager.settingsNotificationCount : 0

    onClicked: {
        if (app.stageNotificationManager)
            app.stageNotificationManager.dismissSettingsNotificationBadge = true;
    }
}
