import QtQuick
import Zentra
import ruzazu

// Whether the process has the system's accessibility trust that the global
// push-to-talk key needs. Only systems that ask for that trust are polled:
// every 500 ms while it is missing, every 10 s once it is granted. Elsewhere
// the process counts as trusted and nothing is polled.
Timer {
    id: root

    property bool __trusted: false
    readonly property bool __trustRequired: ZentraUtils.isMacOSVersionOrNewer(10, 14)
    property bool enabled: false
    readonly property bool isUntrusted: enabled && __trustRequired && !__trusted

    interval: __trusted ? 10000 : 500
    repeat: true
    running: enabled && __trustRequired

    Component.onCompleted: __trusted = __trustRequired && App.systemUtilities.isProcessTrusted()
    onTriggered: __trusted = App.systemUtilities.isProcessTrusted()
}
