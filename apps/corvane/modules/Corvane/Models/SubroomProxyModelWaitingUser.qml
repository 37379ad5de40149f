import QtQml
import ruzazu

// The subrooms that have waiting users.
SubroomProxyModel {
    sortOrder: Qt.AscendingOrder
    sourceModel: app.waitingUserSubroomModel ? app.waitingUserSubroomModel : null
}
