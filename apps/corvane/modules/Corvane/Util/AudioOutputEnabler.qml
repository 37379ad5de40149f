import QtQuick
import Corvane.UIKit

// Holds the speaker open for as long as it exists.
Object {
    id: root

    QtObject {
        id: internal

        // The controller registered with, so the release pairs with it.
        property var audio: null
    }

    Component.onCompleted: {
        internal.audio = app.audio || null;
        if (internal.audio)
            internal.audio.registerOutput();
    }
    Component.onDestruction: {
        if (internal.audio)
            internal.audio.unregisterOutput();
    }
}
