import QtQuick

// What the more-options button of a room list's row does: the room context
// menu at the button (opened, or closed while it is open there) when the list
// allows it, else the room details dialog on its subroom page.
QtObject {
    id: moreOptions

    property bool allowContextMenu: false
    // The ListItemPlatformRoom whose button this serves.
    property ListItemPlatformRoom roomRow: null

    readonly property Connections buttonConnection: Connections {
        function onClicked() {
            moreOptions.trigger();
        }

        target: moreOptions.roomRow ? moreOptions.roomRow.moreOptionsButton : null
    }

    function trigger() {
        const room = roomRow ? roomRow.room : null;
        if (!room)
            return;
        if (allowContextMenu) {
            if (roomRow.contextDialogIsOpen)
                app.dialogRoomContext.close();
            else if (app.dialogRoomContext)
                app.dialogRoomContext.open(room, roomRow.moreOptionsButton);
        } else if (app.openRoomDetailsDialog) {
            app.openRoomDetailsDialog(room, ContentRoomDetail.Subrooms);
        }
    }
}
