import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The field of a six-digit one-time code: the input mask lets only digits in,
// six at most.
TextField {
    id: root

    readonly property bool invalidTokenLength: text.length !== 6

    input.inputMask: "999999"
    input.inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
    leadingIcon.source: Icons.iconLock
    placeholder.text: ""

    // The mask keeps blanks after the digits; a click there would put the
    // cursor behind them, where no digit fits.
    input.onCursorPositionChanged: {
        if (input.cursorPosition > input.text.length)
            input.cursorPosition = input.text.length;
    }
}
