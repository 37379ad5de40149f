pragma Singleton
import QtQml
import Zentra

// The dialogs open in each window, in the order they were registered; the last
// one is the topmost.
Object {
    id: root

    // Window (by its string form) to the list of its dialog items.
    property var dialogMap: ({})

    function hasOpenDialogs(window) {
        return openDialogCount(window) > 0;
    }

    function isTopmost(window, item) {
        const list = internal.listOf(window);
        return !!list && list.length > 0 && list[list.length - 1] === item;
    }

    function openDialogCount(window) {
        const list = internal.listOf(window);
        return list ? list.length : 0;
    }

    function register(window, item) {
        console.info("---- register dialog", window, item);
        if (!window || !item) {
            console.warn("cannot register a dialog without window and item:", window, item);
            return;
        }
        const key = String(window);
        if (!dialogMap.hasOwnProperty(key))
            dialogMap[key] = [];
        const list = dialogMap[key];
        if (list.indexOf(item) !== -1) {
            console.warn("item", item, "-> window", window, "tried to register twice! Returning!");
            return;
        }
        list.push(item);
        dialogMapChanged();
    }

    function unregister(window, item) {
        const list = internal.listOf(window);
        if (!list) {
            console.assert(false, "trying to unregister and non-registed window!");
            return;
        }
        dialogMap[String(window)] = list.filter(entry => entry !== item);
        dialogMapChanged();
    }

    QtObject {
        id: internal

        function listOf(window) {
            if (!window)
                return null;
            const key = String(window);
            return root.dialogMap.hasOwnProperty(key) ? root.dialogMap[key] : null;
        }
    }
}
