import QtQuick
import QtQuick.Controls as QQC

// An action whose check state its owner sets through remoteChecked; it never
// becomes checkable, so triggering it does not toggle it.
QQC.Action {
    id: root

    property bool remoteChecked: false

    checkable: false

    Component.onCompleted: {
        if (remoteChecked) {
            checked = true;
            checkable = false;
        }
    }
    onRemoteCheckedChanged: {
        checked = remoteChecked;
        checkable = false;
    }
}
