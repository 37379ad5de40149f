import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The menu of a meeting row's "more options" button: editing the meeting on
// the web, the details of its room, and (for developers) cancelling it. It
// exists only while open and closes when its meeting or its button goes.
Loader {
    id: root

    readonly property bool isOpen: !!internal.menu && internal.menu.isOpen === true
    readonly property Item targetItem: internal.targetItem

    function close() {
        if (internal.menu)
            internal.menu.close();
    }

    function open(meeting, targetItem) {
        console.assert(!!meeting, "no meeting provided");
        if (!meeting)
            return;
        active = false;
        internal.meeting = meeting;
        internal.targetItem = targetItem || null;
        active = true;
        if (internal.menu)
            internal.menu.open();
    }

    active: false

    onActiveChanged: {
        if (!active) {
            internal.meeting = null;
            internal.targetItem = null;
        }
    }

    QtObject {
        id: internal

        // (Untyped: the loader hands its menu over as a plain object.)
        readonly property var menu: root.item
        property var meeting: null
        property Item targetItem: null

        onMeetingChanged: {
            if (!meeting && root.active)
                root.close();
        }
        onTargetItemChanged: {
            if (!targetItem && root.active)
                root.close();
        }
    }

    sourceComponent: SelectMenu {
        id: menu

        readonly property bool developerEntries: App.devMode && !!app.settingsDev && app.settingsDev.developerMenuOptions.value

        component ActionRow: ListItemSelectMenuSingleLine {
            id: actionRow

            property string iconName: ""

            width: parent ? parent.width : 0

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: actionRow.iconName
            }
        }

        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
        behavior.attached.target: internal.targetItem ? internal.targetItem : menu
        behavior.attached.verticalMargin: internal.targetItem ? internal.targetItem.height + DesignTokens.sizeSpacingXSmall : 0
        enabled: visible
        preferredWidth: DesignTokens.sizeWidthContextMenuSmall
        title: I18n.dTr("control", "tr_meeting_options")

        Connections {
            function onClosed() {
                root.active = false;
            }

            target: menu.popup
        }

        ActionRow {
            iconName: Icons.iconEdit
            objectName: "DialogMeetingContext edit"
            text: I18n.dTr("meeting", "tr_edit_meeting")
            visible: !!internal.meeting

            onClicked: {
                App.meetingManager.requestEditMeetingUrl(internal.meeting.id);
                menu.close();
            }
        }
        ListDivider {
            visible: !!internal.meeting && !!internal.meeting.room
            width: parent ? parent.width : 0
        }
        ActionRow {
            iconName: Icons.iconInfoOutline
            objectName: "DialogMeetingContext details"
            text: I18n.dTr("dialog", "tr_show_room_details")
            visible: !!internal.meeting && !!internal.meeting.room

            onClicked: {
                app.openRoomDetailsDialog(internal.meeting.room, ContentRoomDetail.Subrooms);
                menu.close();
            }
        }
        ListDivider {
            visible: menu.developerEntries && !!internal.meeting
            width: parent ? parent.width : 0
        }
        ActionRow {
            iconName: Icons.iconCancel
            objectName: "DialogMeetingContext cancel"
            text: "Cancel meeting [dev]"
            visible: menu.developerEntries && !!internal.meeting

            onClicked: {
                App.meetingManager.requestCancel(internal.meeting.id);
                menu.close();
            }
        }
    }
}
