import QtQml
import ruzazu

// The participants of the self user's subroom, in the room, or in the waiting
// room while the self user waits there; spectators only as the include flags say.
UserProxyModel {
    property bool detachSourceModel: false
    property bool includeSpectators: false
    property bool includeSpectatorsWithMediaShareActive: false
    property bool includeSpectatorsWithRaisedHand: false

    filterFlagsUserPresence: app.selfUserIsInWaitingRoom ? UserProxyModel.FilterFlagsUserPresenceInWaitingRoom
                                                         : UserProxyModel.FilterFlagsUserPresenceInRoom
    filterFlagsUserType: includeSpectators ? UserProxyModel.FilterFlagsUserTypeNone
                                           : UserProxyModel.FilterFlagsUserTypeParticipant
                                             | (includeSpectatorsWithRaisedHand ? UserProxyModel.FilterFlagsUserTypeSpectatorWithRaisedHand : 0)
                                             | (includeSpectatorsWithMediaShareActive ? UserProxyModel.FilterFlagsUserTypeSpectatorWithMediaShareActive : 0)
    filterSubroomId: app.selfUser ? app.selfUser.subroomId : ""
    sortOrder: Qt.AscendingOrder
    sortType: UserProxyModel.SortName
    sourceModel: detachSourceModel ? null : App.userModel
}
