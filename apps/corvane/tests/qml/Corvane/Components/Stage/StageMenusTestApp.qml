import QtQuick
import Corvane.Components.FileShare.Components
import Corvane.Util
import "../.."

// The main window as the header, its menus and the status row see it: the
// real settings, feature access, notifications and content panels, with the
// audio and video controllers, the capture controller, the leave and search
// dialogs and the window's breakpoints left to the test as small doubles
// that record their calls.
ManagersTestApp {
    id: app

    property int activeStageLayout: StageLayout.GalleryView
    property bool allowMicrophoneAlertDialog: true
    property var analytics: QtObject {
        property var events: []

        function trackUsageEvent(name, properties) {
            events = events.concat([name]);
        }
    }
    readonly property QtObject dialogLeaveRoom: QtObject {
        property bool isOpen: false
        property int opened: 0

        function open() {
            opened += 1;
            isOpen = true;
        }
    }
    readonly property QtObject dialogPlatformSearch: QtObject {
        property bool active: false

        function toggle() {
            active = !active;
        }
    }
    property bool phoneDeviceIsInLandscapeOrientation: false
    readonly property QtObject screenBreakpointHelper: QtObject {
        property bool widthBelowSM: false
        property bool widthBelowXS: false
        property bool widthBelowXXS: false
    }
    readonly property alias settingsFileShare: fileShareSettings
    property bool slimWindowMode: false
    property var stageCapture: null
    property var userMediaSelector: QtObject {
        property int mediaCount: 0
        readonly property bool mediaAvailable: mediaCount > 0
    }

    signal restoreAndRaiseMediaViewPopout
    signal toggleMediaShareContextMenu

    FileShareDynSettings {
        id: fileShareSettings
    }
}
