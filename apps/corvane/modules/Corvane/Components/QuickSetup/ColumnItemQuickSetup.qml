import QtQuick
import Zentra

// One column of the quick setup grid: header and content, as tall as they are.
Item {
    id: root

    readonly property alias contentStructure: structure

    implicitHeight: structure.implicitHeight

    BaseContentStructure {
        id: structure

        autoSizeHeight: true
        width: root.width
    }
}
