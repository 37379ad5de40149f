import QtQuick

// Makes a pop-up window on open() and destroys it on close(), on the window's
// own closing or when it loses the focus. After each closing it refuses to
// open for the freeze interval, so that the click on the opener that took the
// focus away does not open the pop-up again.
Loader {
    id: root

    readonly property bool isOpen: active && !!item
    readonly property var menuPopup: item
    readonly property alias openFreezeTimer: freezeTimer

    function close() {
        freezeTimer.restart();
        active = false;
    }

    function open() {
        if (!freezeTimer.running)
            active = true;
    }

    function toggle() {
        if (active)
            active = false;
        else if (!freezeTimer.running)
            active = true;
    }

    active: false

    Timer {
        id: freezeTimer

        interval: 300
    }
    Connections {
        function onClosing() {
            root.close();
        }
        function onFocusLost() {
            root.close();
        }

        ignoreUnknownSignals: true
        target: root.item
    }
}
