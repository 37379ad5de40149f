import QtQml
import Corvane.UIKit as UIKit
import ruzazu

// The spectators of the self user's subroom, counted only while the current
// room admits spectators (0 otherwise).
UIKit.Object {
    id: root

    readonly property int spectatorCount: spectatorCountWithoutSelf
                                          + (spectatorFeatureEnabledInRoom && app.selfUser && app.selfUser.spectator ? 1 : 0)
    readonly property int spectatorCountWithoutSelf: spectatorFeatureEnabledInRoom ? spectators.size : 0
    readonly property bool spectatorFeatureEnabledInRoom: app.currentRoom ? app.currentRoom.allowSpectators === true : false

    UserProxyModel {
        id: spectators

        excludeSelf: true
        filterFlagsUserType: UserProxyModel.FilterFlagsUserTypeSpectator
        filterSubroomId: app.selfUser ? app.selfUser.subroomId : ""
        sortOrder: Qt.AscendingOrder
        sortType: UserProxyModel.SortName
        sourceModel: root.spectatorFeatureEnabledInRoom ? App.userModel : null
    }
}
