import QtQuick
import Zentra
import Corvane
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Components.StageEffects
import Corvane.Shortcuts
import Corvane.Style.Tokens
import ruzazu

// Everything the user sees inside a room: the stage's content framed by its
// controls, the moderators' effects and the participants' reactions over the
// pictures, the pop-out windows of single pictures, the shared content over
// the whole stage where the platform shows it there, the stage's shortcuts
// and the join and leave sounds.
Item {
    id: root

    // Set while the window or the side panel is being resized: the header's
    // offset then follows without animating.
    readonly property bool disableHorizontalAnimations: resizeSettle.running || controlsItem.sidebarIsResizing
    // The side panel floats over the content where the window less the panel
    // leaves too little room for the stage.
    readonly property bool floatingSidebar: Platform.devicePhone || (Platform.deviceTablet && !app.tabletDeviceIsInLandscapeOrientation)
                                            || internal.windowWidth - internal.storedSidebarWidth < ScreenBreakpoints.breakpointSM
    readonly property alias stageContent: contentItem
    readonly property alias stageControls: controlsItem
    readonly property alias stageItem: stage

    objectName: "StageViewResponsive"

    // (The view fills the window and takes its new size before the window
    // tells it: the suppression starts with the first step of a resize.)
    onHeightChanged: resizeSettle.restart()
    onWidthChanged: resizeSettle.restart()

    QtObject {
        id: internal

        readonly property real contentMargin: Platform.devicePhone ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingSmall
        // No margin of our own where the safe area already keeps one.
        readonly property real marginBottom: safeArea.hasBottomMargin ? 0 : contentMargin
        readonly property real marginLeft: safeArea.hasLeftMargin ? 0 : contentMargin
        readonly property real marginRight: safeArea.hasRightMargin ? 0 : contentMargin
        readonly property real marginTop: safeArea.hasTopMargin ? 0 : contentMargin
        readonly property var manager: app.contentPanelManager ? app.contentPanelManager : null
        readonly property real panelMargin: controlsItem.horizontalContentDisplacement > 0
                                            ? controlsItem.horizontalContentDisplacement + DesignTokens.sizeSpacingSmall : 0
        readonly property bool panelShown: !!manager && manager.contentType !== ContentPanelManager.Hidden
        readonly property real storedSidebarWidth: {
            const setting = app.settings ? app.settings.sidebarWidth : null;
            const stored = setting ? Number(setting.value) : NaN;
            return isFinite(stored) ? stored : 0;
        }
        readonly property real windowWidth: app.width !== undefined ? app.width : root.width
    }
    // Restarted by every change of the window's size.
    Timer {
        id: resizeSettle

        interval: 200
    }
    Connections {
        function onHeightChanged() {
            resizeSettle.restart();
        }
        function onWidthChanged() {
            resizeSettle.restart();
        }

        target: app
    }
    // The pop-out windows of each participant's camera and shared screen.
    UserPopoutWindows {
        objectName: "StageViewResponsive popouts"
    }
    SafeArea {
        id: safeArea

        // The window's colour, which the tiles' rounded corners are drawn in.
        fullscreenBackgroundItem.color: DesignTokens.colorBackgroundBase
        fullscreenBackgroundItem.visible: true

        Item {
            id: stage

            anchors.fill: parent
            objectName: "StageViewResponsive stage"
            visible: !app.displayTopLayerMediaView

            StageContent {
                id: contentItem

                anchors.bottomMargin: internal.marginBottom + controlsItem.footerHeight + DesignTokens.sizeSpacingXSmall
                anchors.fill: parent
                anchors.leftMargin: internal.marginLeft
                anchors.rightMargin: internal.marginRight + internal.panelMargin
                anchors.topMargin: internal.marginTop + controlsItem.headerHeight + controlsItem.contentTopMargin
                toolMenuSize: controlsItem.toolMenuSize
            }
            StageParticleEffects {
                objectName: "StageViewResponsive effects"
            }
            StageUserReactionParticles {
                objectName: "StageViewResponsive reactions"
            }
            // Over a floating panel, a click beside it closes it.
            MouseArea {
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                anchors.fill: parent
                enabled: visible
                objectName: "StageViewResponsive panel click catcher"
                visible: root.floatingSidebar && internal.panelShown

                onClicked: {
                    if (internal.manager)
                        internal.manager.hideContent();
                }
            }
            StageControls {
                id: controlsItem

                anchors.bottomMargin: internal.marginBottom
                anchors.fill: parent
                anchors.leftMargin: internal.marginLeft
                anchors.rightMargin: internal.marginRight
                anchors.topMargin: internal.marginTop
                disableHorizontalAnimationBehaviours: root.disableHorizontalAnimations
                edgeMargin: internal.marginRight
                floatingSidebar: root.floatingSidebar
            }
        }
        Loader {
            active: app.displayTopLayerMediaView === true
            anchors.fill: parent
            objectName: "StageViewResponsive top layer media"

            sourceComponent: TopLayerMediaView {}
        }
    }
    ShortcutsStage {}
    UserJoinLeaveSound {}
}
