import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The header's right end: one button per side panel, the overflow button and
// the leave button. What does not fit into the parent's width moves into the
// overflow dialog, from the right, two slots at once first; the leave button
// goes last.
Row {
    id: root

    // How many slots are short, what each available button is worth and
    // whether one is shown (see internal.layout).
    readonly property alias fitting: internal.layout
    readonly property int itemSize: DesignTokens.sizeHeightButtonXxLarge
    readonly property alias leaveRoomButton: leaveButton
    readonly property alias menuRow: menuRowItem
    readonly property alias overflowButton: overflowButtonItem
    readonly property alias panelButtons: internal.panelButtons

    Accessible.ignored: true
    layoutDirection: Qt.LeftToRight
    spacing: menuRowItem.spacing

    ControlRow {
        id: menuRowItem

        Accessible.name: I18n.dTr("accessible", "tr_sidebar_menu")
        spacing: root.spacing

        ButtonMenuParticipants {
            id: participants

            show: internal.shown(this)
        }
        ButtonMenuRoomChat {
            id: chat

            show: internal.shown(this)
        }
        ButtonMenuTranscription {
            id: transcription

            show: internal.shown(this)
        }
        ButtonMenuFileShare {
            id: fileShare

            show: internal.shown(this)
        }
        ButtonMenuToolbox {
            id: toolbox

            show: internal.shown(this)
        }
        ButtonMenuSettings {
            id: settings

            show: internal.shown(this)
        }
        ButtonMenuStructuredRoomList {
            id: roomList

            show: internal.shown(this)
        }
        ButtonMenuSecondaryMenuDialog {
            id: overflowButtonItem

            dialogSecondaryMenu.includeChat: !chat.visible
            dialogSecondaryMenu.includeFileShare: !fileShare.visible
            dialogSecondaryMenu.includeLeaveRoom: !leaveButton.visible
            dialogSecondaryMenu.includeParticipants: !participants.visible
            dialogSecondaryMenu.includeSettings: !settings.visible
            dialogSecondaryMenu.includeStructuredRoomList: !roomList.visible
            dialogSecondaryMenu.includeToolbox: !toolbox.visible
            dialogSecondaryMenu.includeTranscription: !transcription.visible
            show: internal.layout.hidden >= 2
        }
    }
    ButtonMenuLeaveRoom {
        id: leaveButton

        show: internal.layout.hidden < internal.layout.available.length
    }

    QtObject {
        id: internal

        readonly property var panelButtons: [participants, chat, transcription, fileShare, toolbox, settings, roomList]

        // k, the slots to hide, over the available buttons of the row (the
        // overflow button among them) and the leave button.
        readonly property var layout: {
            const available = panelButtons.filter(button => button.actionAvailable);
            available.push(overflowButtonItem);
            const n = available.length;
            const slots = n + 1;
            const w = root.itemSize + root.spacing;
            const needed = slots * w - root.spacing;
            const parentWidth = root.parent ? Math.max(0, Number(root.parent.width) || 0) : needed;
            const free = parentWidth - needed;
            const hidden = free >= 0 ? 0 : 1 + Math.trunc(-free / w);
            return {
                "available": available,
                "hidden": hidden,
                "priorities": available.map((button, i) => i >= n - 2 ? 2 : n - (i + 1))
            };
        }

        // A panel button shows while fewer slots are short than its priority.
        function shown(button) {
            const index = layout.available.indexOf(button);
            return index >= 0 && layout.hidden < layout.priorities[index];
        }
    }
}
