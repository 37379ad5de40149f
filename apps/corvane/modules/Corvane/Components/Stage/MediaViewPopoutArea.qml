import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style
import Corvane.Style.Tokens

// The mouse handling over shared content: a double click pops the content
// window out or in (or toggles the top-layer view where that exists), a right
// click opens the pop-out menu at the pointer, and the pop-out button sits in
// the top-right corner. Every click also reaches the items below.
Loader {
    id: root

    property bool displayMediaDisplayControls: true

    anchors.fill: parent

    sourceComponent: MouseArea {
        id: area

        readonly property alias displayControls: controls
        readonly property alias popoutMenu: menu

        acceptedButtons: Qt.LeftButton | Qt.RightButton
        objectName: "MediaViewPopoutArea area"
        pressAndHoldInterval: Style.pressAndHoldInterval
        propagateComposedEvents: true

        onClicked: mouse => {
            mouse.accepted = false;
            if (app.allowTopLayerMediaView)
                return;
            if (mouse.button === Qt.RightButton)
                menu.openAtPoint(area, Qt.point(mouse.x, mouse.y));
        }
        onDoubleClicked: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return;
            if (app.allowTopLayerMediaView)
                app.helpers.toggleTopLayerMediaView();
            else
                app.helpers.toggleMediaPopOutWindow();
        }
        onPressAndHold: mouse => {
            mouse.accepted = false;
            if (Platform.deviceMobile && app.allowTopLayerMediaView)
                app.helpers.toggleTopLayerMediaView();
        }

        MediaDisplayControls {
            id: controls

            anchors.margins: DesignTokens.sizeSpacingXSmall
            anchors.right: parent.right
            anchors.top: parent.top
            show: root.displayMediaDisplayControls
        }
        SelectMenuPopoutContent {
            id: menu

            checked: app.mediaWindowPoppedOut
            objectName: "MediaViewPopoutArea menu"

            onClicked: app.helpers.toggleMediaPopOutWindow()
        }
    }
}
