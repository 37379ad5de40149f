import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The settings panel over the application-state views: it slides in from the
// right edge, dims and shields what lies behind it like a modal dialog without
// being one (Tab may leave it), and gives the focus back to the item that had
// it once it has slid out. The settings buttons of the views toggle it; any
// change of the application state closes it. A closed overlay holds no pages.
Item {
    id: root

    readonly property bool isOpen: panel.show
    readonly property bool isSmallScreenLayout: !!app && !!app.screenBreakpointHelper && app.screenBreakpointHelper.isSmallScreen
    readonly property bool showModalOverlay: panel.visible && !isSmallScreenLayout

    objectName: "OverlaySidebarSettings"

    QtObject {
        id: internal

        // The item that had the focus when the panel was asked open.
        property Item focusItem: null
        readonly property real margin: root.isSmallScreenLayout ? 0 : DesignTokens.sizeSpacingSmall

        function setShow(value) {
            if (panel.show === value)
                return;
            if (value)
                focusItem = root.Window.window ? root.Window.window.activeFocusItem : null;
            panel.show = value;
        }
    }

    Connections {
        function onToggleAppStateSettingsSidebar() {
            internal.setShow(!panel.show);
        }

        target: app
    }
    Connections {
        function onStateChanged() {
            internal.setShow(false);
        }

        target: App.appState
    }

    // Below the panel: a press anywhere else closes it, hovering reaches nothing behind.
    MouseArea {
        anchors.fill: parent
        enabled: root.showModalOverlay && panel.show
        hoverEnabled: true
        objectName: "OverlaySidebarSettings outside"
        visible: enabled

        onPressed: internal.setShow(false)
    }

    PanelSidebarSettings {
        id: panel

        // 0 open, 1 closed; the slide follows it.
        property real closedPct: show ? 0 : 1
        property bool show: false

        anchors.bottom: parent.bottom
        anchors.bottomMargin: internal.margin
        anchors.right: parent.right
        anchors.rightMargin: internal.margin + closedPct * -(width + internal.margin)
        anchors.top: parent.top
        anchors.topMargin: root.isSmallScreenLayout ? 0 : DesignTokens.sizeSpacingLarge
        // Modal in look only: Tab may leave the panel.
        allowTabShielding: false
        enableDropShadow: !root.isSmallScreenLayout
        load: visible
        objectName: "OverlaySidebarSettings panel"
        showRootViewHeader: root.isSmallScreenLayout
        visible: closedPct < 1
        width: root.isSmallScreenLayout ? root.width
                                        : Math.max(0, Math.min(DesignTokens.sizeWidthSidebarStageBase, root.width - 2 * internal.margin))

        Behavior on closedPct {
            NumberAnimation {}
        }

        onVisibleChanged: {
            if (visible)
                return;
            const item = internal.focusItem;
            internal.focusItem = null;
            if (item)
                Utils.forceActiveFocusWithLastReason(item);
        }
        onGoBack: internal.setShow(false)

        states: State {
            name: "smallScreen"
            when: root.isSmallScreenLayout

            PropertyChanges {
                autoSizeHeight: false
                radius: 0
                target: panel
            }
        }
    }

    // While open, the rest of the application counts the panel as an open dialog.
    Loader {
        active: root.isOpen
        objectName: "OverlaySidebarSettings dialog counter"

        sourceComponent: DialogRefCounter {
            item: panel
        }
    }
}
