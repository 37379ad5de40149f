import QtQuick
import ruzazu

// Stand-in: replaced by the real type later.
// The settings sidebar over the application-state views, still without its
// panel: it opens and closes as the real one does.
Item {
    id: root

    readonly property bool isOpen: internal.show
    readonly property bool isSmallScreenLayout: !!app.screenBreakpointHelper && app.screenBreakpointHelper.isSmallScreen
    readonly property bool showModalOverlay: isOpen && !isSmallScreenLayout

    QtObject {
        id: internal

        property bool show: false
    }

    Connections {
        function onToggleAppStateSettingsSidebar() {
            internal.show = !internal.show;
        }

        target: app
    }

    Connections {
        function onStateChanged() {
            internal.show = false;
        }

        target: App.appState
    }
}
