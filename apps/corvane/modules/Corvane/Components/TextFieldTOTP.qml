import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The field of a six-digit one-time code. The input mask lets only digits in,
// six at most, and keeps blanks after them; the cursor therefore always stands
// right after the last digit typed, or at the start of an empty field.
TextField {
    id: root

    readonly property bool invalidTokenLength: text.length !== 6

    function _keepCursorAtText() {
        if (input.text.length === 0) {
            if (input.cursorPosition !== 0)
                input.cursorPosition = 0;
        } else if (input.cursorPosition > input.text.length) {
            input.cursorPosition = input.text.length;
        }
    }

    implicitWidth: parent ? parent.width : 0
    input.inputMask: "999999"
    input.inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    leadingIcon.source: Icons.iconSecurity
    placeholder.text: I18n.dTr("entry", "tr_totp_placeholder")

    input.onCursorPositionChanged: _keepCursorAtText()
    // (After the press that brought the focus has placed the cursor.)
    onDisplayFocusChanged: toEnd.restart()

    Timer {
        id: toEnd

        interval: 0

        onTriggered: {
            if (root.input.text.length > 0)
                root.input.cursorPosition = root.input.text.length;
        }
    }
}
