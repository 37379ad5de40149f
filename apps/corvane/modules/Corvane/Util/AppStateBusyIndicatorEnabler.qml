import QtQuick

// Shows the central busy indicator of the view switcher for as long as it
// exists and is active.
Loader {
    active: true

    sourceComponent: QtObject {
        // The switcher registered with, so the release pairs with it.
        property var views: null

        Component.onCompleted: {
            views = app.appStateViews || null;
            if (views)
                views.registerBusyIndicator();
        }
        Component.onDestruction: {
            if (views)
                views.unregisterBusyIndicator();
        }
    }
}
