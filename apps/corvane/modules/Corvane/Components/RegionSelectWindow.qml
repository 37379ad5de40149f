import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra as Zentra
import Zentra.Accessibility
import Zentra.Utils
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "RegionGeometry.js" as RegionGeometry

// The frame the user lays over the part of the screen to share: whatever lies
// inside it is the shared picture. The title bar shows the share's state and
// its controls; while sharing, clicks inside the frame reach what lies
// beneath, unless whiteboard mode draws on it.
ZentraCutoutWindow {
    id: root

    readonly property bool captureFrozenDueToGeometryChanges: (root.moving || root.resizing) && !internal.captureFrozen

    color: Qt.rgba(0, 0, 0, 0)
    inputCutout: internal.captureArea
    inputCutoutEnabled: internal.captureStarted && !internal.annotate && !root.moving && !root.resizing
    minimumHeight: 150
    minimumWidth: 300
    resizable: !(internal.captureStarted && internal.annotate)
    resizeBorderSize: RegionGeometry.visibleResizeBorderSize + RegionGeometry.windowPadding + RegionGeometry.internalResizeBorderSize
    resizeTopBorderSize: RegionGeometry.visibleResizeBorderSize + RegionGeometry.windowPadding
    title: I18n.dTr("app", "tr_name") + " - " + content.statusText
    windowFlagNoDropShadow: true
    windowFlagStaysOnTop: true

    Component.onCompleted: startButton.forceActiveFocus(FocusTool.lastFocusReason)
    Component.onDestruction: {
        if (app.video)
            app.video.stopAndResetMediaInput();
    }
    onClosing: {
        if (app.video)
            app.video.stopAndResetMediaInput();
    }
    onVisibilityChanged: {
        // Some window managers maximise a window of this shape.
        if (Platform.osLinux && root.visibility === Window.Maximized)
            root.visibility = Window.Windowed;
    }

    QtObject {
        id: internal

        property bool annotate: false
        // The capture area in window coordinates (the cut-out takes whole pixels).
        readonly property var captureArea: RegionGeometry.captureArea(root.width, root.height, internal.titleBarShown)
        property bool captureFrozen: false
        readonly property rect captureRegionGlobal: RegionGeometry.captureRegionGlobal(root.x, root.y, root.width, root.height, internal.titleBarShown)
        readonly property rect captureRegionOffsets: RegionGeometry.captureRegionOffsets(internal.titleBarShown)
        readonly property rect captureRegionSafe: RegionGeometry.captureRegionSafe(internal.captureRegionGlobal, root.devicePixelRatio)
        readonly property bool captureStarted: !!app.video && app.video.enableScreenInput
        property string drawColor: colorModel.get(0).color
        readonly property int safeRegionOffset: RegionGeometry.safeRegionOffset(root.devicePixelRatio)
        property bool titleBarShown: true
        property color windowColor: DesignTokens.colorFeedbackInfoBase

        function stopOrClose() {
            if (internal.captureStarted) {
                app.video.stopRegionShare();
                internal.captureFrozen = false;
                internal.annotate = false;
            } else {
                root.close();
            }
        }
    }

    WindowUtils {
        id: placement

        safeScreenOffset: 25
        window: root
        windowGeometrySetting: app.settings.captureRegionRect
        windowInitialSizeFactor: Qt.size(0.4, 0.4)
    }

    // The capture follows the frame once it has been placed.
    Binding {
        property: "captureRegion"
        restoreMode: Binding.RestoreBindingOrValue
        target: app.video ? app.video.screenCapture : null
        value: internal.captureRegionSafe
        when: placement.windowSettingsRestored
    }
    Binding {
        property: "captureRegionScreen"
        restoreMode: Binding.RestoreBindingOrValue
        target: app.video ? app.video.screenCapture : null
        value: root.screenIndex
        when: placement.windowSettingsRestored
    }
    Binding {
        property: "freezeCapture"
        target: app.video ? app.video.screenCapture : null
        value: content.state === "paused"
    }

    Connections {
        function onPrimaryScreenChanged() {
            // Some capture back ends pick the screen from the window's last
            // placement: place it again where it is.
            const x = root.x;
            root.x = x;
            root.requestUpdate();
        }

        target: ZentraUtils
    }

    ListModel {
        id: colorModel

        ListElement {
            color: "#ff1744"
            key: "1"
            name: "red"
        }
        ListElement {
            color: "#14cc73"
            key: "2"
            name: "green"
        }
        ListElement {
            color: "#fb8b24"
            key: "3"
            name: "yellow"
        }
        ListElement {
            color: "#28acff"
            key: "4"
            name: "blue"
        }
    }

    Item {
        id: content

        property string statusText: ""

        anchors.fill: parent
        state: "stopped"

        states: [
            State {
                name: "paused"
                when: internal.captureStarted && (root.moving || root.resizing || internal.captureFrozen)

                PropertyChanges {
                    content.statusText: I18n.dTr("region", "tr_frozen")
                    internal.windowColor: DesignTokens.colorFeedbackWarningBase
                }
            },
            State {
                name: "started"
                when: internal.captureStarted

                PropertyChanges {
                    content.statusText: I18n.dTr("region", "tr_live")
                    internal.windowColor: DesignTokens.colorFeedbackDangerDark1
                }
            },
            State {
                name: "stopped"
                when: !internal.captureStarted

                PropertyChanges {
                    content.statusText: I18n.dTr("region", "tr_stopped")
                    internal.windowColor: DesignTokens.colorFeedbackInfoBase
                }
            }
        ]

        Rectangle {
            id: frame

            anchors.fill: parent
            anchors.margins: RegionGeometry.windowPadding
            border.color: internal.windowColor
            border.width: RegionGeometry.visibleResizeBorderSize
            color: "transparent"
            objectName: "region frame"
            radius: DesignTokens.sizeRadiusXSmall
        }

        // Developer mode: a right click shows or hides the title bar.
        Loader {
            active: App.devMode
            anchors.fill: parent

            sourceComponent: MouseArea {
                acceptedButtons: Qt.RightButton

                onClicked: internal.titleBarShown = !internal.titleBarShown
            }
        }

        FramelessWindowResizeHelper {
            anchors.fill: parent
            targetWindow: root
        }

        Rectangle {
            id: titleBar

            color: internal.windowColor
            height: internal.titleBarShown ? RegionGeometry.titleBarHeight : 0
            objectName: "region title bar"
            radius: frame.radius
            visible: internal.titleBarShown
            width: frame.width
            x: frame.x
            y: frame.y

            // Square bottom corners.
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                color: parent.color
                height: parent.radius
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.verticalCenter: parent.verticalCenter
                spacing: DesignTokens.sizeSpacingXSmall

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorBaseWhite
                    objectName: "region audio paused"
                    size: DesignTokens.sizeIconSmall
                    source: Icons.iconVolumeOff
                    visible: internal.captureFrozen && !!app.audio && app.audio.isMediaSharingWithAudio
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorBaseWhite
                    font.weight: DesignTokens.weightFontMedium
                    objectName: "region status"
                    text: content.statusText
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                height: parent.height
                spacing: DesignTokens.sizeSpacingXSmall

                Repeater {
                    model: internal.captureStarted && internal.annotate ? colorModel : null

                    delegate: Rectangle {
                        id: chip

                        required property var model

                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        border.color: DesignTokens.colorBaseWhite
                        border.width: 2
                        color: chip.model.color
                        height: 20
                        objectName: "region brush " + chip.model.name
                        opacity: internal.drawColor === chip.model.color || chipArea.containsMouse ? 1 : 0.7
                        radius: width / 2
                        width: 20

                        Accessible.name: chip.model.name
                        Accessible.role: Accessible.Button
                        Accessible.onPressAction: internal.drawColor = chip.model.color

                        Behavior on opacity {
                            NumberAnimation {}
                        }

                        MouseArea {
                            id: chipArea

                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            hoverEnabled: true

                            onClicked: internal.drawColor = chip.model.color
                        }
                    }
                }
                ButtonRoundRegionSelect {
                    anchors.verticalCenter: parent.verticalCenter
                    enableTooltipSupport: false
                    enabled: visible
                    icon.name: Icons.iconDelete
                    objectName: "region clear"
                    text: I18n.dTr("region", "tr_clear_annotation")
                    visible: internal.captureStarted && internal.annotate

                    onClicked: drawOverlay.clear()
                }
                ButtonRoundRegionSelect {
                    anchors.verticalCenter: parent.verticalCenter
                    enableTooltipSupport: false
                    checkable: true
                    checked: internal.annotate
                    enabled: visible
                    icon.name: Icons.iconCreate
                    objectName: "region whiteboard"
                    text: internal.annotate ? I18n.dTr("region", "tr_stop_annotate") : I18n.dTr("region", "tr_annotate")
                    visible: internal.captureStarted

                    onClicked: internal.annotate = !internal.annotate
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: DesignTokens.sizeSpacingXxxSmall
                    anchors.top: parent.top
                    anchors.topMargin: DesignTokens.sizeSpacingXxxSmall
                    color: DesignTokens.colorBaseWhite
                    opacity: 0.3
                    visible: internal.captureStarted
                    width: 1
                }
                ButtonRoundRegionSelect {
                    anchors.verticalCenter: parent.verticalCenter
                    enableTooltipSupport: false
                    checkable: true
                    checked: internal.captureFrozen
                    enabled: visible
                    icon.name: Icons.iconPause
                    objectName: "region pause"
                    text: internal.captureFrozen ? I18n.dTr("region", "tr_unpause") : I18n.dTr("region", "tr_pause")
                    visible: internal.captureStarted

                    onClicked: internal.captureFrozen = !internal.captureFrozen
                }
                ButtonRoundRegionSelect {
                    anchors.verticalCenter: parent.verticalCenter
                    enableTooltipSupport: false
                    flat: false
                    icon.name: internal.captureStarted ? Icons.iconStop : Icons.iconClose
                    objectName: "region stop or close"
                    text: internal.captureStarted ? I18n.dTr("region", "tr_stop") : I18n.dTr("control", "tr_close")

                    onClicked: internal.stopOrClose()
                }
            }
        }

        Rectangle {
            id: contentArea

            color: Qt.rgba(0, 0, 0, 0.08)
            height: internal.captureArea.height
            objectName: "region content"
            visible: !internal.captureStarted
            width: internal.captureArea.width
            x: internal.captureArea.x
            y: internal.captureArea.y

            ButtonAccent {
                id: startButton

                anchors.centerIn: parent
                boldLabel: true
                height: DesignTokens.sizeHeightButtonXxxLarge
                icon.name: Icons.iconMediaShare
                objectName: "region start"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
                radius: height / 2
                shape: ComponentStyle.ButtonShape.Custom
                text: I18n.dTr("control", "tr_share")

                onClicked: app.video.enableScreenInput = true
            }
        }

        DrawOverlay {
            id: drawOverlay

            drawColor: internal.drawColor
            enabled: visible
            height: internal.captureArea.height
            objectName: "region drawing"
            visible: internal.captureStarted && internal.annotate
            width: internal.captureArea.width
            x: internal.captureArea.x
            y: internal.captureArea.y
        }
    }

    QtQuick.Shortcut {
        autoRepeat: false
        context: Qt.WindowShortcut
        enabled: !internal.captureStarted && (startButton.hovered || startButton.activeFocus)
        sequences: ["Return", "Enter"]

        onActivated: app.video.enableScreenInput = true
    }
    Instantiator {
        model: internal.captureStarted && internal.annotate ? colorModel : null

        delegate: QtQuick.Shortcut {
            required property string key
            required property int index

            autoRepeat: false
            context: Qt.WindowShortcut
            enabled: ZentraAccessibility.enableShortcuts
            sequence: key

            onActivated: internal.drawColor = colorModel.get(index).color
        }
    }
    Zentra.Shortcut {
        enabled: ZentraAccessibility.enableShortcuts && internal.captureStarted && internal.annotate
        shortcut: ["C"]

        onActivated: drawOverlay.clear()
    }
    Zentra.Shortcut {
        enabled: ZentraAccessibility.enableShortcuts && internal.captureStarted
        shortcut: ["D"]

        onActivated: internal.annotate = !internal.annotate
    }
    Zentra.Shortcut {
        enabled: ZentraAccessibility.enableShortcuts && internal.captureStarted
        shortcut: ["P"]

        onActivated: internal.captureFrozen = !internal.captureFrozen
    }
}
