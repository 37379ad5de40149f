import QtQuick
import Zentra
import ruzazu

// Which shared media the mini window shows: a selector of its own over the
// main window's sharers, which never picks anyone by itself. suspend() puts
// the shown share away and resume() brings it back.
Object {
    id: root

    readonly property bool showMedia: !!selector.selectedUser
    readonly property alias userMediaSelector: selector
    // The window's height before a share grew it (-1: none to return to).
    property int windowHeightCache: -1

    function resume() {
        if (remembered.selectedUser)
            selector.selectUser(remembered.selectedUser);
        remembered.deselectUser();
    }

    function suspend() {
        remembered.selectUser(selector.selectedUser);
        selector.deselectUser();
    }

    QtObject {
        id: internal

        readonly property int mediaCount: selector.model ? selector.model.size : 0

        onMediaCountChanged: {
            if (mediaCount === 0)
                selector.deselectUser();
        }
    }
    UserSelector {
        id: selector

        autoSelectUser: false
        model: app.userMediaSelectorProxyModel
    }
    // The share put away by suspend(), over the same sharers: it lets go of
    // one who stops sharing (or leaves), which then never comes back.
    UserSelector {
        id: remembered

        autoSelectUser: false
        model: app.userMediaSelectorProxyModel
    }
}
