/*
 * Keeps the participants' User items in m_users and turns what they report into model signals.
 * userUpdate, userLeft and clearUsers change the list; the items answer back through the observer
 * that connectItem sets. m_rowOf caches row numbers and has to be emptied whenever rows go, while
 * m_self decides the subroom flag of the other items. A departed item stays alive until the event
 * loop returns, so permission and hand-state requests are checked against the list before they are
 * forwarded.
 */
#include "room/user_model.h"

#include "flog.h"
#include "room/user_media.h"

#include <utility>

namespace {

flog::field objField() { return flog::makeField("obj", "UserModel"); }

QString keyOf(const User* user) { return user->id(); }

} // namespace

UserModel::UserModel(QObject* parent, ShutdownRegistry* registry)
    : ItemModelBase(QStringLiteral("user"), parent)
    , m_monitor(registry, this)
    , m_users(this)
{
    User::registerTextConversion();
}

UserModel::~UserModel()
{
    // The items, held or waiting to be deleted, go after the model's own
    // parts: from now on nothing they do reaches the model.
    const auto cutOff = [](const QObjectList& items) {
        for (QObject* child : items) {
            if (auto* user = qobject_cast<User*>(child))
                user->setObserver(nullptr);
        }
    };
    cutOff(children());
    // Departed items hang under the holder, so the pass over the model's own children misses them.
    if (m_departed)
        cutOff(m_departed->children());
}

int UserModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_users.size(); }

QVariant UserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || !isItemRole(role))
        return {};
    User* user = m_users.at(index.row());
    if (role == IdRole)
        return user ? user->id() : QString();
    return QVariant::fromValue(user);
}

// The pointer is compared because a participant who left and came back has a new item under the
// same id; the old one, still awaiting deletion, must not pass.
bool UserModel::holds(const User* user) const { return user && m_users.find(user->id()) == user; }

void UserModel::connectItem(User* user)
{
    // One observer instead of a connection per signal: a full room would
    // otherwise make and drop a dozen connections for every participant.
    user->setObserver(this);
    // A medium that existed before the observer was set has not been reported here; later ones
    // arrive through userAudioMediaChanged.
    connectAudioWarnings(user, user->audioMedia());
}

// The audio medium's warnings of other participants only; the self user's own audio is never reported.
void UserModel::connectAudioWarnings(const User* user, UserMedia* media)
{
    if (media && !user->isSelf())
        connect(media, &UserMedia::jitterBufferDepthWarning, this, &UserModel::jitterBufferDepthWarning);
}

void UserModel::userChanged(User* user) { announceRow(user); }

void UserModel::userSubroomChanged(User* user)
{
    announceRow(user);
    reevalInSameSubroom(user);
}

void UserModel::userPermissionChangeDesired(User* user, UserPermissionType permType, bool permValue)
{
    forwardPermissionChange(user, permType, permValue);
}

void UserModel::userHandStateChangeRequested(User* user, UserHandState::State handState)
{
    onRequestHandStateChange(user, handState);
}

void UserModel::userAudioMediaChanged(User* user, UserMedia* media) { connectAudioWarnings(user, media); }

void UserModel::userUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams)
{
    // Only updates stop at shutdown; userLeft and clearUsers still remove items.
    if (m_monitor.isShutdownRequested())
        return;
    if (User* user = m_users.find(userInfo.id)) {
        user->setUserInfo(userInfo);
        user->updateStreams(streams);
        return;
    }
    auto* user = new User(userInfo, streams, this);
    connectItem(user);
    m_users.addItems({ user }, keyOf);
    // An empty map must stay empty, since rowOf fills it only then: with three users held and no
    // map, adding just the fourth as row 3 would make rowOf answer -1 for the other three.
    if (!m_rowOf.isEmpty())
        m_rowOf.insert(user, m_users.size() - 1);
    emit userAdded(user);
    emit sizeChanged();
    if (user->isSelf())
        setSelf(user);
    else
        updateInSameSubroom(user);
}

void UserModel::userLeft(const QString& id)
{
    const QList<User*> removed = m_users.removeItems({ id });
    if (removed.isEmpty())
        return;
    // Removing row 2 moves row 5 to row 4, so the whole map is dropped, not one entry.
    m_rowOf.clear();
    User* user = removed.first();
    emit usersRemoved({ id });
    deleteLaterWithTheOthersLeaving(user);
    emit sizeChanged();
    if (!user->isSelf())
        return;
    // The request this may make is turned down: the item is no longer held.
    user->setHandState(UserHandState::Lowered);
    user->setDowngradedToSpectator(false);
    // Deletion is deferred, so the item can still be used here and in setSelf.
    if (user == m_self)
        setSelf(nullptr);
}

void UserModel::clearUsers()
{
    QList<User*> removed;
    if (!m_users.isEmpty())
        removed = m_users.removeItems(m_users.keys());
    m_rowOf.clear();
    QStringList ids;
    for (User* user : std::as_const(removed)) {
        ids.append(user->id());
        FLOG_DEBUG << "clear users" << objField() << flog::makeField("user", toText(user));
        deleteLaterWithTheOthersLeaving(user);
    }
    if (!ids.isEmpty())
        emit usersRemoved(ids);
    // Sent even when the model was already empty, unlike usersRemoved.
    emit sizeChanged();
    setSelf(nullptr);
}

void UserModel::deleteLaterWithTheOthersLeaving(User* user)
{
    // One deferred delete for every departure until the loop comes back,
    // instead of one posted event (and wake-up) per participant.
    if (!m_departed) {
        m_departed = new QObject(this);
        // Posted before items are attached; the holder takes its children with it when it goes,
        // and the QPointer then turns null, so the next departure makes a new holder.
        m_departed->deleteLater();
    }
    user->setParent(m_departed);
}

void UserModel::setUserTalking(const QString& id, bool isTalking)
{
    if (User* user = m_users.find(id)) {
        user->setTalking(isTalking);
        return;
    }
    FLOG_WARNING << "user not found in user model" << objField() << flog::makeField("isTalking", isTalking)
                 << flog::makeField("id", id);
}

void UserModel::selfUserDowngraded()
{
    if (m_self)
        m_self->setDowngradedToSpectator(true);
    else
        m_pendingDowngrade = true;
}

void UserModel::onPermissionChangeDesired(UserPermissionType permType, bool permValue)
{
    // When this is called directly and not through a signal, sender() is null, and the request is
    // logged and dropped.
    forwardPermissionChange(qobject_cast<User*>(sender()), permType, permValue);
}

void UserModel::forwardPermissionChange(User* user, UserPermissionType permType, bool permValue)
{
    if (!holds(user)) {
        FLOG_WARNING << "user object is no longer valid" << objField() << flog::makeField("user", toText(user))
                     << flog::makeField("permType", permType) << flog::makeField("permValue", permValue);
        return;
    }
    if (user->userInfo().clone)
        emit modifyCloneUserPermissionFlag(user->id(), permType, permValue);
    else
        emit modifyUserPermissionFlag(user->id(), permType, permValue);
}

void UserModel::onRequestHandStateChange(const User* user, UserHandState::State handState)
{
    if (!holds(user)) {
        FLOG_WARNING << "user object is no longer valid" << objField() << flog::makeField("user", toText(user))
                     << flog::makeField("handState", handState);
        return;
    }
    emit requestHandStateChange(user->id(), handState);
}

void UserModel::reevalUserInSameSubroom() { reevalInSameSubroom(qobject_cast<User*>(sender())); }

void UserModel::reevalInSameSubroom(User* user)
{
    if (!user)
        return;
    // When the self user moves, each other item's flag may flip; when someone else moves, only
    // their own can.
    if (user == m_self)
        modifyUsersInSameSubroom();
    else
        updateInSameSubroom(user);
}

void UserModel::itemDataChanged() { announceRow(qobject_cast<User*>(sender())); }

void UserModel::announceRow(const User* user)
{
    if (!user)
        return;
    const int row = rowOf(user);
    // A departed item can still report a change but has no row.
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    // An empty role list tells views that all roles may have changed.
    emit dataChanged(at, at, {});
}

int UserModel::rowOf(const User* user) const
{
    // Every item change announces its row: a walk of the rows would cost each
    // announcement time in proportion to the room's size.
    if (m_rowOf.isEmpty()) {
        const QList<User*>& items = m_users.items();
        m_rowOf.reserve(items.size());
        for (qsizetype row = 0; row < items.size(); ++row)
            m_rowOf.insert(items.at(row), static_cast<int>(row));
    }
    return m_rowOf.value(user, -1);
}

void UserModel::updateInSameSubroom(User* user) const
{
    // Without a self user the comparison is with an empty id, so items with an empty subroom id
    // count as sharing.
    user->setInSameSubroom(user->subroomId() == (m_self ? m_self->subroomId() : QString()));
}

void UserModel::modifyUsersInSameSubroom()
{
    for (User* user : m_users.items()) {
        if (!user->isSelf())
            updateInSameSubroom(user);
    }
}

// Makes the given item the self user, or leaves none for null. A second self user is logged as an
// error but still replaces the first.
void UserModel::setSelf(User* user)
{
    if (m_self && user) {
        FLOG_ERROR << "received self user while having another self user" << objField()
                   << flog::makeField("prev", toText(m_self)) << flog::makeField("new", toText(user));
    }
    if (user == m_self)
        return;
    if (m_self) {
        m_self->setObserver(nullptr);
        disconnect(m_self, nullptr, this, nullptr);
    }
    // Set before the signals, so that slots reading self() already see the new user.
    m_self = user;
    FLOG_INFO << "self user changed" << objField() << flog::makeField("self", toText(user));
    emit selfChanged(user);
    if (user) {
        // The waiting notice is used up here, so it reaches one self user only.
        user->setDowngradedToSpectator(std::exchange(m_pendingDowngrade, false));
        user->setInSameSubroom(true);
        connect(user, &User::subroomIdChanged, this, &UserModel::selfSubroomIdChanged);
        // The connection reports later changes only, so the current subroom is announced by hand.
        emit selfSubroomIdChanged(user->subroomId());
    } else {
        emit selfSubroomIdChanged(QString());
    }
    modifyUsersInSameSubroom();
}
