import QtQuick
import Zentra
import Zentra.Utils
import ruzazu

// The window every application window derives from. Active focus never rests on
// the bare content item: it moves on to the first item the window's documents
// declare. The window hosts the library's debugging overlays (focus, frame rate,
// focus log, QA scan), has the main window photographed shortly after each QA
// finding, offers the stay-on-top and full-screen shortcuts, carries the
// window's WindowUtils and an optional redraw enforcer that keeps frames coming.
ZentraWindow {
    id: root

    // Redraws the scene every frame while on (an invisible item turning).
    property alias enableRedrawEnforcer: redrawEnforcerAnimation.running
    property bool showAFIOverlay: false
    property bool showFPSOverlay: false
    readonly property alias windowUtils: windowUtilsObject
    readonly property alias zentraQA: qaOverlay

    Component.onCompleted: {
        internal.completed = true;
        internal.focusFallback();
    }
    onActiveFocusItemChanged: internal.focusFallback()

    QtObject {
        id: internal

        // A window shown while it is created gets its focus before all of its
        // items are in place; the fallback waits until they are.
        property bool completed: false
        // True only while the fallback gives focus to the first declared item.
        property bool currentlyForcingActiveFocusChange: false
        // The missing main window is reported once per window, not per finding.
        property bool missingMainWindowReported: false
        property bool reentryReported: false

        // The first child of the content item that the window's documents
        // declare: the overlay layer and the redraw enforcer belong to the window
        // base itself and never take the focus over.
        function firstDeclaredChild() {
            const children = root.contentItem ? root.contentItem.children : [];
            for (let i = 0; i < children.length; ++i) {
                const child = children[i];
                if (child && child !== redrawEnforcer && child !== qaOverlay.parent)
                    return child;
            }
            return null;
        }

        function focusFallback() {
            if (!completed || !root.activeFocusItem || root.activeFocusItem !== root.contentItem)
                return;
            const child = firstDeclaredChild();
            if (!child)
                return;
            // Giving the focus away can send it straight back to the content item
            // (a mobile keyboard hiding, a child that passes focus on): stop there.
            // (Qt may hand the focus to the child and lose it again more than once
            // within the one call: one warning per call.)
            if (currentlyForcingActiveFocusChange) {
                if (!reentryReported)
                    console.warn("activeFocusItemChanged but we're already in the process of changing the focus item", child, "window:", root);
                reentryReported = true;
                return;
            }
            currentlyForcingActiveFocusChange = true;
            reentryReported = false;
            try {
                Utils.forceActiveFocusWithLastReasonWithDialogCheck(child, true);
            } finally {
                currentlyForcingActiveFocusChange = false;
            }
        }

        // The application's main document names its main window app; the name is
        // reached through the context the window base was created in.
        function mainWindow() {
            const window = typeof app !== "undefined" ? app : null; // qmllint disable unqualified
            return window && window.contentItem !== undefined ? window : null;
        }

        function takeScreenshot() {
            const window = mainWindow();
            if (!window) {
                if (!missingMainWindowReported)
                    console.warn("no main window with the id app in reach, QA findings are not photographed; window:", root);
                missingMainWindowReported = true;
                return;
            }
            App.systemUtilities.takeScreenshot(window);
        }
    }

    WindowUtils {
        id: windowUtilsObject

        window: root
    }

    OverlayAFI {
        active: root.showAFIOverlay
    }

    OverlayFPS {
        active: root.showFPSOverlay
    }

    AFIInsight {}

    ZentraQA {
        id: qaOverlay

        // A burst of findings gives one picture, a quarter of the scan interval
        // after the last: the markers have been drawn and animations have ended.
        onCollectedIssue: screenshotDelayTimer.restart()

        Timer {
            id: screenshotDelayTimer

            interval: qaOverlay.updateRate / 4 | 0
            repeat: false

            onTriggered: internal.takeScreenshot()
        }
    }

    // Both act only in this window and only where a platform has several windows;
    // they do not follow the global shortcut switch.
    Shortcut {
        autoRepeat: false
        context: Qt.WindowShortcut
        enabled: Platform.osSupportsMultiWindow
        shortcut: ShortcutGlobals.windowTopMostToggleSequence

        onActivated: root.windowFlagStaysOnTop = !root.windowFlagStaysOnTop
    }

    Shortcut {
        autoRepeat: false
        context: Qt.WindowShortcut
        enabled: Platform.osSupportsMultiWindow
        shortcut: ShortcutGlobals.windowFullScreenToggleSequence

        onActivated: windowUtilsObject.toggleFullscreen()
    }

    Rectangle {
        id: redrawEnforcer

        color: "red"
        height: 1
        opacity: 0
        width: 1

        RotationAnimation {
            id: redrawEnforcerAnimation

            duration: 1000
            from: 0
            loops: Animation.Infinite
            running: false
            target: redrawEnforcer
            to: 360
        }
    }
}
