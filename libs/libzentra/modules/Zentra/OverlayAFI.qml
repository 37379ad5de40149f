import QtQuick
import QtQuick as QtQuick
import Zentra

// Marks the window's active focus item with a crosshair (red and heavy on the
// bare content item, thin magenta elsewhere) and shows in the bottom-right
// corner the window's size and pixel ratio, the last focus reason and the item.
// The crosshair is placed before every frame, so it follows the item through
// animations and scrolling.
OverlayItemLoader {
    id: root

    height: parent ? parent.height : 0
    width: parent ? parent.width : 0

    // (Resolved here: a bare name would be taken relative to the document that
    // makes this loader.)
    source: Qt.resolvedUrl("OverlayAFIContent.qml")
}
