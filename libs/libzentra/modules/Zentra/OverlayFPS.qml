import QtQuick
import Zentra

// The frame-rate label in the window's top-left corner, inside the safe area.
OverlayItemLoader {
    x: Platform.mobileDeviceUtils.safeArea.marginLeft
    y: Platform.mobileDeviceUtils.safeArea.marginTop

    // (Resolved here: a bare name would be taken relative to the document that
    // makes this loader.)
    source: Qt.resolvedUrl("FPS.qml")
}
