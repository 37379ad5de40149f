import QtQuick
import Zentra
import Corvane
import Corvane.Components
import Corvane.UIKit

// The camera button with its menus: a click or the Menu key open the camera
// menu (who sees the camera), a right-click or the small arrow the camera
// device menu. The camera menu closes once the camera cannot be turned on.
ButtonMenuCameraBase {
    id: root

    readonly property alias contextMenu: cameraMenu
    readonly property alias deviceMenu: options
    property bool enableInputDeviceOptions: true

    menuOpen: cameraMenu.isOpen

    Keys.onMenuPressed: cameraMenu.toggle()
    onButtonEnabledChanged: {
        if (!buttonEnabled)
            cameraMenu.close();
    }
    onClicked: cameraMenu.toggle()

    SelectDeviceOptions {
        id: options

        anchors.fill: parent
        enabled: PlatformUIFeatures.faceCameraDeviceSelectionSupport && root.enableInputDeviceOptions && !!app.video
                 && app.video.hasVideoInputDevices === true

        sourceComponent: SelectMenuFaceVideoDevice {
            id: deviceMenuItem

            Component.onCompleted: placement.place(deviceMenuItem)
        }
    }
    ButtonRoundMenuButtonDropdownToggle {
        enabled: !!app.video && app.video.hasVideoInputDevices === true
        inDialog: root.inDialog
        parent: root.button
        targetIsOpen: options.isOpen
        visible: options.enabled

        onClicked: options.toggle()
    }
    DialogLoader {
        id: cameraMenu

        objectName: "ButtonMenuCamera menu"

        sourceComponent: SelectMenuFaceCameraShare {
            id: shareMenu

            Component.onCompleted: placement.place(shareMenu)
        }
    }
    StageMenuPlacement {
        id: placement

        button: root.button
    }
}
