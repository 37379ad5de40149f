import QtQuick
import Zentra.Controls

// Creates its dialog only while it is needed: open() loads and opens it, and
// once the dialog has finished closing the loader unloads it again.
Loader {
    id: root

    readonly property Dialog dialog: item instanceof Dialog ? item : null
    // From loading until unloading, whether the popup shows, opens or closes.
    readonly property bool isOpen: dialog !== null

    function open() {
        active = true;
        if (dialog && dialog.popup)
            dialog.popup.open();
    }

    // The loader stays active until the popup reports that it has closed.
    function close() {
        if (dialog && dialog.popup)
            dialog.popup.close();
    }

    // Decides by whether a dialog is loaded, not by whether it shows.
    function toggle() {
        if (dialog)
            close();
        else
            open();
    }

    active: false

    onStatusChanged: {
        if (status !== Loader.Ready)
            return;
        if (!dialog) {
            console.warn("DialogLoader", objectName !== "" ? "\"" + objectName + "\"" : root, "loaded no Dialog; nothing opens");
            return;
        }
        if (!dialog.isOpen && dialog.popup)
            dialog.popup.open();
    }

    Connections {
        function onClosed() {
            root.active = false;
        }

        target: root.status === Loader.Ready && root.dialog ? root.dialog.popup : null
    }
}
