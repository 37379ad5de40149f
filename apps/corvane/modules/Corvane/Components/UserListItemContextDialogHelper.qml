import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// Opens the user context dialog from a row of a participant list: the row's
// menu button toggles it at the row's background, and a right click (any
// click with touch) opens it at the click. Both open it under "userlist", as
// the participant row does, so the toggle and the upkeep below also close a
// dialog that a click opened.
Object {
    id: root

    readonly property string category: "userlist"
    readonly property bool hasContextDialog: !!app.dialogUserContext && app.dialogUserContext.isOpen && !!user
                                             && app.dialogUserContext.user === user
                                             && app.dialogUserContext.category === category
    property MouseArea mouseArea: null
    property Item rootItem: null
    property Item target: null
    property User user: null

    function toggleUserContextDialog() {
        const dialog = app.dialogUserContext;
        if (!dialog)
            return;
        if (hasContextDialog)
            dialog.close();
        else if (target)
            dialog.openAtItem(user, target, category);
        else if (Platform.deviceMobile)
            dialog.openAtItem(user, null, category);
    }

    Component.onCompleted: internal.shownUser = user
    onTargetChanged: {
        if (!target && hasContextDialog)
            app.dialogUserContext.close();
    }
    onUserChanged: {
        // (hasContextDialog already names the new user here: ask the dialog.)
        const dialog = app.dialogUserContext;
        if (dialog && dialog.isOpen && dialog.category === category && internal.shownUser
                && dialog.user === internal.shownUser)
            dialog.updateTargetItem(rootItem);
        internal.shownUser = user;
    }

    QtObject {
        id: internal

        // The user the last upkeep saw.
        property User shownUser: null
    }

    Connections {
        function onClicked(mouse) {
            const dialog = app.dialogUserContext;
            if (!dialog || !root.rootItem)
                return;
            if (Platform.primaryInputDeviceMouse && mouse.button !== Qt.RightButton)
                return;
            const point = root.mouseArea.mapToItem(root.rootItem, mouse.x, mouse.y);
            dialog.openAtPoint(root.user, root.rootItem, point, root.category);
        }

        target: root.mouseArea
    }
}
