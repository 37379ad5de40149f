import QtQuick
import QtQuick.Window
import Zentra

// Warns in the log when the user-interface thread was blocked for 250 ms or
// more while the main window is in use. Detection starts two seconds after
// the main window reports its start-up complete: ordinary start-up stalls are
// no finding.
LagDetector {
    id: root

    readonly property alias detectionDelayTimer: delayTimer
    // The window whose use counts: the main window unless a test gives another.
    property var mainWindow: typeof app !== "undefined" ? app : null
    readonly property int severityThresholdMs: 250
    readonly property bool windowInValidState: !!mainWindow && mainWindow.visibility !== Window.Minimized
                                               && mainWindow.active === true

    property bool __delayDone: false

    // One reported block: logged when the window was in use and the block long enough.
    function handleBlockageSignal(blockedTimeMs) {
        if (!windowInValidState)
            return;
        if (!(blockedTimeMs >= severityThresholdMs))
            return;
        console.warn("main thread block; duration:", Math.round(blockedTimeMs) + "ms");
    }

    function __startDelayWhenReady() {
        if (!__delayDone && !delayTimer.running && !!mainWindow && mainWindow.mainWindowStartupComplete === true)
            delayTimer.start();
    }

    enabled: __delayDone && !delayTimer.running && windowInValidState

    Component.onCompleted: __startDelayWhenReady()
    onMainThreadBlocked: blockedTimeMs => handleBlockageSignal(blockedTimeMs)
    onMainWindowChanged: __startDelayWhenReady()

    property Connections __startup: Connections {
        function onMainWindowStartupCompleteChanged() {
            root.__startDelayWhenReady();
        }

        ignoreUnknownSignals: true
        target: root.mainWindow
    }
    property Timer __delayTimer: Timer {
        id: delayTimer

        interval: 2000

        onTriggered: root.__delayDone = true
    }
}
