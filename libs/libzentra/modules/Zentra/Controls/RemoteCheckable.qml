import QtQml
import Zentra

// The check state of |target| belongs to its owner: every change of
// remoteChecked is written to target.checked, and a toggle by the user (click,
// key or accessibility action) is undone at once and reported as wantsToggle().
Object {
    id: root

    property bool remoteChecked: false
    property QtObject target: null

    signal wantsToggle

    Component.onCompleted: {
        internal.remembered = remoteChecked;
        if (target && remoteChecked)
            target.checked = remoteChecked;
    }
    onRemoteCheckedChanged: {
        internal.remembered = remoteChecked;
        if (target)
            target.checked = remoteChecked;
    }

    QtObject {
        id: internal

        property bool remembered: false
    }

    Connections {
        function onToggled() {
            root.target.checked = internal.remembered;
            root.wantsToggle();
        }

        target: root.target
    }
}
