import QtQuick
import QtMultimedia
import Qt5Compat.GraphicalEffects
import Zentra
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Components.Snackbar
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The live picture of a camera with its waiting, off and error
// presentations. Its users set the status and error texts from its flags.
Panel {
    id: root

    readonly property bool cameraAccessDenied: !!app.video && app.video.cameraAccessChecker.isDenied
    readonly property bool cameraDisabled: respectBandwidthSavingMode
                                           && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Minimum
    readonly property bool cameraImageUnavailable: !device || cameraUnavailable || cameraDisabled || captureError
                                                   || invalidFrameSize
    readonly property bool cameraUnavailable: cameraAccessDenied || noCameraAttached
    readonly property bool captureError: !!videoCapture && (videoCapture.captureTimedOut
                                                            || videoCapture.status !== CaptureDeviceBase.Capturing)
    property VideoDeviceInfo device: null
    readonly property string deviceName: device ? Zentra.Utils.shownName(device.name) : ""
    property string errorMessage: ""
    readonly property bool invalidFrameSize: videoOutputItem.sourceRect.width < 1
    readonly property bool noCameraAttached: !app.video || app.video.cameraDeviceProxyModel.size < 1
    property bool respectBandwidthSavingMode: false
    property bool showDeviceName: false
    property string statusText: ""
    property VideoCapture videoCapture: app.video ? app.video.localFaceVideoCapture : null
    readonly property alias videoOutput: videoOutputItem

    clip: true
    state: videoCapture && videoCapture.captureTimedOut || cameraUnavailable || cameraDisabled
           ? "hidden_busy_indicator" : ""

    states: State {
        name: "hidden_busy_indicator"

        PropertyChanges {
            busyIndicator.enabled: false
            busyIndicator.visible: false
            cameraOffIcon.visible: true
            internal.errorBarAllowed: true
        }
    }

    QtObject {
        id: internal

        property bool errorBarAllowed: false
        property bool nameDelayPassed: false
        readonly property bool mirrored: !!app.video && !!root.videoCapture
                                         && app.video.shouldMirrorLocalVideo(root.videoCapture.device)
    }

    // Holds the face camera while this preview shows it.
    FaceVideoCaptureEnabler {
        active: !root.cameraDisabled && !!app.video && root.videoCapture === app.video.localFaceVideoCapture
    }

    Timer {
        interval: 2000
        running: true

        onTriggered: internal.nameDelayPassed = true
    }

    VideoOutputAdapter {
        videoOutput: videoOutputItem
        videoSource: root.videoCapture
    }

    // The picture and what lies over it fill the panel; the panel's content
    // column would stack them.
    contentFixed: [
        // The picture is drawn through the mask only.
        VideoOutput {
            id: videoOutputItem

            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
            visible: false
        },
        // Twice the size and radius, shown at half: smooth corners.
        Rectangle {
            id: maskItem

            height: videoOutputItem.height * 2
            radius: root.radius * 2
            scale: 0.5
            transformOrigin: Item.TopLeft
            visible: false
            width: videoOutputItem.width * 2
        },
        OpacityMask {
            id: maskedVideo

            anchors.fill: videoOutputItem
            maskSource: maskItem
            objectName: "CameraPreview picture"
            opacity: root.cameraImageUnavailable ? 0 : 1
            source: videoOutputItem
            visible: opacity > 0

            transform: Rotation {
                angle: internal.mirrored ? 180 : 0
                axis {
                    x: 0
                    y: 1
                    z: 0
                }
                origin.x: maskedVideo.width / 2
            }

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                }
            }
        },
        Column {
            anchors.centerIn: parent
            spacing: DesignTokens.sizeSpacingXSmall
            width: parent.width - 2 * DesignTokens.sizeSpacingSmall

            BusyIndicator {
                id: busyIndicator

                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "CameraPreview busy indicator"
                visible: root.cameraImageUnavailable

                Accessible.name: I18n.dTr("accessible", "tr_waiting_for_device")
            }
            Icon {
                id: cameraOffIcon

                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "CameraPreview camera off"
                color: DesignTokens.colorIconSecondary
                name: Icons.iconVideocamOff
                size: DesignTokens.sizeIconXLarge
                visible: false

                Accessible.ignored: true
            }
            TextSecondary {
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                opacity: visible ? 1 : 0
                text: root.deviceName
                visible: root.showDeviceName && internal.nameDelayPassed && !!root.device && !statusLine.visible
                         && !errorBar.visible
                width: parent.width

                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationNormal
                    }
                }
            }
            Text {
                id: statusLine

                horizontalAlignment: Text.AlignHCenter
                objectName: "CameraPreview status"
                text: root.statusText
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        },
        Snackbar {
            id: errorBar

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            // The system's camera privacy settings exist where a request opens them.
            interactive: root.cameraAccessDenied && !Platform.osLinux
            objectName: "CameraPreview error"
            show: internal.errorBarAllowed && root.errorMessage !== ""
            title.text: root.errorMessage
            type: NotificationType.Error

            onClicked: App.systemUtilities.requestCameraAccess()
        }
    ]
}
