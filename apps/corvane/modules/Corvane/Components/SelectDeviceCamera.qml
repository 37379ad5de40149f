import QtQuick
import Zentra
import Zentra as Zentra
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The camera drop-down: lists the cameras and sets the face camera.
Select {
    id: root

    readonly property var video: app.video

    description: I18n.dTr("device", "tr_camera")
    text: video && video.selectedFaceVideoCameraCaptureDevice ? Zentra.Utils.shownName(video.selectedFaceVideoCameraCaptureDevice.name)
                                                              : I18n.dTr("device", "tr_no_camera_available")
    visible: Platform.deviceDesktop

    Repeater {
        model: root.video ? root.video.cameraDeviceProxyModel : null

        ListItemSelectMenuRadioButton {
            required property var device

            checked: !!root.video && root.video.selectedFaceVideoCameraCaptureDevice === device
            text: device ? Zentra.Utils.shownName(device.name) : ""

            onClicked: root.video.setFaceCameraDevice(device)
        }
    }
}
