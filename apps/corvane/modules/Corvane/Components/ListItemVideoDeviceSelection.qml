import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The choice of camera, with a live picture of the chosen one where the
// system lets a second user share the camera.
ListItemAccordion {
    id: root

    readonly property bool previewShown: Platform.osSupportsParallelCameraAccess && root.expanded
                                         && !!app.video.selectedFaceVideoCameraCaptureDevice

    description: enabled && app.video.selectedFaceVideoCameraCaptureDevice ? app.video.selectedFaceVideoCameraCaptureDevice.name
                                                                          : I18n.dTr("device", "tr_plug_in_camera")
    enabled: app.video.hasVideoInputDevices
    icon.name: Icons.iconVideocamVariant
    objectName: "ListItemVideoDeviceSelection"
    text: enabled ? I18n.dTr("device", "tr_camera") : I18n.dTr("device", "tr_no_camera")
    visible: PlatformUIFeatures.faceCameraDeviceSelectionSupport
    width: parent ? parent.width : 0

    Repeater {
        model: app.video.cameraDeviceProxyModel

        ListItemAccordionRadioButton {
            required property var device

            checked: !!device && app.video.selectedFaceVideoCameraCaptureDevice === device
            multilineText: false
            text: device ? device.name : ""
            width: parent ? parent.width : 0

            onClicked: app.video.setFaceCameraDevice(device)
        }
    }
    ListDivider {
        addSpacing: false
        visible: Platform.osSupportsParallelCameraAccess
    }
    Item {
        height: root.previewShown ? previewLoader.height + 2 * DesignTokens.sizeSpacingSmall : 0
        visible: root.previewShown
        width: parent ? parent.width : 0

        Loader {
            id: previewLoader

            active: root.previewShown
            height: Math.ceil(width / app.video.faceVideoAspectRatio)
            objectName: "ListItemVideoDeviceSelection preview"
            width: parent.width - 2 * DesignTokens.sizeSpacingSmall
            x: DesignTokens.sizeSpacingSmall
            y: DesignTokens.sizeSpacingSmall

            sourceComponent: CameraPreview {
                device: app.video.selectedFaceVideoCameraCaptureDevice
                radius: DesignTokens.sizeRadiusLarge
            }
        }
    }
}
