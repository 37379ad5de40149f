import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Controls

// A one-line text field with a placeholder. The field itself takes no focus:
// its input is the Tab stop, and a press anywhere on the field focuses it. The
// text is plain throughout. Escape is acted on at its release, so that its
// press still reaches the application's shortcuts.
BaseInput {
    id: root

    property color colorInputText
    property color colorInputTextDisabled
    property color colorPlaceholder
    property color colorPlaceholderDisabled
    property bool defocusOnEscape: true
    // Control characters (typed or pasted, line breaks included) are taken out
    // of the text rather than shown as boxes.
    property bool removeControlCharacters: false
    readonly property alias errorIcon: errorIconItem
    readonly property alias input: textInput
    readonly property alias placeholder: placeholderText
    property alias text: textInput.text

    signal textInputKeyPressed(var event)

    // Empty text, cursor at the start.
    function clear() {
        textInput.clear();
        textInput.cursorPosition = 0;
    }

    activeFocusWhenPressed: false
    cursorShape: Qt.IBeamCursor
    cursorShapeArea.shape: Qt.IBeamCursor
    displayFocus: textInput.activeFocus

    onPressed: textInput.forceActiveFocus(Qt.MouseFocusReason)

    Connections {
        function onDoubleClicked() {
            textInput.selectAll();
        }

        target: root.mouseArea
    }

    // The field's own states beside those of the frame.
    StateGroup {
        states: [
            State {
                name: "disabled"
                when: !root.enabled

                PropertyChanges {
                    target: textInput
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
                    active: errorIconItem.sourceIsSet
                }
            }
        ]
    }

    TextInput {
        id: textInput

        Accessible.name: placeholderText.text
        activeFocusOnTab: root.enabled
        anchors.fill: parent
        clip: true
        color: root.colorInputText
        // (Meant to stay enabled in a disabled field while it has text; Qt
        // disables every item below a disabled one, so it is read-only and its
        // text selectable by the program and copyable, not by the mouse.)
        selectByMouse: true
        verticalAlignment: QQ.TextInput.AlignVCenter

        Keys.onPressed: event => root.textInputKeyPressed(event)
        onTextChanged: {
            if (root.removeControlCharacters)
                root._removeFromInput(textInput, /[\u0000-\u001f\u007f-\u009f]+/g);
        }
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Escape && root.defocusOnEscape) {
                event.accepted = true;
                FocusTool.focusNextInFocusChain(textInput);
            }
        }

        TapHandler {
            onDoubleTapped: textInput.selectAll()
        }

        Text {
            id: placeholderText

            accessible: false
            anchors.verticalCenter: parent.verticalCenter
            color: root.colorPlaceholder
            elide: QQ.Text.ElideRight
            text: "Placeholder"
            visible: textInput.text === "" && textInput.preeditText === ""
            width: parent.width
        }

        NativeTextContextMenu {
            target: textInput
        }

        ShapedTextCache {
            target: textInput
        }
    }

    Icon {
        id: errorIconItem

        active: false
        color: root.colorError
        parent: root.trailing
    }
}
