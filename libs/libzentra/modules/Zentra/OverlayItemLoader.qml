import QtQuick
import QtQuick.Controls

// Loads a debugging aid into the window's overlay layer, above the content.
// Disabled, so that neither it nor what it loads takes pointer or key input.
Loader {
    active: false
    enabled: false
    parent: Overlay.overlay
    visible: active
    z: 999
}
