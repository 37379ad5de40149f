import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The pop-out button over shared content: faded in while the pointer is over
// the content or the button has keyboard focus. Clicks reach the items below.
MouseArea {
    id: root

    readonly property alias button: popoutButton
    property bool show: true

    enabled: visible
    hoverEnabled: true
    implicitHeight: 400
    implicitWidth: 400
    objectName: "MediaDisplayControls"
    propagateComposedEvents: true
    visible: show && Platform.primaryInputDeviceMouse

    onClicked: mouse => mouse.accepted = false
    onDoubleClicked: mouse => mouse.accepted = false
    onPressAndHold: mouse => mouse.accepted = false
    onPressed: mouse => mouse.accepted = false
    onReleased: mouse => mouse.accepted = false

    ButtonVideoOverlay {
        id: popoutButton

        readonly property bool fadedIn: (Platform.osSupportsMultiWindow || Platform.osWasm)
                                        && (popoutButton.activeFocus || popoutButton.containsMouse || root.containsMouse)

        activeFocusOnTab: true
        anchors.right: parent.right
        anchors.top: parent.top
        icon.name: {
            if (Platform.osWasm)
                return app.displayTopLayerMediaView ? Icons.iconFullscreenExit : Icons.iconFullscreen;
            return Icons.iconPopout;
        }
        objectName: "MediaDisplayControls button"
        opacity: fadedIn ? 1 : 0
        text: {
            if (Platform.osWasm)
                return app.displayTopLayerMediaView ? I18n.dTr("control", "tr_minimize")
                                                    : I18n.dTr("control", "tr_maximize");
            return app.mediaWindowPoppedOut ? I18n.dTr("dialog", "tr_pop_in") : I18n.dTr("dialog", "tr_pop_out");
        }

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationNormal
            }
        }

        onClicked: {
            if (Platform.osSupportsMultiWindow)
                app.helpers.toggleMediaPopOutWindow();
            else
                app.helpers.toggleTopLayerMediaView();
        }
    }
}
