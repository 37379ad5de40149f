import QtQml
import ruzazu

// The raised hands of the self user's subroom, participants and spectators.
RaisedHandsProxyModel {
    filterSubroomId: app.selfUser ? app.selfUser.subroomId : ""
    sortOrder: Qt.AscendingOrder
    sourceModel: App.userModel
}
