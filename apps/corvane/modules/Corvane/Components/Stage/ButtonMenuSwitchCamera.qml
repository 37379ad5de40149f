import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// Switches the face camera to the next one facing the other way (on a
// desktop, to any other camera). A second switch within half a second is
// ignored. Offered on mobile devices only.
ButtonStagePrimaryMenu {
    id: root

    readonly property alias changeDelay: delay
    readonly property var handler: app.video ? app.video.faceCameraModeHandler : null

    // The camera to switch to, or null: the first other camera of the list
    // that faces another way than the selected one (a camera of no known side
    // never qualifies); on a desktop any other camera.
    function nextCamera() {
        const video = app.video;
        if (!video)
            return null;
        const selected = video.selectedFaceVideoCameraCaptureDevice;
        for (let i = 0; i < cameras.count; ++i) {
            const entry = cameras.objectAt(i);
            const device = entry ? entry.device : null;
            if (!device || device === selected)
                continue;
            if (Platform.deviceDesktop)
                return device;
            // (CameraPosition.Unspecified is 0.)
            if (device.position !== 0 && (!selected || device.position !== selected.position))
                return device;
        }
        return null;
    }

    accessibleName: I18n.dTr("control", "tr_switch_cameras")
    actionAvailable: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureCameraFrontBackSwitchControlAvailable === true
    buttonEnabled: !!handler && !handler.selectedFaceCameraModeOff && handler.canTurnOnCamera === true
    checkable: false
    icon.name: Icons.iconFlipCamera
    objectName: "ButtonMenuSwitchCamera"
    style: ButtonMenu.Style.Accent
    text: I18n.dTr("control", "tr_switch_cameras")

    onClicked: {
        if (delay.running)
            return;
        const next = nextCamera();
        if (!next)
            return;
        app.video.setFaceCameraDevice(next);
        delay.restart();
    }

    Instantiator {
        id: cameras

        model: app.video ? app.video.cameraDeviceProxyModel : null

        delegate: QtObject {
            required property var device
        }
    }
    Timer {
        id: delay

        interval: 500
    }
}
