import QtQuick
import Zentra
import ruzazu

// Opens the user context dialog of the main window for a participant shown on
// a video tile: on a right click, on press-and-hold or double tap with touch,
// and from the tile's corner button through openDialog(). It also tells when
// the pointer rests in the tile's top-right corner, where the tile shows that
// button. Disabling the helper stops all of it.
Item {
    id: root

    readonly property bool activeCornerIsHovered: cornerHover.hovered
    property Item contextDialogParent: root
    property bool enableActiveCorner: false
    readonly property Item instigator: internal.instigator
    readonly property bool isContextDialogOpen: !!app.dialogUserContext && app.dialogUserContext.isOpen
                                                && !!contextDialogParent
                                                && app.dialogUserContext.targetItem === contextDialogParent
    property real minActiveCornerSize: 0
    property User user: null

    function isOpenedDueToInstigator(item) {
        return isContextDialogOpen && !!item && item === internal.instigator;
    }

    function openDialog(pointInGlobalSpace, margin, instigator) {
        if (!contextDialogParent)
            return;
        if (instigator && instigator === internal.instigator)
            return;
        if (!app.dialogUserContext)
            return;
        const point = contextDialogParent.mapFromGlobal(pointInGlobalSpace.x, pointInGlobalSpace.y);
        app.dialogUserContext.openAtPoint(user, contextDialogParent, point, "default", true, margin);
        internal.instigator = instigator || null;
    }

    onIsContextDialogOpenChanged: {
        if (!isContextDialogOpen)
            internal.instigator = null;
    }

    QtObject {
        id: internal

        property Item instigator: null

        function openAtPointer(position) {
            if (!root.contextDialogParent || !app.dialogUserContext)
                return;
            const point = root.mapToItem(root.contextDialogParent, position.x, position.y);
            app.dialogUserContext.openAtPoint(root.user, root.contextDialogParent, point, "default", false,
                                              Qt.point(0, 0));
        }
    }

    TapHandler {
        id: rightClick

        acceptedButtons: Qt.RightButton
        enabled: root.enabled && !Platform.primaryInputDeviceTouch

        onTapped: eventPoint => internal.openAtPointer(eventPoint.position)
    }

    Loader {
        active: root.enabled && Platform.primaryInputDeviceTouch
        anchors.fill: parent

        sourceComponent: MouseArea {
            pressAndHoldInterval: 300

            onDoubleClicked: mouse => internal.openAtPointer(Qt.point(mouse.x, mouse.y))
            onPressAndHold: mouse => internal.openAtPointer(Qt.point(mouse.x, mouse.y))
        }
    }

    Item {
        id: activeCorner

        anchors.right: parent.right
        anchors.top: parent.top
        enabled: root.enabled && root.enableActiveCorner && !Platform.primaryInputDeviceTouch
        height: width
        objectName: "activeCorner"
        width: Math.max(root.minActiveCornerSize, 0.2 * root.width)

        HoverHandler {
            id: cornerHover

            enabled: activeCorner.enabled
            grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByAnything
        }
    }
}
