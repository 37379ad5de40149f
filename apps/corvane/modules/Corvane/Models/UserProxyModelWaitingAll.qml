import QtQml
import ruzazu

// Everybody in the waiting room, of every subroom, by the time of appearance.
UserProxyModel {
    filterFlagsUserPresence: UserProxyModel.FilterFlagsUserPresenceInWaitingRoom
    filterFlagsUserType: UserProxyModel.FilterFlagsUserTypeNone
    interpretersAlwaysOnTop: false
    sortOrder: Qt.AscendingOrder
    sortType: UserProxyModel.SortStageAppearanceTime
    sourceModel: App.userModel
}
