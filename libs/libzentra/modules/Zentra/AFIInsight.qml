import QtQuick
import QtQuick as QtQuick
import Zentra

// A log of the watched window's active focus item, for work on keyboard
// navigation and accessibility. Next to the window an always-on-top log window
// shows every focus change as a row of a coloured table: the time since the
// previous change, the item with its focus and accessibility properties and,
// unless "pure" is on, its ancestors. A click on an item's name frames that item
// in the watched window; a second click removes the frame. Keys of the log
// window: F freezes, P toggles pure, R toggles retain (the log never starts
// afresh after a pause), U logs the current item again.
OverlayItemLoader {
    id: root

    active: ZentraDebug.loadAFIDebugger && Platform.deviceDesktop
    height: parent ? parent.height : 0
    width: parent ? parent.width : 0

    // (Resolved here: a bare name would be taken relative to the document that
    // makes this loader.)
    source: Qt.resolvedUrl("AFIInsightContent.qml")
}
