import QtQuick
import QtQuick.Window
import Zentra
import Zentra.Utils
import Corvane.Style.Tokens

// The mini window's frameless window: on top of the others, resizable, and
// placed at its stored geometry when that still lies on the desktop, else at
// the top left of the main window's screen. A window the user never moved or
// resized stores no geometry. When the screen it stands on goes, it comes back
// at its first place on the main window's screen.
ZentraFloatingWindow {
    id: root

    readonly property int defaultHeight: 230
    readonly property int defaultWidth: 384
    readonly property alias initialPosition: internal.initialPosition
    readonly property alias windowUtils: windowUtilsObject

    color: "transparent"
    height: defaultHeight
    maximumHeight: 1080
    maximumWidth: 1920
    minimumHeight: 112
    minimumWidth: 384
    objectName: "MiniWindowBase"
    resizable: true
    resizeBorderSize: 20
    resizeTopBorderSize: resizeBorderSize
    // A top-level window of its own, not one held by the main window: Qt
    // counts a holder as active while a window it holds has the focus, and an
    // active window's alert() does nothing, so while the user worked in the
    // mini window (which takes the focus when it opens) the minimised main
    // window's alerts went unseen. The loader that creates it makes it held
    // after its properties are set, so the holder is dropped whenever one comes.
    transientParent: null
    width: defaultWidth
    windowFlagAcceptsFocus: true
    windowFlagStaysOnTop: true

    onTransientParentChanged: holder => {
        if (holder)
            root.transientParent = null;
    }

    QtObject {
        id: internal

        readonly property point initialPosition: {
            const area = internal.targetScreen ? internal.targetScreen.availableGeometry : Qt.rect(0, 0, 0, 0);
            return Qt.point(area.x + DesignTokens.sizeSpacingMedium, area.y + DesignTokens.sizeSpacingMedium);
        }
        // (A QScreen, whose type has no name the lint check could resolve.)
        readonly property var targetScreen: typeof app !== "undefined" && !!app && !!app.screen ? app.screen
                                                                                             : ZentraUtils.primaryScreen
        // Only a geometry the user changed is worth keeping.
        readonly property bool geometryChanged: root.x !== initialPosition.x || root.y !== initialPosition.y
                                                || root.width !== root.defaultWidth || root.height !== root.defaultHeight

        // A window left off every screen returns to its first place, with the size it has.
        function keepOnDesktop() {
            if (!windowUtilsObject.windowSettingsRestored)
                return;
            const rect = Qt.rect(root.x, root.y, root.width, root.height);
            if (ZentraUtils.virtualScreenContainsGeometry(rect, windowUtilsObject.safeScreenOffset))
                return;
            root.x = initialPosition.x;
            root.y = initialPosition.y;
        }
    }
    // (Told while the screen that goes is being destroyed: looked at once it is gone.)
    Connections {
        function onScreensChanged() {
            keepOnDesktopTimer.restart();
        }

        target: Qt.application
    }
    Timer {
        id: keepOnDesktopTimer

        interval: 0
        onTriggered: internal.keepOnDesktop()
    }
    WindowUtils {
        id: windowUtilsObject

        enableSettingUpdates: internal.geometryChanged
        targetScreen: internal.targetScreen
        window: root
        windowGeometrySetting: typeof app !== "undefined" && !!app && !!app.settings ? app.settings.miniWindowGeometry : null
        windowInitialPosition: internal.initialPosition
        windowInitialSize: Qt.size(root.defaultWidth, root.defaultHeight)
        windowInitialVisiblity: Window.Windowed

        onWindowSettingsRestoredChanged: {
            if (windowSettingsRestored)
                root.raiseAndActivateWindow();
        }
    }
    OverlayAFI {
        active: typeof app !== "undefined" && !!app && !!app.settingsDev
                && !!app.settingsDev.showAFIOverlay && app.settingsDev.showAFIOverlay.value === true
    }
    OverlayFPS {
        active: typeof app !== "undefined" && !!app && !!app.settings
                && !!app.settings.showFPSOverlay && app.settings.showFPSOverlay.value === true
    }
}
