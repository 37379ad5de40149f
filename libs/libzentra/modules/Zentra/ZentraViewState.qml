pragma Singleton
import QtQuick

// The number of the application's current view, so that components can tell
// whether the view changed between two moments.
QtObject {
    property int state: 0
}
