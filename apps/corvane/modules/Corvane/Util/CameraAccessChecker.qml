import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// The camera permission as the system reports it, read once at creation and
// polled again where the answer can change while the client runs: every
// 1000 ms while access is not granted, every 5000 ms while it is.
Object {
    id: root

    property bool ignoredByUser: false
    readonly property bool isAuthorized: internal.status === SystemUtilities.DeviceAccessAuthorized
    readonly property bool isDenied: internal.status === SystemUtilities.DeviceAccessDenied
    readonly property bool isNotDetermined: internal.status === SystemUtilities.DeviceAccessNotDetermined

    Component.onCompleted: internal.refresh()

    QtObject {
        id: internal

        // Linux grants (a camera plugged in gets its access from the session)
        // and withdraws access while the client runs, as Windows does.
        readonly property bool canGrantAtRunTime: Platform.osAndroid || Platform.osWindows || Platform.osLinux
        readonly property bool canQuery: Platform.osAndroid || Platform.osMacOS || Platform.osIOS || Platform.osWindows
                                         || Platform.osLinux
        readonly property bool canWithdrawAtRunTime: Platform.osWindows || Platform.osLinux
        property int status: SystemUtilities.DeviceAccessNotDetermined

        function refresh() {
            status = App.systemUtilities ? App.systemUtilities.getCameraAccess() : SystemUtilities.DeviceAccessNotDetermined;
        }
    }

    Timer {
        interval: root.isAuthorized ? 5000 : 1000
        repeat: true
        running: internal.canQuery && (!root.isAuthorized || internal.canWithdrawAtRunTime)
                 && (internal.canGrantAtRunTime || (root.isNotDetermined && !root.ignoredByUser))

        onTriggered: internal.refresh()
    }
}
