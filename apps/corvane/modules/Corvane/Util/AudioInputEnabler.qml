import QtQuick
import Corvane.UIKit

// Holds the microphone open for as long as it exists and is active. The first
// registration waits for initialDelay (with 0, for the next pass of the event
// loop), so an enabler created and destroyed in one pass never opens it.
Object {
    id: root

    property bool active: true
    property int initialDelay: 0

    Timer {
        id: initialDelayTimer

        interval: root.initialDelay
        repeat: false
        running: true
    }

    Loader {
        active: root.active && !initialDelayTimer.running

        sourceComponent: Object {
            // The controller registered with, so the release pairs with it.
            property var audio: null

            Component.onCompleted: {
                audio = app.audio || null;
                if (audio)
                    audio.registerInput();
            }
            Component.onDestruction: {
                if (audio)
                    audio.unregisterInput();
            }
        }
    }
}
