import QtQuick

// The point |offset| of |target| in scene coordinates, computed on changes of
// offset or target and, with enableAutoUpdates, every 16 ms while the target
// is visible (and once more when it shows again).
Item {
    id: root

    property bool enableAutoUpdates: false
    property point offset: Qt.point(0, 0)
    readonly property point position: internal.position
    property Item target: root

    Component.onCompleted: internal.refresh()
    onOffsetChanged: internal.refresh()
    onTargetChanged: internal.refresh()

    QtObject {
        id: internal

        property point position: Qt.point(0, 0)

        function refresh() {
            position = root.target ? root.target.mapToItem(null, root.offset.x, root.offset.y) : Qt.point(0, 0);
        }
    }

    Timer {
        interval: 16
        repeat: true
        running: root.enableAutoUpdates && !!root.target && root.target.visible
        triggeredOnStart: true

        onTriggered: internal.refresh()
    }
}
