import QtQuick
import Zentra

// The glyph of a check box's or radio button's state. The glyphs arrive as
// url-typed properties that carry icon-font strings; their string form becomes
// the icon's source. Any check state other than checked or partially checked
// shows the unchecked glyph; a disabled indicator always takes colorDisabled.
Icon {
    id: root

    property int checkState: Qt.Unchecked
    property bool checked: false
    property color colorChecked
    property color colorDisabled
    property color colorUnchecked
    property url sourceChecked
    property url sourcePartiallyChecked
    property url sourceUnchecked

    color: enabled ? colorUnchecked : colorDisabled
    source: String(sourceUnchecked)

    // Each change of checked overwrites checkState (and any binding on it).
    onCheckedChanged: checkState = checked ? Qt.Checked : Qt.Unchecked

    Item {
        states: [
            State {
                name: "checked"
                when: root.checkState === Qt.Checked

                PropertyChanges {
                    color: root.enabled ? root.colorChecked : root.colorDisabled
                    source: String(root.sourceChecked)
                    target: root
                }
            },
            State {
                name: "partially_checked"
                extend: "checked"
                when: root.checkState === Qt.PartiallyChecked

                PropertyChanges {
                    source: String(root.sourcePartiallyChecked)
                    target: root
                }
            }
        ]
    }
}
