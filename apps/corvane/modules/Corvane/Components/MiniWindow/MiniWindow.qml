import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Components
import Corvane.Components.Stage.SpeakerView
import Corvane.Models
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import Corvane.Views.Stage
import ruzazu
import "MiniWindowLayout.js" as MiniWindowLayout

// The floating mini window: the stage in small (the speaker, a gallery or a
// shared screen) with the room's counters, the share status, two chips and
// the main controls, above every other window. It exists while the mini
// window is available, the user is in (or entering) a room, and the main
// window asks for it or the user keeps it open for good.
Loader {
    id: root

    active: internal.available && internal.inRoom && internal.wanted
    objectName: "MiniWindow"

    sourceComponent: MiniWindowBase {
        id: miniWindow

        // The overlay controls show (the rule is the state object's, below).
        readonly property alias mini: mini
        readonly property bool showControls: mini.showControls
        readonly property alias mediaController: controller
        readonly property alias menu: menuItem
        readonly property alias controls: controlsItem
        readonly property alias statusBar: statusBarItem
        readonly property alias mediaView: mediaViewItem
        readonly property alias speakerLogic: speakerLogicObject
        readonly property alias thumbRow: thumbRowItem
        readonly property alias galleryLoader: galleryLoaderItem

        resizeBorderSize: mini.controlOnlyMode ? 10 : 20

        onResizingChanged: {
            controller.windowHeightCache = -1;
            if (!miniWindow.resizing) {
                hideControlDelayTimer.stop();
                showControlDelayTimer.restart();
            }
        }
        onVisibleChanged: {
            if (visible)
                contentAnimationDelay.restart();
        }

        QtObject {
            id: mini

            // Narrower than 480 and lower than 168: only the title bar and the controls.
            readonly property bool controlOnlyMode: miniWindow.width < 480 && miniWindow.height < 168
            readonly property real cornerRadius: DesignTokens.sizeRadiusXLarge
            readonly property bool galleryLayout: !!app.settings && app.settings.miniWindowStageLayout.value === StageLayout.GalleryView
            readonly property bool onStage: App.appState.viewState === AppState.Stage
            readonly property bool onBreak: !!App.clientService && App.clientService.coffeeBreak === true
            readonly property bool showControls: controlOnlyMode
                                                 || (!miniWindow.resizing && !showControlDelayTimer.running
                                                     && (windowContainsMouse || menuItem.hasOpenDialogs
                                                         || controlsItem.hasOpenDialogs
                                                         || (hideControlDelayTimer.running && windowHasFocus) || onBreak))
            // The window itself holds the focus (it counts as active also while
            // one of its pop-up windows does).
            readonly property bool windowHasFocus: miniWindow.active && miniWindow.activeFocusItem !== null
            // The desktop pointer (sampled by the UI library) strictly inside the window.
            property bool windowContainsMouse: false

            function updateContainsMouse() {
                const cursor = readCursor(ZentraUtils);
                windowContainsMouse = cursor.x > miniWindow.x && cursor.x < miniWindow.x + miniWindow.width
                        && cursor.y > miniWindow.y && cursor.y < miniWindow.y + miniWindow.height;
            }
            // Read through an untyped reference: Qt 6.4's type descriptions lack
            // the integer point type of cursorPos.
            function readCursor(utils) {
                return utils.cursorPos;
            }

            Component.onCompleted: updateContainsMouse()
            onControlOnlyModeChanged: {
                if (controlOnlyMode)
                    controller.suspend();
                else
                    controller.resume();
            }
            onWindowContainsMouseChanged: {
                if (!windowContainsMouse) {
                    showControlDelayTimer.stop();
                    hideControlDelayTimer.restart();
                }
            }
        }
        Connections {
            function onCursorPosChanged() {
                mini.updateContainsMouse();
            }

            target: ZentraUtils
        }
        Connections {
            function onHeightChanged() {
                mini.updateContainsMouse();
            }
            function onWidthChanged() {
                mini.updateContainsMouse();
            }
            function onXChanged() {
                mini.updateContainsMouse();
            }
            function onYChanged() {
                mini.updateContainsMouse();
            }

            target: miniWindow
        }
        Timer {
            id: showControlDelayTimer

            interval: 200
            objectName: "MiniWindow showControlDelayTimer"
        }
        Timer {
            id: hideControlDelayTimer

            interval: 400
            objectName: "MiniWindow hideControlDelayTimer"
        }
        Timer {
            id: contentAnimationDelay

            interval: 250
            objectName: "MiniWindow contentAnimationDelay"
            running: true
        }
        MiniWindowMediaController {
            id: controller

            onShowMediaChanged: {
                if (miniWindow.resizing)
                    return;
                if (!showMedia && windowHeightCache >= miniWindow.minimumHeight) {
                    miniWindow.height = windowHeightCache;
                    windowHeightCache = -1;
                } else if (showMedia && mini.controlOnlyMode) {
                    windowHeightCache = miniWindow.height;
                    miniWindow.height = Math.round(0.8 * miniWindow.width);
                }
            }
        }
        UserProxyModelSpeakerView {
            id: speakerModel

            detachSourceModel: mini.galleryLayout
        }
        SpeakerViewLogic {
            id: speakerLogicObject

            model: speakerModel
        }

        ZentraControls.KeyboardControl {
            id: keyboardControl

            Accessible.ignored: true
            anchors.fill: parent
            keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
            objectName: "MiniWindow KeyboardControl"
            useQtFocusChainNavigation: true

            Component.onCompleted: content.forceActiveFocus()

            // The window moves with a drag anywhere the controls leave free.
            FramelessWindowResizeHelper {
                anchors.fill: parent
                objectName: "MiniWindow resize helper"
                targetWindow: miniWindow
            }
            Item {
                id: content

                anchors.fill: parent
                focus: true
                objectName: "MiniWindow content"

                Rectangle {
                    anchors.fill: parent
                    color: DesignTokens.colorBackgroundBase
                    objectName: "MiniWindow background"
                    radius: mini.cornerRadius
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    objectName: "MiniWindow busy indicator"
                    visible: !mini.onStage

                    Accessible.name: I18n.dTr("accessible", "tr_connecting")
                }
                Item {
                    id: stageLayer

                    anchors.fill: parent
                    objectName: "MiniWindow stage"
                    visible: mini.onStage && !mini.controlOnlyMode

                    Item {
                        id: participantArea

                        anchors.fill: parent
                        objectName: "MiniWindow participants"
                        visible: !controller.showMedia

                        SpeakerVideo {
                            anchors.fill: parent
                            assignedUser: visible ? speakerLogicObject.speaker : null
                            backgroundColor: DesignTokens.colorBackgroundBase
                            enableNameLabel: false
                            interactive: false
                            objectName: "MiniWindow speaker"
                            radiusOverlay.radius: mini.cornerRadius
                            visible: !mini.galleryLayout
                        }
                        SpeakerViewThumbRow {
                            id: thumbRowItem

                            readonly property int edgeMargin: DesignTokens.sizeSpacingXxSmall + 4

                            anchors.left: parent.left
                            anchors.leftMargin: edgeMargin
                            anchors.right: parent.right
                            anchors.rightMargin: edgeMargin
                            enableNameLabels: false
                            enablePipMode: true
                            enableThumbVideoRadiusLayerMask: true
                            forceSquareAspectRatio: true
                            height: Math.max(0.15 * miniWindow.height, 48)
                            interactiveThumbs: false
                            listView.interactive: false
                            model: speakerModel
                            objectName: "MiniWindow thumbnails"
                            opacity: show ? 1 : 0
                            paginationControls.anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
                            paginationControls.anchors.leftMargin: DesignTokens.sizeSpacingXxSmall
                            paginationControls.anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
                            show: !mini.galleryLayout && speakerModel.size > 2
                            speaker: speakerLogicObject.speaker
                            visible: opacity > 0
                            y: show ? parent.height - height - edgeMargin : parent.height

                            Behavior on opacity {
                                NumberAnimation {
                                    duration: DesignTokens.timeDurationFast
                                }
                            }
                            Behavior on y {
                                NumberAnimation {
                                    duration: DesignTokens.timeDurationFast
                                }
                            }
                        }
                        Loader {
                            id: galleryLoaderItem

                            active: mini.galleryLayout
                            anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
                            anchors.fill: parent
                            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                            anchors.topMargin: titleBar.height
                            objectName: "MiniWindow gallery"

                            sourceComponent: VideoGrid {
                                centerVertically: miniWindow.width > miniWindow.height
                                gridSpacingMaxUserCount: MiniWindowLayout.gridSpacingMaxUserCount(miniWindow.width, miniWindow.height,
                                                                                                    miniWindow.minimumWidth,
                                                                                                    miniWindow.minimumHeight,
                                                                                                    miniWindow.maximumWidth,
                                                                                                    miniWindow.maximumHeight)
                                interactiveVideos: false
                                model: app.userProxyModelStageVideo
                                objectName: "MiniWindow video grid"
                                relaxedAspectRatioTolerance: true
                                vipFactor: MiniWindowLayout.vipFactor(miniWindow.height, app.userProxyModelStageVideo
                                                                      ? app.userProxyModelStageVideo.size : 0)
                            }
                        }
                    }
                    MiniWindowMediaView {
                        id: mediaViewItem

                        anchors.fill: parent
                        selectedUser: controller.userMediaSelector.selectedUser
                        speaker: speakerLogicObject.speaker
                    }
                }
                Item {
                    id: foregroundLayer

                    anchors.fill: parent
                    objectName: "MiniWindow foreground"
                    visible: mini.onStage

                    PanelFadeout {
                        anchors.fill: parent
                        colorGradientPosition: 1.2
                        fadeoutColor: DesignTokens.colorBackgroundModalOverlayBase
                        objectName: "MiniWindow top fade-out"
                        opacity: mini.showControls && !mini.controlOnlyMode ? 0.8 : 0

                        Behavior on opacity {
                            NumberAnimation {
                                duration: DesignTokens.timeDurationFast
                            }
                        }
                    }
                    Rectangle {
                        id: titleBar

                        anchors.left: parent.left
                        anchors.right: parent.right
                        color: mini.controlOnlyMode ? DesignTokens.colorBackgroundControlBase : "transparent"
                        height: mini.controlOnlyMode ? DesignTokens.sizeSpacingMedium
                                                      : DesignTokens.sizeSpacingMedium + DesignTokens.sizeSpacingXxSmall
                        objectName: "MiniWindow title bar"
                        radius: mini.controlOnlyMode ? mini.cornerRadius : 0

                        Item {
                            anchors.fill: parent
                            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                            anchors.rightMargin: DesignTokens.sizeSpacingXSmall

                            MiniWindowStatusBar {
                                id: statusBarItem

                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                displayShareStatus: !mini.controlOnlyMode
                            }
                            MiniWindowControls {
                                id: controlsItem

                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                displayLayoutSelector: mini.showControls && !mini.controlOnlyMode
                                mediaIsShown: controller.showMedia
                                userMediaSelector: controller.userMediaSelector
                            }
                        }
                    }
                    Item {
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: mini.controlOnlyMode ? titleBar.bottom : parent.top

                        MiniWindowMenu {
                            id: menuItem

                            anchors.centerIn: parent
                            opacity: mini.showControls ? 1 : 0
                            visible: opacity > 0

                            Behavior on opacity {
                                NumberAnimation {
                                    duration: DesignTokens.timeDurationNormal
                                }
                            }

                            onCloseMiniWindow: root.closeMiniWindow()
                        }
                    }
                }
            }
            Rectangle {
                id: contentMaskShape

                anchors.fill: parent
                radius: mini.cornerRadius + 3
                visible: false
            }
            Mask {
                anchors.fill: parent
                mask: contentMaskShape
                objectName: "MiniWindow mask"
                opacity: miniWindow.visible && !contentAnimationDelay.running ? 1 : 0
                source: content

                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationFast
                    }
                }
            }
            // The contrast borders: a light one inside, a dark one on the edge.
            Rectangle {
                anchors.fill: parent
                anchors.margins: 0.5
                border.color: Qt.rgba(1, 1, 1, darkBorder.visible ? 0.45 : 0.3)
                border.width: 1
                color: "transparent"
                objectName: "MiniWindow light border"
                radius: mini.cornerRadius
                visible: !mini.controlOnlyMode
            }
            Rectangle {
                id: darkBorder

                anchors.fill: parent
                border.color: Qt.rgba(0, 0, 0, DesignTokens.darkTheme ? 0.4 : 0.3)
                border.width: 1
                color: "transparent"
                objectName: "MiniWindow dark border"
                radius: mini.cornerRadius
                visible: !Platform.osMacOS
            }
        }
    }

    // Closing the window: a window kept open for good stops being so (the
    // main window then lets it go), else the main window takes over again.
    function closeMiniWindow() {
        if (app.settings.enablePersistentMiniWindow.value)
            app.settings.enablePersistentMiniWindow.value = false;
        else
            app.deactivateMiniWindowMode();
    }

    QtObject {
        id: internal

        readonly property bool available: !!app.uiFeatureAccessManager
                                          && app.uiFeatureAccessManager.featureMiniWindowAvailable === true
        readonly property bool inRoom: App.appState.viewState === AppState.Connecting
                                       || App.appState.viewState === AppState.Stage
        readonly property bool wanted: app.showMiniWindow === true
                                       || (!!app.settings && app.settings.enablePersistentMiniWindow.value === true)
    }
}
