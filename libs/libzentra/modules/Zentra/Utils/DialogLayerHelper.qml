import QtQuick
import Zentra

// With ZentraDebug.highlightLayerExclusions, tints its parent purple while it
// lies behind the window's topmost dialog.
Loader {
    id: root

    active: ZentraDebug.highlightLayerExclusions
    anchors.fill: parent

    sourceComponent: DebugRectangle {
        index: 4
        visible: root.DialogCheck.isBehindDialog
    }
}
