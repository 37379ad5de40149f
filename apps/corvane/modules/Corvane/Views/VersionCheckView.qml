import QtQuick
import Corvane.Util
import ruzazu

// While the update check runs: the central busy indicator only. A check that
// has not ended 3 s after the view came is stopped, so a slow or hanging
// check never holds the launch up for longer.
AppStateBusyIndicatorEnabler {
    id: root

    // How long the check may take once the view is shown.
    property alias timeLimit: limitTimer.interval

    Timer {
        id: limitTimer

        interval: 3000
        running: true

        onTriggered: App.stopUpdater()
    }
}
