import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The camera switch of the stage menu: turns the face camera on or off
// through the camera mode handler.
ButtonMenu {
    id: root

    property bool dialogStyle: false
    readonly property var handler: app.video ? app.video.faceCameraModeHandler : null
    property bool showMenu: true

    buttonEnabled: !!handler && (handler.canTurnOnCamera || !handler.selectedFaceCameraModeOff)
    icon.name: remoteChecked ? Icons.iconVideocam : Icons.iconVideocamOff
    inDialog: dialogStyle
    remoteChecked: !!handler && !handler.selectedFaceCameraModeOff
    text: remoteChecked ? I18n.dTr("dialog", "tr_camera_on") : I18n.dTr("dialog", "tr_camera_off")

    onClicked: {
        if (!handler)
            return;
        if (handler.selectedFaceCameraModeOff)
            handler.turnCameraOn();
        else
            handler.turnCameraOff();
    }
}
