import QtQuick
import ruzazu

// Makes the screen badges 200 ms after they are wanted (creating windows
// would stutter the menu's opening) and removes them as soon as they are
// not; they exist only where several screens can be shared.
Loader {
    id: root

    property int highlightIndex: -1
    readonly property bool isAllowedToLoad: !!app.video && app.video.multiScreenCaptureSupported
                                            && app.video.screenCaptureDeviceCount > 1
    property bool load: false
    // The attached screens, one badge each.
    // (Held untyped: the linter knows the application object without its screens.)
    readonly property var application: Qt.application
    property var screens: application.screens
    property bool show: false

    active: internal.delayPassed && isAllowedToLoad && load && show

    sourceComponent: ScreenIndexInfoItem {
        highlightIndex: root.highlightIndex
        screens: root.screens
        show: root.show
    }

    onLoaded: raiseTimer.restart()

    QtObject {
        id: internal

        property bool delayPassed: false
        readonly property bool wanted: root.isAllowedToLoad && root.load && root.show

        onWantedChanged: {
            if (!wanted)
                delayPassed = false;
        }
    }
    Timer {
        interval: 200
        running: internal.wanted && !internal.delayPassed

        onTriggered: internal.delayPassed = true
    }
    // A frameless window may take the focus on some systems.
    Timer {
        id: raiseTimer

        interval: 100

        onTriggered: {
            if (typeof app.raiseAndActivateWindow === "function") {
                app.raiseAndActivateWindow();
            } else if (app.visible) {
                app.raise();
                app.requestActivate();
            }
        }
    }
}
