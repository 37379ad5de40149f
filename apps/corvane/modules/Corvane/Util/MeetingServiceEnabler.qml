import QtQuick
import ruzazu

// Keeps the meeting list polled for as long as it exists.
Loader {
    active: !!App.meetingManager

    sourceComponent: QtObject {
        // The manager counted on, so the release pairs with it.
        property var manager: null

        Component.onCompleted: {
            manager = App.meetingManager;
            manager.refCounter += 1;
        }
        Component.onDestruction: manager.refCounter -= 1
    }
}
