import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The appearance page: the light and the dark theme as miniatures of the
// client, "only in meeting room" for the dark one, and the participant list switch.
SettingsBase {
    id: root

    readonly property alias darkStageOnlySwitch: darkStageOnlySwitchItem

    Component.onCompleted: lightMock.forceActiveFocus()

    CorvaneDesignTokensLight {
        id: lightTokens
    }
    CorvaneDesignTokensDark {
        id: darkTokens
    }

    Text {
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_theme_light")
        weight: !app.settings.darkTheme.value ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    }
    ClientAppearanceMock {
        id: lightMock

        Accessible.name: I18n.dTr("setting", "tr_theme_light")
        objectName: "SettingsAppearance light"
        parent: root.leftColumn
        selected: !app.settings.darkTheme.value
        style: lightTokens
        width: root.leftColumn.width

        onClicked: app.settings.darkTheme.value = false
    }
    Text {
        color: DesignTokens.colorFontSecondary
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_theme_light_description")
        width: root.leftColumn.width
        wrapMode: Text.Wrap
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_theme_dark")
        weight: app.settings.darkTheme.value ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    }
    ClientAppearanceMock {
        Accessible.name: I18n.dTr("setting", "tr_theme_dark")
        objectName: "SettingsAppearance dark"
        parent: root.rightColumn
        selected: app.settings.darkTheme.value
        style: darkTokens
        width: root.rightColumn.width

        onClicked: app.settings.darkTheme.value = true
    }
    Switch {
        id: darkStageOnlySwitchItem

        objectName: "SettingsAppearance dark stage only"
        parent: root.rightColumn
        remoteChecked: app.settings.darkStageOnly.value
        text: I18n.dTr("setting", "tr_theme_only_in_room")
        visible: app.settings.darkTheme.value

        onWantsToggle: app.settings.darkStageOnly.value = !app.settings.darkStageOnly.value
    }
    Text {
        color: DesignTokens.colorFontSecondary
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_theme_dark_description")
        width: root.rightColumn.width
        wrapMode: Text.Wrap
    }
    CheckBox {
        objectName: "SettingsAppearance spectators"
        parent: root.bottomLeft
        remoteChecked: app.settings.showSpectatorsOnSidebar.value
        text: I18n.dTr("setting", "tr_show_spectators_in_user_list")

        onWantsToggle: app.settings.showSpectatorsOnSidebar.value = !app.settings.showSpectatorsOnSidebar.value
    }
}
