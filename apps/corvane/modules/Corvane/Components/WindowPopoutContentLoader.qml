import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style

// One pop-out window around |content|, made on demand: centred on the main
// window's screen at its initial size each time it opens, and destroyed with
// its content when it is unloaded. Open it with open(), show or by binding
// |active|; a window opened with open() unloads when the user closes it.
Loader {
    id: root

    property Component content: null
    property bool enableKeyboardControl: true
    readonly property bool isOpen: root.item !== null
    property bool show: false
    property bool topmost: false
    readonly property ZentraWindow window: root.item instanceof ZentraWindow ? root.item : null
    property color windowColor: app.color
    // Where the window keeps its geometry between runs (a Setting), or null.
    property var windowGeometrySetting: null
    readonly property bool windowHasFocus: !!root.window && root.window.active && root.window.activeFocusItem !== null
    property real windowHeight: windowWidth
    property real windowMinimumHeight: Style.popoutWindowMinimumHeight
    property real windowMinimumWidth: Style.popoutWindowMinimumWidth
    property string windowTitle: ""
    property real windowWidth: 0.3 * internal.availableWidth

    signal closing

    function close() {
        internal.unloadOnClose = false;
        root.active = false;
    }

    function open() {
        if (!Platform.osSupportsMultiWindow)
            console.info("platform does not support popout windows");
        internal.unloadOnClose = true;
        root.active = true;
    }

    function toggle() {
        if (root.active)
            root.close();
        else
            root.open();
    }

    active: false

    sourceComponent: ZentraWindowBase {
        id: popoutWindow

        color: root.windowColor
        minimumHeight: root.windowMinimumHeight
        minimumWidth: root.windowMinimumWidth
        objectName: "WindowPopoutContentLoader window"
        showAFIOverlay: !!app.settingsDev && app.settingsDev.showAFIOverlay.value
        showFPSOverlay: !!app.settings && !!app.settings.showFPSOverlay && app.settings.showFPSOverlay.value
        title: root.windowTitle
        windowFlagStaysOnTop: root.topmost
        windowType: ZentraWindow.Popout
        windowUtils.targetScreen: internal.mainScreen
        windowUtils.windowGeometrySetting: root.windowGeometrySetting
        // Read once, when the window is made.
        windowUtils.windowInitialSize: Qt.size(root.windowWidth, root.windowHeight)

        onClosing: internal.windowClosing()

        ZentraControls.KeyboardControl {
            Accessible.ignored: true
            anchors.fill: parent
            keyboardInteractionEnabled: root.enableKeyboardControl
            keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
            keyboardNavigationTarget: contentLoader
            objectName: "PopoutContent KeyboardControl"
            useQtFocusChainNavigation: true

            Loader {
                id: contentLoader

                anchors.fill: parent
                objectName: "WindowPopoutContentLoader content"
                sourceComponent: root.content
            }
        }
    }

    onShowChanged: internal.applyShow()

    QtObject {
        id: internal

        readonly property real availableWidth: mainScreen ? mainScreen.availableGeometry.width : 0
        // A QScreen (its type has no name the lint check knows).
        readonly property var mainScreen: app.screen !== undefined ? app.screen : null
        readonly property bool mainWindowVisible: app.visible
        property bool unloadOnClose: false

        function applyShow() {
            if (!mainWindowVisible)
                return;
            if (root.show && !root.active)
                root.open();
            else if (!root.show && root.active)
                root.close();
        }

        function windowClosing() {
            root.closing();
            if (internal.unloadOnClose) {
                internal.unloadOnClose = false;
                root.active = false;
            }
            // A closed pop-out can leave the main window undrawn on some platforms until its next frame.
            app.update();
        }

        onMainWindowVisibleChanged: {
            if (mainWindowVisible && root.show && !root.active)
                root.open();
        }
    }
}
