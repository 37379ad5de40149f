import QtQuick
import QtQuick as QQ
import Zentra.Accessibility

// Stand-in: replaced by the real type later.
QQ.Shortcut {
    id: root

    property var shortcut: []

    autoRepeat: false
    enabled: ZentraAccessibility.enableShortcuts
    sequences: shortcut

    onActivatedAmbiguously: {
        console.warn("ambiguous shortcut activation! sequences:", root.sequences);
        root.activated();
    }
}
