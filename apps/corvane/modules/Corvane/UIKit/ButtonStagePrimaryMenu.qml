import QtQuick
import Corvane.UIKit

// A button of the stage's main menu bar: filled rather than flat, its shortcut
// active only while it can be used and is seen.
ButtonMenu {
    allowShortcutHandling: actionAvailable && buttonEnabled && visible
    flat: false
}
