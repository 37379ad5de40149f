import QtQuick
import ruzazu

// Locks the screen to the allowed orientations for as long as it exists and
// is active.
Loader {
    id: root

    property int allowedOrientations: Qt.PrimaryOrientation

    sourceComponent: QtObject {
        // The manager locked, so the release pairs with it.
        property var manager: null

        Component.onCompleted: {
            manager = App.screenOrientationManager || null;
            if (manager)
                manager.lockOrientations(root.allowedOrientations);
        }
        Component.onDestruction: {
            if (manager)
                manager.unlockOrientations();
        }
    }
}
