import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import Zentra
import Zentra.Controls

// A multi-line text field: a plain-text editor in a flickable that scrolls only
// once the text outgrows the field and then follows the cursor. Enter submits
// (accepted), Shift+Enter breaks the line while line breaks are allowed, Tab
// and Shift+Tab move on, and the release of Escape drops focus.
BaseInput {
    id: root

    property string accessiblePlaceholder: placeholderText.text
    property bool allowErrorIcon: true
    property color colorInputText
    property color colorInputTextDisabled
    property color colorPlaceholder
    property color colorPlaceholderDisabled
    readonly property alias errorIcon: errorIconItem
    readonly property alias footerBar: footer
    readonly property alias footerBarDivider: divider
    readonly property alias input: textEdit
    readonly property alias inputFlickable: flickable
    // Without line breaks, none gets in: neither by Shift+Enter nor by a paste.
    property bool inputAllowLineBreaks: true
    readonly property alias placeholder: placeholderText
    // Control characters other than line breaks (typed or pasted) are taken
    // out of the text rather than shown as boxes.
    property bool removeControlCharacters: false
    property T.ScrollBar scrollBar: null
    property alias text: textEdit.text

    signal accepted(var event)

    activeFocusWhenPressed: false
    // The editor spans the whole field; its margins keep it off icon and trailing row.
    content.anchors.left: background.left
    content.anchors.leftMargin: 0
    content.anchors.right: background.right
    content.anchors.rightMargin: 0
    cursorShape: Qt.IBeamCursor
    cursorShapeArea.shape: Qt.IBeamCursor
    displayFocus: textEdit.activeFocus

    onPressed: textEdit.forceActiveFocus(Qt.MouseFocusReason)

    Connections {
        function onDoubleClicked() {
            textEdit.selectAll();
        }

        target: root.mouseArea
    }

    QtObject {
        id: internal

        readonly property real borderWidth: root.background.border.width
        // The room of the editor: the field less the footer bar and its margin when shown.
        readonly property real availableHeight: root.targetHeight - (footer.visible ? footer.height + borderWidth : 0)
        readonly property real leftMargin: root.leadingIcon.width + root.spacingLeft + (root.leadingIcon.width > 0 ? root.spacing / 2 : 0)
        readonly property real rightMargin: root.trailing.width + root.spacingRight + (root.trailing.width > 0 ? root.spacing / 2 : 0)
        readonly property bool scrolls: textEdit.height + flickable.topMargin + flickable.bottomMargin > availableHeight

        // Scrolls so that the cursor stays in view.
        function followCursor() {
            const cursor = textEdit.cursorRectangle;
            const bottomMargin = flickable.bottomMargin;
            if (flickable.contentY >= cursor.y)
                flickable.contentY = cursor.y - bottomMargin;
            else if (flickable.contentY + flickable.height <= cursor.y + cursor.height + bottomMargin)
                flickable.contentY = cursor.y + cursor.height - flickable.height + bottomMargin;
        }
    }

    StateGroup {
        states: [
            State {
                name: "disabled"
                when: !root.enabled

                PropertyChanges {
                    target: textEdit
                    color: root.colorInputTextDisabled
                    readOnly: true
                }
                PropertyChanges {
                    target: placeholderText
                    color: root.colorPlaceholderDisabled
                }
            },
            State {
                name: "error"
                when: root.displayError

                PropertyChanges {
                    target: errorIconItem
                    active: root.allowErrorIcon && errorIconItem.sourceIsSet
                }
            }
        ]
    }

    Flickable {
        id: flickable

        // Inside the border only while it scrolls (and clips); otherwise it
        // lies over the border by the border's width.
        readonly property real inset: internal.scrolls ? internal.borderWidth : -internal.borderWidth

        T.ScrollBar.vertical: root.scrollBar
        anchors.fill: parent
        anchors.bottomMargin: inset + root.targetHeight - internal.availableHeight
        anchors.leftMargin: inset
        anchors.rightMargin: inset
        anchors.topMargin: inset
        boundsBehavior: Flickable.StopAtBounds
        clip: internal.scrolls
        contentHeight: textEdit.height
        contentWidth: width
        interactive: internal.scrolls

        TextEdit {
            id: textEdit

            Accessible.name: root.accessiblePlaceholder
            activeFocusOnTab: root.enabled
            color: root.colorInputText
            // (Meant to stay enabled in a disabled field while it has text; Qt
            // disables every item below a disabled one, so it is read-only and
            // its text selectable by the program and copyable, not by the mouse.)
            // Laid out as wide as the field inside its border whether it scrolls
            // or not; only its place follows the inset. (A width and paddings
            // that followed the inset would lay the text out anew each time
            // the field starts or stops scrolling, which decides the height
            // that decides whether it scrolls.)
            leftPadding: internal.leftMargin - internal.borderWidth
            rightPadding: internal.rightMargin - internal.borderWidth
            selectByMouse: true
            width: root.width - 2 * internal.borderWidth
            x: internal.borderWidth - flickable.inset
            // A text with a very long word wraps anywhere: Qt would measure
            // the word to its end again for every line it fills.
            wrapMode: longWordWatcher.longWord ? QQ.TextEdit.WrapAnywhere : QQ.TextEdit.Wrap

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                    event.accepted = true;
                    if (event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
                        FocusTool.focusNextInFocusChain(textEdit);
                    else
                        FocusTool.focusPrevInFocusChain(textEdit);
                    return;
                }
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    // (The keypad's Enter carries the keypad modifier: it does not count.)
                    const modifiers = event.modifiers & ~Qt.KeypadModifier;
                    if (modifiers !== Qt.ShiftModifier) {
                        event.accepted = true;
                        root.accepted(event);
                    } else if (!root.inputAllowLineBreaks) {
                        event.accepted = true;
                    }
                }
            }
            Keys.onReleased: event => {
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true;
                    textEdit.focus = false;
                } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                    internal.followCursor();
                }
            }
            onCursorRectangleChanged: internal.followCursor()
            onTextChanged: {
                if (!root.inputAllowLineBreaks)
                    root._removeFromInput(textEdit, /[\n\r\u2028\u2029]+/g);
                if (root.removeControlCharacters)
                    root._removeFromInput(textEdit, /[\u0000-\u0009\u000b\u000c\u000e-\u001f\u007f-\u009f]+/g);
            }

            TapHandler {
                onDoubleTapped: textEdit.selectAll()
            }

            Text {
                id: placeholderText

                accessible: false
                color: root.colorPlaceholder
                elide: QQ.Text.ElideRight
                text: "Placeholder"
                visible: textEdit.text === "" && textEdit.preeditText === ""
                width: parent.width - parent.leftPadding - parent.rightPadding
                x: parent.leftPadding
                y: parent.topPadding
            }

            NativeTextContextMenu {
                target: textEdit
            }

            LongWordWatcher {
                id: longWordWatcher

                target: textEdit
            }

            ShapedTextCache {
                target: textEdit
            }
        }
    }

    Rectangle {
        id: footer

        anchors.bottom: parent.bottom
        anchors.bottomMargin: internal.borderWidth
        anchors.left: parent.left
        anchors.leftMargin: internal.borderWidth
        anchors.right: parent.right
        anchors.rightMargin: internal.borderWidth
        color: "transparent"
        height: 40
        parent: root.background
        visible: false

        Rectangle {
            id: divider

            anchors.left: parent.left
            anchors.right: parent.right
            color: root.colorBorder.up
            height: 1
        }
    }

    Icon {
        id: errorIconItem

        active: false
        color: root.colorError
        parent: root.trailing
    }
}
