import QtQuick
import QtQuick.Layouts
import Zentra
import Corvane.Components
import Corvane.Components.QuickSetup
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The last stop before a room: the own camera picture with a talking
// indicator, the microphone and camera switches for the join, the device
// and effect choices, and "Join room". Going back leaves the room.
PanelAppStateView {
    id: root

    readonly property alias cachedRoomInfo: cachedRoomInfoObject
    readonly property alias grid: gridItem
    readonly property alias joinButton: joinButtonItem
    readonly property alias quickSetupTitle: titleItem
    readonly property bool transparentPanel: Platform.deviceMobile
    readonly property bool twoColumnLayout: gridItem.columns > 1
    readonly property bool wideCameraPicture: internal.previewHeightFactor < 0.75

    allowGoBackAction: true
    footerLegal.visible: false
    objectName: "QuickSetupView"
    panel.anchors.verticalCenterOffset: screenBreakpointIsSmallScreen ? 0 : titleItem.height / 2
    panel.background.color: transparentPanel ? "transparent" : DesignTokens.colorBackgroundPanelBase
    preferredWidth: wideCameraPicture ? 840 : 776
    smallScreenHeaderItemText: titleItem.headline + "\n" + cachedRoomInfoObject.roomName

    Component.onCompleted: titleItem.focusHeadline()
    onGoBack: App.clientService.leaveRoom()

    // An interact key on the panel (not taken by a control in it) joins.
    Connections {
        function onClicked() {
            joinButtonItem.clicked();
        }

        target: root.panel
    }

    QtObject {
        id: internal

        readonly property real contentMargin: DesignTokens.sizeSpacingMedium
        readonly property real maxControlWidth: 0.62 * root.preferredWidth
        // Height over width of the camera picture.
        readonly property real previewHeightFactor: {
            const ratio = cachedRoomInfoObject.faceVideoAspectRatio;
            if (!(ratio > 0))
                return 0.75;
            return Platform.devicePhone ? Math.min(ratio, 4 / 3) : 1 / ratio;
        }
        readonly property bool selectorsShown: selectAudio.visible || selectCamera.visible || selectEffects.visible
    }

    CachedRoomInfo {
        id: cachedRoomInfoObject
    }
    AudioInputEnabler {}
    AudioOutputEnabler {}
    DecibelUpdateEnabler {}

    // Just above the panel, in its background layer.
    QuickSetupTitle {
        id: titleItem

        function focusHeadline() {
            children[0].forceActiveFocus();
        }

        // Its centre half the content's and its own height plus a spacing above the panel's.
        y: (parent ? parent.height / 2 : 0) - height / 2
           - ((contentItemArea.height + height) / 2 + DesignTokens.sizeSpacingMedium)
        roomName: cachedRoomInfoObject.roomName
        parent: root.panel.backgroundLayerItem
        visible: !root.screenBreakpointIsSmallScreen
        width: parent ? parent.width : 0
    }

    Item {
        id: contentItemArea

        height: root.screenBreakpointIsSmallScreen ? root.maxContentHeight
                                                   : gridItem.height + internal.contentMargin
        width: parent ? parent.width : 0

        GridLayoutQuickSetup {
            id: gridItem

            anchors.left: parent.left
            anchors.leftMargin: internal.contentMargin
            anchors.right: parent.right
            anchors.rightMargin: internal.contentMargin
            anchors.top: root.screenBreakpointIsSmallScreen ? undefined : parent.top
            anchors.verticalCenter: root.screenBreakpointIsSmallScreen ? parent.verticalCenter : undefined
            columnSpacing: DesignTokens.sizeSpacingSmall
            columns: {
                if (Platform.deviceMobile)
                    return 1;
                if (root.screenBreakpointIsSmallScreen && root.screenBreakpointHelper.widthBelowSM)
                    return 1;
                return 2;
            }
            leftColumnPreferredWidth: root.wideCameraPicture ? 1.4 : 1.2
            rowSpacing: 0

            leftContent.header: Row {
                id: leftHeader

                bottomPadding: DesignTokens.sizeSpacingSmall
                spacing: DesignTokens.sizeSpacingXSmall
                topPadding: DesignTokens.sizeSpacingSmall

                ButtonMenuMicrophone {
                    id: microphoneButton

                    enableInputDeviceOptions: false
                    inDialog: true
                    objectName: "QuickSetupView microphone"
                    tooltipText: remoteChecked ? I18n.dTr("tooltip", "tr_join_with_microphone_turned_on")
                                               : I18n.dTr("tooltip", "tr_join_with_microphone_turned_off")

                    // After the switch: the choice also applies to the next join.
                    onClicked: {
                        if (app.audio)
                            app.settings.autoActivateMic.value = app.audio.inputEnabled;
                    }
                }
                ButtonMenuCamera {
                    enableInputDeviceOptions: false
                    inDialog: true
                    tooltipText: I18n.dTr("tooltip", "tr_change_camera_join_state")
                }
                ButtonMenuSwitchCamera {
                    inDialog: true
                }
            }
            leftContent.contentColumn: Item {
                height: previewColumn.height
                width: parent ? parent.width : 0

                Item {
                    id: previewColumn

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: cameraPreview.visible ? cameraPreview.height : 0
                    width: Math.min(parent.width, internal.maxControlWidth)

                    CameraDevicePreview {
                        id: cameraPreview

                        backgroundColor: root.transparentPanel ? DesignTokens.colorBackgroundPanelBase
                                                               : DesignTokens.colorBackgroundBase
                        height: width * internal.previewHeightFactor
                        objectName: "QuickSetupView preview"
                        radius: DesignTokens.sizeRadiusPanelBase
                        show: !(Platform.devicePhone && root.screenBreakpointHelper.heightBelowSM)
                              && !(!root.twoColumnLayout && root.screenBreakpointHelper.heightBelowMD)
                        width: parent.width
                    }
                    // Lights up while the microphone hears the user.
                    Rectangle {
                        anchors.fill: cameraPreview
                        border.color: DesignTokens.colorFeedbackInfoBase
                        border.width: 3
                        color: "transparent"
                        objectName: "QuickSetupView talking indicator"
                        opacity: !!app.audio && app.audio.inputEnabled && app.audio.voiceActivityDetected ? 1 : 0
                        radius: cameraPreview.radius
                        visible: cameraPreview.visible

                        Behavior on opacity {
                            NumberAnimation {
                                duration: DesignTokens.timeDurationNormal
                            }
                        }
                    }
                }
            }
            rightContent.header: Item {
                height: root.twoColumnLayout ? leftHeader.height : 0
                visible: root.twoColumnLayout
                width: parent ? parent.width : 0
            }
            rightContent.contentColumn: Column {
                width: parent ? parent.width : 0

                SpacingSmall {
                    visible: !root.twoColumnLayout && internal.selectorsShown
                }
                // Not hidden by selectorsShown, which reads the selects' own
                // visibility: a view made while hidden would keep them hidden
                // for good. Without a shown select it takes no height anyway.
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: DesignTokens.sizeSpacingXSmall
                    width: Math.min(parent.width, internal.maxControlWidth)

                    SelectAudioDevice {
                        id: selectAudio

                        width: parent.width
                    }
                    SelectDeviceCamera {
                        id: selectCamera

                        width: parent.width
                    }
                    SelectFaceCameraEffects {
                        id: selectEffects

                        width: parent.width
                    }
                }
                SpacingSmall {
                    visible: root.twoColumnLayout
                }
                SpacingSmall {}
                ButtonAccent {
                    id: joinButtonItem

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "QuickSetupView join"
                    text: I18n.dTr("control", "tr_join_room")
                    width: Math.min(DesignTokens.sizeWidthButtonMinWidthXxxLarge, parent.width)

                    onClicked: App.appState.enterRoom()
                }
            }
        }
    }
}
