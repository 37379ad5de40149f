/*
 * Narrows UserProxyModel to the users whose hand is raised, on top of the presence and type
 * filters that the constructor sets. The constructor also ties the base classes' signals to this
 * class's own, so the queue's size, additions and removals are announced in terms of hands.
 */
#include "room/raised_hands_proxy_model.h"

#include "flog.h"
#include "room/user.h"

RaisedHandsProxyModel::RaisedHandsProxyModel(QObject* parent)
    : UserProxyModel(parent)
{
    setFilterFlagsUserPresence(FilterFlagsUserPresenceInRoom);
    setFilterFlagsUserType(FilterFlagsUserTypeParticipant | FilterFlagsUserTypeSpectatorWithRaisedHand);
    connect(this, &SortFilterProxyModelWithSize::sizeChanged, this, &RaisedHandsProxyModel::raisedHandCountChanged);
    connect(this, &UserSortProxyModel::userAdded, this, &RaisedHandsProxyModel::userRaisedHand);
    connect(this, &UserSortProxyModel::userAboutToBeRemoved, this, &RaisedHandsProxyModel::userLoweredHand);
}

RaisedHandsProxyModel::~RaisedHandsProxyModel() = default;

bool RaisedHandsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    auto* object = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole).value<QObject*>();
    if (!object) {
        FLOG_ERROR << "casting user UserModel data to QObject failed" << flog::makeField("obj", this);
        return false;
    }
    const auto* user = qobject_cast<const User*>(object);
    if (!user) {
        FLOG_ERROR << "casting QObject to User failed" << flog::makeField("obj", this);
        return false;
    }
    // A raised hand is necessary but not sufficient: acceptsUser() must still agree to the user.
    if (user->userInfo().handState != UserHandState::Raised)
        return false;
    return acceptsUser(user);
}
