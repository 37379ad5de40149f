import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The camera menu of the stage's camera button: the cameras, and the mirror
// switch below them. A pick leaves the menu open with the check moved.
SelectMenu {
    id: root

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    behavior.attached.horizontalStrategy: ZentraControls.DialogStyleAttached.Push
    behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict
    behavior.attached.visuallyAttach: false
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.PopupCentered
    behavior.preferredStyleTablet: behavior.preferredStyleDesktop
    closeOnSelect: false
    enableBottomFadeout: false
    enableTopPadding: false
    model: app.video.cameraDeviceProxyModel
    objectName: "SelectMenuFaceVideoDevice"
    panel.maximumAutoHeight: behavior.currentStyle === ZentraControls.DialogBehavior.PopupCentered ? popupMaxHeight : 512
    preferredWidth: DesignTokens.sizeWidthContextMenuXLarge

    delegate: ListItemSelectMenuRadioButton {
        required property var device

        checked: !!device && app.video.selectedFaceVideoCameraCaptureDevice === device
        text: device ? Utils.shownName(device.name) : ""
        width: parent ? parent.width : implicitWidth

        onClicked: app.video.setFaceCameraDevice(device)
    }
    footer: Column {
        width: parent ? parent.width : 0

        Divider {}
        SpacingXSmall {}
        ListItemSwitchMirrorLocalVideo {
            preferredHeight: DesignTokens.sizeHeightListItemXxSmall
        }
        SpacingXSmall {}
    }
}
