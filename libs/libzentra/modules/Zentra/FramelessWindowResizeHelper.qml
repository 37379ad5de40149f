import QtQuick
import Zentra

// Moves and resizes a frameless window with the mouse: a left press starts a
// resize on one of the window's resize borders and a move anywhere else, the
// window follows the pointer until the release, and the cursor shows what a
// press would do there. What a double click means is left to the owner.
MouseArea {
    id: root

    property ZentraFramelessWindow targetWindow: null

    signal doubleTapped

    acceptedButtons: Qt.LeftButton
    cursorShape: targetWindow ? targetWindow.suggestedCursor : Qt.ArrowCursor
    hoverEnabled: true
    implicitHeight: parent ? parent.height : 0
    implicitWidth: parent ? parent.width : 0

    onDoubleClicked: doubleTapped()
    onPressed: mouse => {
        // Accepted, so that the area keeps the pointer until the release.
        mouse.accepted = true;
        if (targetWindow)
            targetWindow.startMoveOrResize();
    }
    onReleased: {
        if (targetWindow)
            targetWindow.stopMoveOrResize();
    }
}
