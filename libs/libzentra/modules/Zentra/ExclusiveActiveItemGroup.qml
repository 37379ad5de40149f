import QtQuick
import Zentra

// At most one active item. Activating the active item again deactivates it,
// activating another replaces it. A destroyed active item leaves the group empty.
Object {
    id: root

    readonly property Item activeItem: internal.activeItem

    function activate(item) {
        internal.activeItem = item !== internal.activeItem ? item : null;
    }

    Object {
        id: internal

        property Item activeItem: null
    }
}
