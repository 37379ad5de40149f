import QtQuick
import Zentra

// A titled section of rows that screen readers see as a list named |name|;
// hidden from them while disabled or behind an open dialog.
Column {
    property string name: ""

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.name: name
    Accessible.role: Accessible.List
}
