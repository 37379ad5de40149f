import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The field of a recovery code, at most 64 characters.
TextField {
    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    input.maximumLength: 64
    leadingIcon.source: Icons.iconLock
    placeholder.text: ""
}
