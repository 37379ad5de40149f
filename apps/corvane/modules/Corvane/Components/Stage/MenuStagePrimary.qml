import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.UIKit

// The header's main menu: microphone, camera, content sharing, reactions,
// coffee break and camera switch. The pointer moving over it dismisses the
// microphone alert hanging from it, whose close hands the focus back to it.
Item {
    id: root

    readonly property alias buttonCamera: cameraButton
    readonly property alias buttonCoffeeBreak: coffeeBreakButton
    readonly property alias buttonMediaShare: mediaShareButton
    readonly property alias buttonMicrophone: microphoneButton
    readonly property alias buttonReact: reactButton
    readonly property alias buttonSwitchCamera: switchCameraButton
    readonly property alias menuRow: row
    readonly property alias microphoneAlert: alert
    property alias spacing: row.spacing

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    ControlRow {
        id: row

        Accessible.name: I18n.dTr("accessible", "tr_primary_menu")
        anchors.fill: parent

        ButtonMenuMicrophone {
            id: microphoneButton

            focus: true
        }
        ButtonMenuCamera {
            id: cameraButton
        }
        ButtonMenuMediaShare {
            id: mediaShareButton
        }
        ButtonMenuReact {
            id: reactButton
        }
        ButtonMenuCoffeeBreak {
            id: coffeeBreakButton
        }
        ButtonMenuSwitchCamera {
            id: switchCameraButton

            show: !app.screenBreakpointHelper || app.screenBreakpointHelper.widthBelowXXS !== true
        }
    }
    HoverHandler {
        id: hover

        onHoveredChanged: alert.dismiss()
    }
    DialogMicrophoneAlert {
        id: alert

        attachedTarget: row

        onIsOpenChanged: {
            if (!isOpen)
                row.forceActiveFocus(FocusTool.lastFocusReason);
        }
    }
}
