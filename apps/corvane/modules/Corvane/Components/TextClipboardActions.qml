import QtQuick
import Zentra
import Corvane.UIKit

// The right-click copy menu over a read-only text item (target): shown only
// while a mouse is the primary input and the target has selected text. The
// selection and cursor of the click are put back after the menu opens, so
// "Copy" copies what the user had selected and the selection stays in view.
// Left clicks pass through to the target.
Item {
    id: root

    property int curPos: 0
    property int selectEnd: 0
    property int selectStart: 0
    property var target: parent

    enabled: visible
    implicitHeight: parent ? parent.height : 0
    implicitWidth: parent ? parent.width : 0
    visible: Platform.primaryInputDeviceMouse && !!target && (target.selectedText ?? "") !== ""

    MouseArea {
        id: area

        acceptedButtons: Qt.RightButton
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor

        onClicked: mouse => {
            root.selectStart = root.target.selectionStart;
            root.selectEnd = root.target.selectionEnd;
            root.curPos = root.target.cursorPosition;
            menu.popup(root, mouse.x, mouse.y);
            root.target.cursorPosition = root.curPos;
            root.target.select(root.selectStart, root.selectEnd);
        }
    }

    Menu {
        id: menu

        objectName: "TextClipboardActions menu"

        ActionCopy {
            onTriggered: root.target.copy()
        }
    }
}
