import QtQuick
import Zentra.Utils

// A scroll helper for list rows that also tells whether the list is moving.
ScrollToHelper {
    readonly property bool parentFlickableIsMoving: !!parentFlickable && !!parentFlickable.moving
}
