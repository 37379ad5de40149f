pragma Singleton
import QtQuick

// The modifier prefixes shortcut texts are composed of (Qt reads "Ctrl" as the
// Command key on macOS), and the window shortcuts the application fills from
// its table of user shortcuts.
QtObject {
    readonly property string devModifier: "Alt+"
    readonly property string extModifier: modifier + "Shift+"
    readonly property string modifier: "Ctrl+"
    property list<string> windowFullScreenToggleSequence: []
    property list<string> windowTopMostToggleSequence: []
}
