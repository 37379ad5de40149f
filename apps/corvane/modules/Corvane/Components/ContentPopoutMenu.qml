import QtQuick
import Zentra
import Zentra.Controls as ZentraControls

// The right-click menu of a stage menu button that opens its content in a
// window of its own, or closes that window. The click passes on to the button.
ZentraControls.RightClickArea {
    id: root

    readonly property bool isOpen: menu.isOpen
    property var popoutContent: null

    function toggle() {
        menu.toggle();
    }

    anchors.fill: parent
    enabled: Platform.osSupportsMultiWindow && interactive && Platform.primaryInputDeviceMouse

    onClicked: mouse => mouse.accepted = false
    onPressed: mouse => {
        mouse.accepted = false;
        root.toggle();
    }

    SelectMenuPopoutContent {
        id: menu

        checked: !!root.popoutContent && root.popoutContent.isOpen === true
        objectName: "ContentPopoutMenu menu"

        onClicked: {
            if (root.popoutContent)
                root.popoutContent.toggle();
        }
    }
}
