import QtQuick
import Corvane.UIKit

// Holds the face camera for as long as it exists and is active; the video
// controller's access controller opens and closes it with its delays.
Object {
    id: root

    property bool active: true

    Loader {
        active: root.active

        sourceComponent: Object {
            // The controller registered with, so the release pairs with it.
            property var controller: null

            Component.onCompleted: {
                controller = app.video ? app.video.faceVideoCaptureDeviceAccessController || null : null;
                if (controller)
                    controller.register();
            }
            Component.onDestruction: {
                if (controller)
                    controller.unregister();
            }
        }
    }
}
