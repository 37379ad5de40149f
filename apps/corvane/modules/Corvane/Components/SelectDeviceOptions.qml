import QtQuick
import Zentra
import Zentra.Controls as ZentraControls

// A right-click menu holder: the menu is built when it opens and dropped once
// it has closed, so that it is fresh at every opening. Disabling or hiding the
// area closes an open menu.
ZentraControls.RightClickArea {
    id: root

    readonly property bool isOpen: loader.isOpen
    readonly property alias loader: loader
    readonly property alias screenBreakpointHelper: breakpointHelper
    property alias sourceComponent: loader.sourceComponent

    function toggle() {
        if (loader.dialog)
            loader.close();
        else
            loader.open();
    }

    onClicked: toggle()
    onEnabledChanged: {
        if (!enabled)
            loader.close();
    }
    onVisibleChanged: {
        if (!visible)
            loader.close();
    }

    DialogLoader {
        id: loader
    }
    ScreenBreakpointHelper {
        id: breakpointHelper
    }
}
