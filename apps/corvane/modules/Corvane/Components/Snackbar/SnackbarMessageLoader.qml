import QtQuick

// Shows one message's card while its condition (load) holds, and keeps it
// while it fades out; a condition that returns during the fade brings the same
// card back. An inactive message takes no room in its column.
Loader {
    id: root

    property int __activationCount: 0
    property int __postponeCount: 0
    property bool __postponed: false
    property bool _keepLoaded: false
    property bool load: true
    property Component snackbar: null

    active: load || _keepLoaded
    sourceComponent: snackbar
    visible: active
    width: parent ? parent.width : 0

    onLoaded: _keepLoaded = true

    Connections {
        function onHidden() {
            if (!root.load)
                root._keepLoaded = false;
        }

        ignoreUnknownSignals: true
        target: root.item
    }
}
