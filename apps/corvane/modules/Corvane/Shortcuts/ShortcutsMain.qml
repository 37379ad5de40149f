import QtQuick
import Zentra as Zentra
import Zentra.Accessibility
import Corvane

// The application-wide shortcuts of the main window that belong to no
// visible control: advanced settings, theme, language and interface size.
// They follow the user's switch for keyboard shortcuts.
Item {
    id: root

    objectName: "ShortcutsMain"

    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsMain advanced settings"
        shortcut: UserShortcuts.windowAdvancedSettings

        onActivated: app.helpers.showAdvancedSettings()
    }
    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsMain theme"
        shortcut: UserShortcuts.themeToggle

        onActivated: app.settings.darkTheme.value = !app.settings.darkTheme.value
    }
    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsMain language"
        shortcut: UserShortcuts.languageToggle

        onActivated: app.settings.language.value = app.settings.language.value === "de" ? "en" : "de"
    }
    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsMain interface size increase"
        shortcut: UserShortcuts.interfaceSizeIncrease

        onActivated: app.helpers.changeInterfaceFontSize(1)
    }
    Zentra.Shortcut {
        enabled: root.enabled && ZentraAccessibility.enableShortcuts
        objectName: "ShortcutsMain interface size decrease"
        shortcut: UserShortcuts.interfaceSizeDecrease

        onActivated: app.helpers.changeInterfaceFontSize(-1)
    }
}
