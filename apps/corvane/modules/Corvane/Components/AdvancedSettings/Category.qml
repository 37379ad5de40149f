import QtQml

// The pages of the advanced settings window, in the order of its menu.
QtObject {
    enum SettingsPanel {
        General = 0,
        Audio = 1,
        Video = 2,
        Appearance = 3,
        Accessibility = 4,
        Network = 5,
        Help = 6,
        About = 7
    }
}
