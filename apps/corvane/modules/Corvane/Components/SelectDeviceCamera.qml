import QtQuick
import Zentra
import Corvane
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.UIKit
import Corvane.Util

// The camera drop-down: the selected face camera, and the cameras to choose
// from. Disabled, and naming the lack, while no camera is connected.
SelectDeviceBase {
    id: root

    description: I18n.dTr("device", "tr_camera")
    enabled: app.video.hasVideoInputDevices
    leadingIcon.source: Icons.iconVideocam
    objectName: "SelectDeviceCamera"
    selectMenu.behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    text: enabled ? (app.video.selectedFaceVideoCameraCaptureDevice ? Utils.shownName(app.video.selectedFaceVideoCameraCaptureDevice.name) : "")
                  : I18n.dTr("device", "tr_no_camera")
    visible: Platform.deviceDesktop && PlatformUIFeatures.faceCameraDeviceSelectionSupport

    Repeater {
        model: app.video.cameraDeviceProxyModel

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!device && app.video.selectedFaceVideoCameraCaptureDevice === device
            text: device ? Utils.shownName(device.name) : ""

            onClicked: app.video.setFaceCameraDevice(device)
        }
    }
}
