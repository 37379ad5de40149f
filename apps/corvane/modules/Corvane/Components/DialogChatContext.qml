import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The group chat's menu, with the one entry "Copy chat history": only for a
// moderator while the chat holds messages, and it closes by itself when that
// ends. On desktops it opens at the point of the chat feed that was clicked,
// elsewhere centred.
DialogLoader {
    id: root

    readonly property bool localUserIsAllowedToOpen: !!app.selfUser && app.selfUser.canPromote === true
                                                     && !!app.groupChatMasterProxyModel
                                                     && app.groupChatMasterProxyModel.size > 0

    signal copyChatHistory

    // Opens at |point| of |targetItem|; nothing while not allowed.
    function openAtItem(targetItem, point) {
        if (!localUserIsAllowedToOpen)
            return;
        internal.targetItem = targetItem || null;
        if (targetItem && point && targetItem.width > 0 && targetItem.height > 0)
            internal.offset = Qt.point(point.x / targetItem.width, point.y / targetItem.height);
        else
            internal.offset = Qt.point(0.5, 0.5);
        open();
    }

    onLocalUserIsAllowedToOpenChanged: {
        if (!localUserIsAllowedToOpen)
            close();
    }

    QtObject {
        id: internal

        property point offset: Qt.point(0.5, 0.5)
        property Item targetItem: null
    }

    sourceComponent: SelectMenu {
        id: menu

        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
        behavior.attached.pointMode: Platform.deviceDesktop
        behavior.attached.target: internal.targetItem ? internal.targetItem : menu
        behavior.attached.targetOffset: internal.offset
        behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
        behavior.preferredStyleTablet: ZentraControls.DialogBehavior.PopupCentered
        objectName: "DialogChatContext menu"
        preferredWidth: DesignTokens.sizeWidthContextMenuXSmall
        title: I18n.dTr("chat", "tr_copy_chat_history")

        ListItemSelectMenuSingleLine {
            objectName: "DialogChatContext copy"
            text: I18n.dTr("chat", "tr_copy_chat_history")
            width: parent ? parent.width : 0

            primary.children: IconListItem {
                anchors.centerIn: parent
                name: Icons.iconFileCopyVariant
            }

            onClicked: root.copyChatHistory()
        }
    }
}
