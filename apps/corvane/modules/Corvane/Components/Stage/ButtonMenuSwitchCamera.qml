import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// Switches the face camera to the next camera of the list.
ButtonMenu {
    id: root

    property bool dialogStyle: false

    actionAvailable: !!app.video && app.video.cameraCaptureDeviceCount > 1
    checkable: false
    icon.name: Icons.iconCameraswitch
    inDialog: dialogStyle
    text: I18n.dTr("control", "tr_switch_camera")

    onClicked: {
        const video = app.video;
        const next = video.cameraDeviceProxyModel.getFirstAvailable(video.selectedFaceVideoCameraCaptureDevice);
        if (next)
            video.setFaceCameraDevice(next);
    }
}
