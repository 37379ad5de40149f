import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The field of a recovery code (no fixed form), at most 64 characters.
TextField {
    implicitWidth: parent ? parent.width : 0
    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    input.maximumLength: 64
    leadingIcon.source: Icons.iconLockReset
    placeholder.text: I18n.dTr("entry", "tr_recovery_code_placeholder")
}
