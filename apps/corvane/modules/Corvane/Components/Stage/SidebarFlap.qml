import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The half-hidden tab at an edge of the stage that opens or closes a side
// panel. Its owner places it half outside the edge; only the left half takes
// clicks. It slides out 500 ms after it stops being wanted, and at once when
// it is disabled or hidden.
Item {
    id: root

    readonly property alias background: backgroundRect
    property bool expandIcon: false
    // True while the flap is on screen (not slid out).
    readonly property bool flapShown: internal.shown
    readonly property alias hoverArea: hoverAreaItem
    property bool show: false

    signal clicked

    height: DesignTokens.sizeHeightButtonXxLarge
    objectName: "SidebarFlap"
    width: DesignTokens.sizeHeightButtonXxLarge

    onEnabledChanged: internal.cancelDelay()
    onVisibleChanged: internal.cancelDelay()

    QtObject {
        id: internal

        property bool shown: wanted
        // (The hover handler keeps its last reading while it is off.)
        readonly property bool wanted: root.enabled && (root.show || (hoverAreaItem.enabled && hoverAreaItem.hovered)
                                                        || control.isHovered)

        function cancelDelay() {
            hideDelay.stop();
            internal.shown = internal.wanted;
        }

        onWantedChanged: {
            if (wanted) {
                hideDelay.stop();
                shown = true;
            } else if (root.enabled && root.visible) {
                hideDelay.restart();
            } else {
                cancelDelay();
            }
        }
    }
    Timer {
        id: hideDelay

        interval: 500

        onTriggered: internal.shown = internal.wanted
    }
    // The flap and one flap-width to its left, as far above and below, while
    // the flap is on screen. (Its place tells, not internal.shown: the wish
    // reads this area, and the area following the wish at once closed a
    // binding loop.)
    ZentraControls.DesktopHoverHandler {
        id: hoverAreaItem

        enabled: !!root.Window.window && root.Window.window.active && root.enabled && control.visible
        height: root.height * 3
        visible: enabled
        width: root.width * 2
        x: -root.width
        y: -root.height
    }
    ZentraControls.BaseControl {
        id: control

        Accessible.name: root.expandIcon ? I18n.dTr("control", "tr_sidebar_open") : I18n.dTr("control", "tr_sidebar_close")
        Accessible.role: Accessible.Button
        activeFocusOnKeyboardNav: false
        activeFocusOnTab: false
        clip: true
        cursorShape: Qt.PointingHandCursor
        height: root.height
        hoverEnabled: true
        objectName: "SidebarFlap control"
        visible: backgroundRect.x < backgroundRect.width
        width: root.width / 2

        onClicked: root.clicked()

        Rectangle {
            id: backgroundRect

            color: DesignTokens.colorBackgroundPanelBase
            height: parent.height
            radius: DesignTokens.sizeRadiusButtonXxLarge
            width: root.width
            x: internal.shown ? 0 : width

            Behavior on x {
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                }
            }

            Icon {
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingXxSmall
                anchors.verticalCenter: parent.verticalCenter
                color: control.isHovered ? DesignTokens.colorIconPrimary : DesignTokens.colorIconHint
                name: root.expandIcon ? Icons.iconChevronLeft : Icons.iconChevronRight
                size: DesignTokens.sizeIconMedium
            }
            Rectangle {
                anchors.fill: parent
                border.color: DesignTokens.colorBorderPanelSidebarFloating
                border.width: Math.max(DesignTokens.sizeBorderPanelSidebarFloating, 1)
                color: "transparent"
                radius: parent.radius
            }
        }
    }
}
