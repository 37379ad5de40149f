import QtQuick
import QtQuick.Controls as QQC
import Zentra

// The edit menu of a text item on a right click: Cut, Copy, Paste and Select
// all. Placed as a child of the item it serves (target), where a mouse is the
// primary input on the desktop systems. The cursor and selection of the click
// are saved and put back before Cut and Paste and when the menu is dismissed,
// so a target that drops its selection when it loses focus gets it back.
MouseArea {
    id: root

    // A single-line input that hides its text; a target without echoMode never does.
    readonly property bool _isPasswordField: target.echoMode !== undefined && target.echoMode !== 0
    required property var target

    acceptedButtons: Qt.RightButton
    anchors.fill: parent
    cursorShape: Qt.IBeamCursor
    enabled: Platform.primaryInputDeviceMouse && (Platform.osMacOS || Platform.osWindows || Platform.osLinux)

    onClicked: mouse => {
        root.target.forceActiveFocus(Qt.MouseFocusReason);
        internal.save();
        contextMenu.popup(mouse.x, mouse.y);
    }

    QtObject {
        id: internal

        property bool actionTriggered: false
        property int curPos: 0
        property int selectEnd: 0
        property int selectStart: 0
        property string selectedText: ""

        function restore() {
            root.target.cursorPosition = curPos;
            root.target.select(selectStart, selectEnd);
        }

        function save() {
            actionTriggered = false;
            selectedText = root.target.selectedText;
            selectStart = root.target.selectionStart;
            selectEnd = root.target.selectionEnd;
            curPos = root.target.cursorPosition;
        }
    }

    QQC.Menu {
        id: contextMenu

        // The menu took focus while open (a system menu would not have): the
        // target gets it back.
        onClosed: {
            if (!internal.actionTriggered)
                internal.restore();
            root.target.forceActiveFocus(Qt.PopupFocusReason);
        }

        QQC.MenuItem {
            enabled: !root.target.readOnly && !root._isPasswordField && internal.selectedText !== ""
            text: qsTranslate("control", "tr_cut")

            onTriggered: {
                internal.actionTriggered = true;
                internal.restore();
                root.target.cut();
            }
        }
        QQC.MenuItem {
            enabled: !root._isPasswordField && internal.selectedText !== ""
            text: qsTranslate("control", "tr_copy")

            onTriggered: {
                internal.actionTriggered = true;
                ZentraUtils.copyToClipboard(internal.selectedText);
            }
        }
        QQC.MenuItem {
            enabled: !root.target.readOnly && root.target.canPaste
            text: qsTranslate("control", "tr_paste")

            onTriggered: {
                internal.actionTriggered = true;
                internal.restore();
                root.target.paste();
            }
        }
        QQC.MenuSeparator {
        }
        QQC.MenuItem {
            text: qsTranslate("control", "tr_select_all")

            onTriggered: {
                internal.actionTriggered = true;
                root.target.selectAll();
            }
        }
    }
}
