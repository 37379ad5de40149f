import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The menu of a directory room's "more options" button: the room's details.
// It exists only while open and closes when its room or its button goes.
Loader {
    id: root

    readonly property bool isOpen: !!internal.menu && internal.menu.isOpen === true
    readonly property Item targetItem: internal.targetItem

    function close() {
        if (internal.menu)
            internal.menu.close();
    }

    function open(room, targetItem) {
        console.assert(!!room, "no room provided");
        if (!room)
            return;
        active = false;
        internal.room = room;
        internal.targetItem = targetItem || null;
        active = true;
        if (internal.menu)
            internal.menu.open();
    }

    active: false

    onActiveChanged: {
        if (!active) {
            internal.room = null;
            internal.targetItem = null;
        }
    }

    QtObject {
        id: internal

        // (Untyped: the loader hands its menu over as a plain object.)
        readonly property var menu: root.item
        property var room: null
        property Item targetItem: null

        onRoomChanged: {
            if (!room && root.active)
                root.close();
        }
        onTargetItemChanged: {
            if (!targetItem && root.active)
                root.close();
        }
    }

    sourceComponent: SelectMenu {
        id: menu

        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
        behavior.attached.target: internal.targetItem ? internal.targetItem : menu
        behavior.attached.verticalMargin: internal.targetItem ? internal.targetItem.height + DesignTokens.sizeSpacingXSmall : 0
        enabled: visible
        preferredWidth: DesignTokens.sizeWidthContextMenuSmall
        title: I18n.dTr("dialog", "tr_show_room_details")

        Connections {
            function onClosed() {
                root.active = false;
            }

            target: menu.popup
        }
        ListItemSelectMenuSingleLine {
            objectName: "DialogRoomContext details"
            text: I18n.dTr("dialog", "tr_show_room_details")
            width: parent ? parent.width : 0

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconInfoOutline
            }

            onClicked: {
                const room = internal.room;
                menu.close();
                app.openRoomDetailsDialog(room, ContentRoomDetail.Subrooms);
            }
        }
    }
}
