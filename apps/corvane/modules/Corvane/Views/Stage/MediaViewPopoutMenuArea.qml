import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import ruzazu

// The right-click menu of a share in the media view's selector: pops the
// sharer's media out into its own window or back in.
ZentraControls.RightClickArea {
    id: root

    property User sharer: null

    anchors.fill: parent
    enabled: Platform.osSupportsMultiWindow && Platform.primaryInputDeviceMouse

    onClicked: mouse => menu.openAtPoint(root, Qt.point(mouse.x, mouse.y))

    SelectMenuPopoutContent {
        id: menu

        checked: !!root.sharer && root.sharer.mediaVideoPoppedOut === true
        objectName: "MediaView popout menu"

        onClicked: {
            if (root.sharer)
                root.sharer.mediaVideoPoppedOut = !root.sharer.mediaVideoPoppedOut;
        }
    }
}
