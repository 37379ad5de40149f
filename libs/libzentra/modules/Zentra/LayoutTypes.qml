pragma Singleton
import QtQuick
import Zentra

// The layouts of a collection, and a toggle between two of them.
Object {
    enum Layout {
        Grid,
        List,
        Tree
    }

    function toggle(currentLayout, layoutA, layoutB) {
        return currentLayout === layoutA ? layoutB : layoutA;
    }
}
