import QtQml
import ruzazu

// The raised hands of the self user's subroom, participants and spectators.
RaisedHandsProxyModel {
    id: root

    // The place of |targetUser| in the queue, 1 for the first raised hand;
    // -1 without a user or for a user whose hand is not raised.
    function getUserQueuePosition(targetUser) {
        if (!targetUser)
            return -1;
        for (let row = 0; row < root.size; ++row) {
            if (root.get(row) === targetUser)
                return row + 1;
        }
        return -1;
    }

    filterSubroomId: app.selfUser ? app.selfUser.subroomId : ""
    sortOrder: Qt.AscendingOrder
    sourceModel: App.userModel
}
