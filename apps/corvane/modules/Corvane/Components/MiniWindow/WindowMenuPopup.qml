import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import ruzazu
import "MenuPopupPlacement.js" as Placement

// A menu in a frameless window of its own that stays on top, centred under
// (or above) the item that opened it on that item's screen. It is made at
// 1 × 1 and transparent, takes its place 16 ms after its size last changed and
// shows once it is there. It hides and reports focusLost() when it loses the
// focus, when the back key is pressed in it and when its opener goes away.
ZentraFramelessWindow {
    id: root

    default property alias content: keyboardControl.data
    readonly property alias keyboardControl: keyboardControl
    property int maxHeight: Math.trunc((root.screen ? root.screen.availableGeometry.height : 0) / 2)
    property string name: ""
    // The opener's screen (a QScreen, whose type has no name the lint check could resolve).
    property var parentScreen: null
    property int preferredHeight: 300
    property int preferredWidth: 300
    property Item targetItem: null
    readonly property bool windowHasFocus: root.active && root.activeFocusItem !== null

    signal focusLost

    color: "transparent"
    height: 1
    objectName: "WindowMenuPopup"
    title: name !== "" ? name + " - " + App.appInfo.productDisplayName : App.appInfo.productDisplayName
    visible: true
    width: 1
    windowFlagStaysOnTop: true

    Component.onCompleted: {
        internal.completed = true;
        geometryChangeDebounceTimer.restart();
    }
    onHeightChanged: internal.checkPlaced()
    onPreferredHeightChanged: geometryChangeDebounceTimer.restart()
    onPreferredWidthChanged: geometryChangeDebounceTimer.restart()
    onTargetItemChanged: {
        if (!targetItem && internal.hadTarget)
            internal.dismiss();
        internal.hadTarget = internal.hadTarget || !!targetItem;
    }
    onWidthChanged: internal.checkPlaced()
    onWindowHasFocusChanged: {
        if (!windowHasFocus && internal.completed)
            internal.dismiss();
    }
    onXChanged: internal.checkPlaced()
    onYChanged: internal.checkPlaced()

    QtObject {
        id: internal

        property bool completed: false
        property bool hadTarget: !!root.targetItem
        property bool placed: false
        property var target: null

        function checkPlaced() {
            if (placed || !target)
                return;
            placed = root.x === target.x && root.y === target.y && root.width === target.width
                    && root.height === target.height;
        }

        function dismiss() {
            root.visible = false;
            root.focusLost();
        }

        function updateGeometry() {
            if (!root.parentScreen || !root.parentScreen.availableGeometry) {
                console.debug("invalid parent screen! screen is null.");
                return;
            }
            const item = root.targetItem;
            const origin = item ? item.mapToGlobal(0, 0) : null;
            const rect = origin ? Placement.place(Qt.rect(origin.x, origin.y, item.width, item.height),
                                                  root.preferredWidth, root.preferredHeight,
                                                  root.parentScreen.availableGeometry, 8) : null;
            if (!rect) {
                console.debug("invalid window target geometry!");
                return;
            }
            target = rect;
            root.minimumWidth = rect.width;
            root.maximumWidth = rect.width;
            root.minimumHeight = rect.height;
            root.maximumHeight = rect.height;
            // (The rectangle lies on the parent screen, which it therefore picks.)
            root.setGeometryAndScreen(rect);
            checkPlaced();
            root.raiseAndActivateWindow();
            keyboardControl.forceActiveFocus();
        }
    }
    Timer {
        id: geometryChangeDebounceTimer

        interval: 16

        onTriggered: internal.updateGeometry()
    }
    ZentraControls.KeyboardControl {
        id: keyboardControl

        Accessible.ignored: true
        focus: true
        height: root.preferredHeight
        keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
        objectName: "MenuPopup KeyboardControl"
        opacity: internal.placed ? 1 : 0
        useQtFocusChainNavigation: true
        width: root.preferredWidth

        onKeyBackPressed: event => {
            event.accepted = true;
            root.focusLost();
        }
    }
    OverlayAFI {
        active: typeof app !== "undefined" && !!app && !!app.settingsDev && !!app.settingsDev.showAFIOverlay
                && app.settingsDev.showAFIOverlay.value === true
    }
    OverlayFPS {
        active: typeof app !== "undefined" && !!app && !!app.settings && !!app.settings.showFPSOverlay
                && app.settings.showFPSOverlay.value === true
    }
}
