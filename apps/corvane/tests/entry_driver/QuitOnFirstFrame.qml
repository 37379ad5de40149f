import QtQuick
import QtQuick.Window

// One window that quits once its first frame is on screen; the start-up
// benchmark loads it in the client and in the minimal program alike.
Window {
    width: 320
    height: 120
    visible: true
    property bool quitting: false

    onFrameSwapped: {
        if (!quitting) {
            quitting = true
            Qt.quit()
        }
    }

    Text {
        anchors.centerIn: parent
        text: "started"
    }
}
