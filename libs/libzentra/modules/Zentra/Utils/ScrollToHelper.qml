import QtQuick
import Zentra
import Zentra.Utils

// Scrolls |target| into view in the nearest enclosing flickable when the
// keyboard gives it focus, but not when focus only returns with the window's
// own activation (the user may have scrolled away with the wheel meanwhile).
Item {
    id: root

    readonly property var parentFlickable: enabled && parent ? TraversalTools.getParentWithProperty(root, "positionViewAtItem") : null
    property Item target: parent

    function requestScrollTo() {
        if (parentFlickable && target)
            parentFlickable.positionViewAtItem(target);
    }

    Component.onCompleted: {
        if (target && target.activeFocus)
            requestScrollTo();
    }

    QtObject {
        id: internal

        // When the target last gained the focus (ms since the epoch).
        property double focusTime: 0

        // Run after the focus change has been handled, when a window that is
        // being activated has noted its activation.
        function focusGained() {
            if (!root.target || !root.target.activeFocus)
                return;
            const window = root.Window.window;
            // Measured from the focus change, however late this check runs.
            if (!(window instanceof ZentraWindow) || window.wasRecentlyActivated(Date.now() - focusTime))
                return;
            root.requestScrollTo();
        }
    }

    Connections {
        function onActiveFocusChanged() {
            if (root.target.activeFocus) {
                internal.focusTime = Date.now();
                afterFocusChange.restart();
            }
        }

        target: root.parentFlickable ? root.target : null
    }

    Timer {
        id: afterFocusChange

        interval: 0

        onTriggered: internal.focusGained()
    }
}
