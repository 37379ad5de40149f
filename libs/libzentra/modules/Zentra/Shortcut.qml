import QtQuick
import QtQuick as QtQuick
import Zentra.Accessibility

// The library's keyboard shortcut: its sequences come as a list of texts, it
// fires application-wide, never auto-repeats and follows the user's switch for
// all shortcuts. An ambiguous activation (several shortcuts on one sequence)
// is logged and acted on like a normal one.
QtQuick.Shortcut {
    id: root

    // Key sequences in Qt's portable text form, e.g. ShortcutGlobals.modifier + "D" or "F6".
    property list<string> shortcut: []

    autoRepeat: false
    context: Qt.ApplicationShortcut
    enabled: ZentraAccessibility.enableShortcuts
    sequences: shortcut.slice()

    onActivatedAmbiguously: {
        console.warn("ambiguous shortcut activation! sequences:", root.sequences, ", sequence:", root.sequence);
        root.activated();
    }
}
