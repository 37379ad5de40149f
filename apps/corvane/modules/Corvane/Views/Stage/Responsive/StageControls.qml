import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit

// The controls around the stage's content: the header at the top, the side
// panel at the right (pushing the content aside, or floating over it), the
// flap that brings the last panel back, the direct messages beside the panel,
// the tool menu at the bottom-left and the message cards over the bottom
// edge. The tab order is the order of declaration: header, side panel, direct
// messages, tool menu.
Item {
    id: root

    readonly property real contentTopMargin: DesignTokens.sizeSpacingSmall
    property bool disableHorizontalAnimationBehaviours: false
    // The gap between the controls and the stage's right edge, which the
    // closing side panel travels past.
    property real edgeMargin: 0
    property bool floatingSidebar: false
    readonly property int footerHeight: DesignTokens.sizeHeightChipMedium
    readonly property alias header: headerStage
    readonly property int headerHeight: DesignTokens.sizeHeightButtonXxLarge
    readonly property real horizontalContentDisplacement: internal.panelWanted && !floatingSidebar ? sidebarItem.width : 0
    readonly property alias sidebar: sidebarItem
    readonly property alias sidebarFlap: sidebarFlapItem
    readonly property alias sidebarIsResizing: sidebarItem.isResizing
    readonly property alias snackbars: snackbarMessages
    readonly property alias toolMenu: toolMenuItem
    readonly property size toolMenuSize: Qt.size(toolMenuItem.width, toolMenuItem.height)

    objectName: "StageControls"

    QtObject {
        id: internal

        readonly property var manager: app.contentPanelManager ? app.contentPanelManager : null
        readonly property bool panelWanted: !!manager && manager.shouldBeVisible === true
        readonly property bool hasDirectMessages: !!app.directMessageProxyModel && app.directMessageProxyModel.size > 0
        readonly property real shadow: DesignTokens.sizeShadowLargeBlur
        // Snackbars sit above the tool menu where the window is too narrow
        // for both side by side.
        readonly property real snackbarInset: root.width < 900 ? toolMenuItem.height + DesignTokens.sizeSpacingXSmall : 0
    }

    HeaderStage {
        id: headerStage

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        denseLayout: !!app.screenBreakpointHelper && app.screenBreakpointHelper.widthBelowSM === true && leftContentHidden
        horizontalOffset: root.floatingSidebar ? 0 : -Math.round(root.horizontalContentDisplacement / 2)
        maximumWidth: root.width
        objectName: "StageControls header"
        width: root.width

        Behavior on horizontalOffset {
            enabled: !root.disableHorizontalAnimationBehaviours

            NumberAnimation {}
        }
    }
    Sidebar {
        id: sidebarItem

        // 0 while a panel is wanted, 1 once it has slid out to the right.
        property real closedFraction: internal.panelWanted ? 0 : 1
        readonly property bool panelShown: closedFraction < 1

        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: -closedFraction * (implicitWidth + root.edgeMargin)
        anchors.top: parent.top
        anchors.topMargin: root.headerHeight + root.contentTopMargin
        floatingSidebar: root.floatingSidebar
        objectName: "StageControls sidebar"
        visible: panelShown
        width: implicitWidth
        z: 100

        Behavior on closedFraction {
            NumberAnimation {}
        }

        Component.onCompleted: {
            if (internal.manager)
                internal.manager.contentPanelVisible = panelShown;
        }
        onPanelShownChanged: {
            if (internal.manager)
                internal.manager.contentPanelVisible = panelShown;
            if (!panelShown)
                Utils.forceActiveFocusWithLastReason(headerStage.menuStageSecondary.menuRow);
        }
    }
    SidebarFlap {
        id: sidebarFlapItem

        anchors.verticalCenter: sidebarItem.verticalCenter
        background.color: DesignTokens.colorBackgroundPanelBase
        enabled: visible && Application.state === Qt.ApplicationActive && root.enabled
        expandIcon: true
        objectName: "StageControls sidebar flap"
        visible: Platform.deviceDesktop && !internal.panelWanted && !sidebarItem.panelShown
        x: root.width - width / 2
        z: 100

        onClicked: {
            if (internal.manager)
                internal.manager.showLastContentType();
        }
    }
    // The direct messages right of the stage, beside the side panel. The strip
    // reaches a shadow's width past the cards on every side, so that their
    // shadows show while cards beyond its ends are cut off.
    Loader {
        id: directMessageContainer

        active: internal.hasDirectMessages
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -internal.shadow
        anchors.right: sidebarItem.visible ? sidebarItem.left : parent.right
        anchors.rightMargin: (sidebarItem.visible ? DesignTokens.sizeSpacingSmall : 0) - internal.shadow
        anchors.top: headerStage.bottom
        anchors.topMargin: DesignTokens.sizeSpacingSmall - internal.shadow
        clip: true
        objectName: "StageControls direct messages"
        width: DesignTokens.sizeWidthMessageCardBase + 2 * internal.shadow
        z: 2

        sourceComponent: Item {
            opacity: 0

            Component.onCompleted: opacity = 1

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                }
            }

            DirectMessageFeed {
                id: feed

                anchors.fill: parent
                anchors.margins: internal.shadow
            }
            PanelFadeout {
                anchors.left: feed.left
                anchors.right: feed.right
                anchors.top: feed.top
                fadeoutColor: DesignTokens.colorBackgroundBase
                objectName: "StageControls direct messages top fade"
                radius: 0
                // (The feed grows upwards: what lies above is older.)
                show: feed.hasMessages && !feed.listView.atYBeginning

                DividerFullBleed {
                    anchors.top: parent.top
                }
            }
            PanelFadeout {
                anchors.bottom: feed.bottom
                anchors.left: feed.left
                anchors.right: feed.right
                fadeoutColor: DesignTokens.colorBackgroundBase
                invert: true
                objectName: "StageControls direct messages bottom fade"
                radius: 0
                show: feed.hasMessages && !feed.listView.atYEnd
            }
        }
    }
    ToolMenu {
        id: toolMenuItem

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        height: root.footerHeight
        objectName: "StageControls tool menu"
        width: Math.min(implicitWidth, root.width)
        z: directMessageContainer.z - 1
    }
    SnackbarMessages {
        id: snackbarMessages

        readonly property bool hasContent: implicitHeight > 0

        anchors.bottom: parent.bottom
        anchors.bottomMargin: hasContent ? internal.snackbarInset : -DesignTokens.sizeSpacingLarge
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: root.horizontalContentDisplacement
        objectName: "StageControls snackbars"
        z: 3

        Behavior on anchors.bottomMargin {
            SpringAnimation {
                damping: 0.38
                mass: 1.6
                spring: 4
            }
        }
    }
}
