import QtQuick
import Zentra
import ruzazu

// Restores a window's geometry and visibility from two settings when the window
// is set, and writes them back as the user moves, resizes, maximizes or leaves
// full screen. Without a stored geometry (or with one that lies on no screen
// any more, or that is no usable rectangle) the window takes a share of the
// target screen's free area, centred.
Object {
    id: root

    property bool enableSettingUpdates: true
    property int safeScreenOffset: 20
    // A QScreen (the type has no name the lint check could resolve).
    property var targetScreen: ZentraUtils.primaryScreen
    property ZentraWindow window: null
    property Setting windowGeometrySetting: null
    property real windowInitialAspectRatio: -1
    property point windowInitialPosition: Qt.point(-Infinity, -Infinity)
    property size windowInitialSize: Qt.size(-1, -1)
    property size windowInitialSizeFactor: Qt.size(0.5, 0.5)
    property int windowInitialVisiblity: Window.AutomaticVisibility
    readonly property bool windowSettingsRestored: internal.geometryRestored && internal.visibilityRestored
    property Setting windowVisibilitySetting: null

    function exitFullscreen() {
        if (!window) {
            console.assert(false, "cannot exit fullscreen on null window!");
            return;
        }
        if (window.visibility === internal.preFullscreenVisibility)
            return;
        window.visibility = internal.preFullscreenVisibility;
        internal.debug("exited from fullscreen", "newVisibility:", internal.preFullscreenVisibility);
    }

    function init() {
        if (!internal.completed || !window)
            return;
        restoreWindowSettings();
    }

    function restoreFromMinimized() {
        if (!window) {
            console.assert(false, "cannot restore from minimized on null window!");
            return;
        }
        if (!window.isMinimized())
            return;
        if (internal.preMinimizedVisibility === Window.FullScreen) {
            // Straight from minimized to full screen leaves some window managers
            // with a blank window: pass through windowed first.
            internal.debug("transition from minimized to fullscreen");
            window.visibility = Window.Windowed;
            internal.cachedVisibility = Window.FullScreen;
            minimizedToFullscreenTimer.restart();
        } else {
            window.visibility = internal.preMinimizedVisibility;
        }
        internal.debug("restored from minimized");
    }

    function restoreWindowSettings() {
        internal.debug("restore window settings");
        if (Platform.osWasm || Platform.osIOS || Platform.osAndroid) {
            if (!window) {
                console.assert(false, "cannot restore visbility on null window!");
                return;
            }
            window.visibility = Platform.osAndroid ? Window.Maximized : Window.FullScreen;
            window.visible = true;
            return;
        }
        internal.restoreGeometry();
        restoreWindowVisibility();
    }

    function restoreWindowVisibility() {
        if (!window) {
            console.assert(false, "cannot restore visbility on null window!");
            return;
        }
        const stored = internal.storedVisibility();
        window.visibility = stored !== undefined ? stored : windowInitialVisiblity;
        internal.visibilityRestored = true;
        internal.debug("restored window visibility", "newVisibility", window.visibility);
        internal.debug("finalized visiblity restore");
        if (Platform.deviceNativeDesktop && window.isFullscreen()) {
            window.raiseAndActivateWindow();
            internal.debug("raised and activated window");
        }
    }

    // Returns false, after the assertion, without a window.
    function toggleFullscreen() {
        if (!window) {
            console.assert(false, "cannot toggle fullscreen on null window!");
            return false;
        }
        if (window.isFullscreen()) {
            exitFullscreen();
        } else {
            internal.preFullscreenVisibility = window.visibility;
            window.visibility = Window.FullScreen;
            internal.debug("changed to fullscreen");
        }
        return true;
    }

    Component.onCompleted: {
        internal.completed = true;
        init();
    }
    onWindowChanged: {
        redrawFixTimer.stop();
        visibilityDebounceTimer.stop();
        minimizedToFullscreenTimer.stop();
        internal.geometryRestored = false;
        internal.visibilityRestored = false;
        init();
    }

    QtObject {
        id: internal

        property int cachedVisibility: Window.Windowed
        property bool completed: false
        property bool geometryRestored: false
        property int preFullscreenVisibility: Window.Windowed
        property int preMinimizedVisibility: Window.Windowed
        property rect previousGeometry: Qt.rect(0, 0, 0, 0)
        property bool visibilityRestored: false

        function currentGeometry() {
            const w = root.window;
            return w ? Qt.rect(w.x, w.y, w.width, w.height) : Qt.rect(0, 0, 0, 0);
        }

        // Written only with App.devMode and the development setting of the main
        // window (the object with the id app) both on.
        function debug(message, ...parts) {
            if (!debugEnabled())
                return;
            const tail = parts.length > 0 ? " | " + parts.join(" ") : "";
            console.info("[Window Utils Debug] (" + root.window + ") ->", message + tail);
        }

        function debugEnabled() {
            try {
                return App.devMode && typeof app !== "undefined" && !!app && !!app.settingsDev && !!app.settingsDev.enableWindowUtilsDebugging;
            } catch (error) {
                return false;
            }
        }

        function isSavable() {
            const w = root.window;
            if (!w)
                return false;
            if (w.isWindowed())
                return true;
            return Platform.osMacOS && w.isMaximized() && w.width === w.maximumWidth && w.height === w.maximumHeight;
        }

        // A stored rectangle of positive size no larger than the whole desktop,
        // else undefined.
        function validGeometry(value) {
            if (value === undefined || value === null || typeof value !== "object")
                return undefined;
            const numbers = [value.x, value.y, value.width, value.height];
            if (numbers.some(n => typeof n !== "number" || !isFinite(n)))
                return undefined;
            const desktop = ZentraUtils.virtualScreenGeometry;
            if (value.width <= 0 || value.height <= 0 || value.width > desktop.width || value.height > desktop.height)
                return undefined;
            return Qt.rect(Math.round(value.x), Math.round(value.y), Math.round(value.width), Math.round(value.height));
        }

        function onGeometryChanged() {
            debug("window geometry has changed", currentGeometry(), "windowGeometryRestored:", geometryRestored);
            if (!geometryRestored)
                return;
            if (root.windowGeometrySetting) {
                const stored = validGeometry(root.windowGeometrySetting.value);
                if (stored !== undefined)
                    previousGeometry = stored;
            }
            if (isSavable())
                storeGeometry(currentGeometry());
        }

        function onVisibilityChanged() {
            debug("window visibility has changed", root.window ? root.window.visibility : "", "windowVisibilityRestored:", visibilityRestored);
            if (visibilityRestored)
                visibilityDebounceTimer.restart();
        }

        function onVisibleChanged() {
            if (root.window && !root.window.visible && (geometryRestored || visibilityRestored)) {
                geometryRestored = false;
                visibilityRestored = false;
                visibilityDebounceTimer.stop();
                debug("geometry and visibility restore was reset because window is not visible");
            }
        }

        function restoreGeometry() {
            const w = root.window;
            const area = root.targetScreen ? root.targetScreen.availableGeometry : Qt.rect(0, 0, 0, 0);
            let width, height;
            if (root.windowInitialSize.width > 0 && root.windowInitialSize.height > 0) {
                width = root.windowInitialSize.width;
                height = root.windowInitialSize.height;
            } else {
                width = root.windowInitialSizeFactor.width * area.width;
                height = root.windowInitialSizeFactor.height * area.height;
                if (root.windowInitialAspectRatio > 0)
                    height = width / root.windowInitialAspectRatio;
            }
            width = Math.round(width);
            height = Math.round(height);

            let geometry;
            const stored = root.windowGeometrySetting ? validGeometry(root.windowGeometrySetting.value) : undefined;
            if (stored !== undefined && ZentraUtils.virtualScreenContainsGeometry(stored, root.safeScreenOffset))
                geometry = stored;
            else if (isFinite(root.windowInitialPosition.x) && isFinite(root.windowInitialPosition.y))
                geometry = Qt.rect(Math.round(root.windowInitialPosition.x), Math.round(root.windowInitialPosition.y), width, height);
            else
                geometry = Qt.rect(area.x + Math.round((area.width - width) / 2), area.y + Math.round((area.height - height) / 2), width, height);

            if (!w) {
                console.assert(false, "cannot apply geometry on null window!");
                return false;
            }
            if (!(geometry.width > 0 && geometry.height > 0)) {
                console.warn("window geometry could not be applied", "geometry:", geometry);
                return false;
            }
            if (Platform.osWindows) {
                geometry = w.setGeometryAndScreen(geometry);
                w.visible = true;
            }
            w.x = geometry.x;
            w.y = geometry.y;
            w.width = geometry.width;
            w.height = geometry.height;
            previousGeometry = geometry;
            debug("applied window geometry", "geometry:", geometry);

            if (Platform.osMacOS && storedVisibility() === Window.Windowed) {
                debug("apply macOS window redraw workaround");
                redrawFixTimer.restart();
            } else {
                geometryRestored = true;
                debug("finalized window geometry restore");
            }
            return true;
        }

        function storeGeometry(geometry) {
            if (!root.enableSettingUpdates || !geometryRestored || !root.windowGeometrySetting)
                return;
            root.windowGeometrySetting.value = geometry;
            debug("updated window geometry setting value", "newGeometry:", geometry);
        }

        // The stored visibility when it is one the window can be shown in, else undefined.
        function storedVisibility() {
            if (!root.windowVisibilitySetting)
                return undefined;
            const value = root.windowVisibilitySetting.value;
            if (typeof value !== "number" || !Number.isInteger(value))
                return undefined;
            switch (value) {
            case Window.AutomaticVisibility:
            case Window.Windowed:
            case Window.Minimized:
            case Window.Maximized:
            case Window.FullScreen:
                return value;
            default:
                return undefined;
            }
        }

        function storeVisibility(visibility) {
            if (!root.enableSettingUpdates || !visibilityRestored || !root.windowVisibilitySetting)
                return;
            if (visibility === Window.Minimized)
                return;
            if (Platform.osMacOS && visibility === Window.Maximized) {
                debug("storing macOS maximized as windowed to prevent window state management issues");
                visibility = Window.Windowed;
            }
            root.windowVisibilitySetting.value = visibility;
            debug("updated window visibility setting value", "newVisibility:", visibility);
        }
    }

    Connections {
        function onHeightChanged() {
            internal.onGeometryChanged();
        }

        function onVisibilityChanged() {
            internal.onVisibilityChanged();
        }

        function onVisibleChanged() {
            internal.onVisibleChanged();
        }

        function onWidthChanged() {
            internal.onGeometryChanged();
        }

        function onXChanged() {
            internal.onGeometryChanged();
        }

        function onYChanged() {
            internal.onGeometryChanged();
        }

        target: root.window
    }

    // macOS draws a restored window blank until its size changes once.
    Timer {
        id: redrawFixTimer

        interval: 50

        onTriggered: {
            if (!root.window)
                return;
            root.window.width = root.window.width - 1;
            root.window.width = root.window.width + 1;
            internal.geometryRestored = true;
            internal.debug("finalized window geometry restore");
        }
    }

    Timer {
        id: visibilityDebounceTimer

        interval: 200

        onTriggered: {
            const w = root.window;
            if (!w)
                return;
            if (internal.geometryRestored) {
                if (!w.isMinimized())
                    internal.preMinimizedVisibility = w.visibility;
                if (root.windowGeometrySetting) {
                    if (!w.isWindowed() && internal.previousGeometry.width > 0)
                        internal.storeGeometry(internal.previousGeometry);
                    else if (w.isWindowed())
                        internal.storeGeometry(internal.currentGeometry());
                }
            }
            internal.storeVisibility(w.visibility);
        }
    }

    Timer {
        id: minimizedToFullscreenTimer

        interval: 500

        onTriggered: {
            if (!root.window)
                return;
            root.window.visibility = internal.cachedVisibility;
            internal.debug("transition from minimized to fullscreen complete");
        }
    }
}
