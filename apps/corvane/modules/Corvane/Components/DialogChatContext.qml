import QtQuick
import QtQuick.Controls as QQC
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The group chat's context menu: open only while the self user may promote
// others and the chat holds messages (it closes by itself when that ends),
// with the one entry "Copy chat history".
Menu {
    id: root

    readonly property bool isOpen: opened
    readonly property bool localUserIsAllowedToOpen: typeof app !== "undefined" && !!app && !!app.selfUser
                                                     && app.selfUser.canPromote === true
                                                     && !!app.groupChatMasterProxyModel
                                                     && app.groupChatMasterProxyModel.size > 0

    signal copyChatHistory

    // Opens at |point| of |item|; nothing while not allowed.
    function openAtItem(item, point) {
        if (!localUserIsAllowedToOpen || !item)
            return;
        popup(item, point ? point.x : 0, point ? point.y : 0);
    }

    onLocalUserIsAllowedToOpenChanged: {
        if (!localUserIsAllowedToOpen)
            close();
    }

    QQC.Action {
        text: I18n.dTr("chat", "tr_copy_chat_history")

        onTriggered: root.copyChatHistory()
    }
}
