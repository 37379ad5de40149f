import QtQuick
import ruzazu

// Keeps the company directory polled for as long as it exists.
Loader {
    active: true

    sourceComponent: QtObject {
        // The manager counted on, so the release pairs with it.
        property var manager: null

        Component.onCompleted: {
            manager = App.platformManager || null;
            if (manager)
                manager.refCounter += 1;
        }
        Component.onDestruction: {
            if (manager)
                manager.refCounter -= 1;
        }
    }
}
