import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls

// A clickable control: a mouse area holding the control's content, hover,
// focus on press, the keyboard focus ring, and keyboard or screen-reader
// activation that reaches the same click handlers with a null mouse.
KeyboardControl {
    id: root

    property int acceptedButtons: mouseArea.enabled ? Qt.LeftButton : Qt.NoButton
    property bool activeFocusWhenPressed: true
    property bool checkable: false
    property bool checked: false
    default property alias __data: mouseArea.data
    property int cursorShape: acceptedButtons !== Qt.NoButton ? Qt.PointingHandCursor : Qt.ArrowCursor
    readonly property bool hasKeyboardFocus: FocusTool.isKeyboardLastFocusReason && enabled
                                             && (activeFocus || ZentraUtils.hasItemAsAncestor(root, Window.activeFocusItem))
    property bool hoverEnabled: false
    property bool interactive: true
    readonly property bool isHovered: enabled && hoverEnabled && (hoverHandler.hovered || (mouseArea.hoverEnabled && mouseArea.containsMouse) || hasKeyboardFocus)
    readonly property bool isPressed: mouseArea.pressed
    readonly property alias mouseArea: mouseArea
    property bool mouseInteractionEnabled: true
    readonly property alias visualFocusIndicator: focusIndicator

    // |mouse| is null when a key or an accessibility action caused the signal.
    signal clicked(var mouse)
    signal pressAndHold(var mouse)
    signal pressed(var mouse)
    signal released(var mouse)

    Accessible.checkable: checkable
    Accessible.checked: checked
    Keys.enabled: keyboardInteractionEnabled && visible && enabled
    activeFocusOnKeyboardNav: true
    activeFocusOnTab: true

    onKeyInteractPressed: event => {
        if (event)
            event.accepted = true;
        root.released(null);
        root.clicked(null);
    }

    HoverHandler {
        id: hoverHandler

        enabled: root.hoverEnabled && Platform.primaryInputDeviceMouse && !root.DialogCheck.isBehindDialog
    }

    MouseArea {
        id: mouseArea

        acceptedButtons: root.acceptedButtons
        anchors.fill: parent
        cursorShape: Platform.primaryInputDeviceMouse ? root.cursorShape : Qt.ArrowCursor
        enabled: root.interactive && root.mouseInteractionEnabled
        hoverEnabled: root.hoverEnabled

        onClicked: mouse => root.clicked(mouse)
        onPressAndHold: mouse => root.pressAndHold(mouse)
        onPressed: mouse => {
            if (root.activeFocusWhenPressed)
                root.forceActiveFocus(Qt.MouseFocusReason);
            root.pressed(mouse);
        }
        onReleased: mouse => root.released(mouse)
    }

    VisualFocusIndicator {
        id: focusIndicator

        target: root
    }
}
