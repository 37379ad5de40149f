import QtQuick
import Zentra

// Stand-in: replaced by the real type later.
Icon {
    id: root

    property int checkState: Qt.Unchecked
    property bool checked: false
    property color colorChecked
    property color colorDisabled
    property color colorUnchecked
    property string sourceChecked: ""
    property string sourcePartiallyChecked: ""
    property string sourceUnchecked: ""

    onCheckedChanged: checkState = checked ? Qt.Checked : Qt.Unchecked
    color: !enabled ? colorDisabled : checkState === Qt.Unchecked ? colorUnchecked : colorChecked
    source: checkState === Qt.Checked ? sourceChecked
            : checkState === Qt.PartiallyChecked ? sourcePartiallyChecked : sourceUnchecked
}
