import QtQuick
import Corvane.UIKit

// Asks for the microphone's level updates while it is enabled and visible,
// and (unless enableAudioInput is false) holds the microphone open, which the
// level needs.
Loader {
    id: root

    property bool enableAudioInput: true

    active: enabled && visible

    sourceComponent: Object {
        // The controller registered with, so the release pairs with it.
        property var audio: null

        Component.onCompleted: {
            audio = app.audio || null;
            if (audio)
                audio.registerDecibelUpdates();
        }
        Component.onDestruction: {
            if (audio)
                audio.unregisterDecibelUpdates();
        }

        AudioInputEnabler {
            active: root.enableAudioInput
        }
    }
}
