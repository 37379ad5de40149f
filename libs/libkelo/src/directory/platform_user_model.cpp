/*
 * Turns batches of user records into rows, one long-lived PlatformUser per id. updateUsers() hands
 * a record to the user it already has or creates one; removeUsers() takes rows out and deletes the
 * objects later, from the event loop. Changes inside a user reach views through itemDataChanged(),
 * which finds the row from sender(). The self user is derived from m_selfUserId and m_users:
 * updateSelfUser() works it out again after an id change or an addition, and the object's
 * destroyed() signal clears it after a removal.
 */
#include "directory/platform_user_model.h"

#include "flog.h"

PlatformUserModel::PlatformUserModel(RoomModel* roomModel, QObject* parent)
    : ItemModelBase(QStringLiteral("user"), parent)
    , m_roomModel(roomModel)
    , m_users(this)
{
    PlatformUser::registerTextConversion();
    connect(this, &PlatformUserModel::selfUserIdChanged, this, &PlatformUserModel::updateSelfUser);
}

PlatformUserModel::~PlatformUserModel()
{
    // Users are children of the model and die in the base destructor, after m_users is gone, so
    // their signals are cut first. children() also covers removed users still waiting for
    // deletion.
    for (QObject* child : children()) {
        if (auto* user = qobject_cast<PlatformUser*>(child))
            disconnect(user, nullptr, this, nullptr);
    }
}

int PlatformUserModel::rowCount(const QModelIndex&) const { return m_users.size(); }

QVariant PlatformUserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    return QVariant::fromValue(m_users.at(index.row()));
}

void PlatformUserModel::updateUsers(const QList<PlatformUserInfo>& userInfo)
{
    QList<PlatformUser*> created;
    created.reserve(userInfo.size());
    for (const PlatformUserInfo& info : userInfo) {
        if (info.id.isEmpty()) {
            FLOG_ERROR << "PlatformUserInfo id is empty" << flog::makeField("obj", this)
                       << flog::makeField("info", info);
            continue;
        }
        if (PlatformUser* user = m_users.find(info.id)) {
            user->setUserInfo(info);
            continue;
        }
        // A second record of a new id in one batch updates the user made for the first.
        const auto earlier = std::find_if(
            created.cbegin(), created.cend(), [&info](const PlatformUser* u) { return u->id() == info.id; });
        if (earlier != created.cend()) {
            (*earlier)->setUserInfo(info);
            continue;
        }
        auto* user = new PlatformUser(m_roomModel, info, this);
        for (auto signal : { &PlatformUser::nameChanged, &PlatformUser::roomsChanged, &PlatformUser::initialsChanged,
                 &PlatformUser::cityChanged, &PlatformUser::emailChanged, &PlatformUser::isGuestChanged })
            connect(user, signal, this, &PlatformUserModel::itemDataChanged);
        created.append(user);
    }
    // Without a new user no row was added and no entry replaced, so neither the size nor the self
    // user needs another look.
    if (created.isEmpty())
        return;
    const QList<PlatformUser*> added = m_users.addItems(created, [](const PlatformUser* u) { return u->id(); });
    if (added.size() != created.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", this)
                   << flog::makeField("users", static_cast<qint64>(created.size()))
                   << flog::makeField("added", static_cast<int>(added.size()));
    }
    emit sizeChanged();
    emit usersAdded(created);
    updateSelfUser();
}

void PlatformUserModel::removeUsers(const QStringList& userIds)
{
    const QList<PlatformUser*> removed = m_users.removeItems(userIds);
    // deleteLater() keeps the objects valid for direct slots of the signals below; a removed self
    // user stays in selfUser() until it is destroyed.
    for (PlatformUser* user : removed)
        user->deleteLater();
    if (removed.isEmpty())
        return;
    emit sizeChanged();
    emit usersRemoved(userIds);
}

void PlatformUserModel::clear() { removeUsers(m_users.keys()); }

void PlatformUserModel::setSelfUserId(const QString& id)
{
    if (m_selfUserId == id)
        return;
    m_selfUserId = id;
    emit selfUserIdChanged(id);
}

void PlatformUserModel::itemDataChanged()
{
    auto* user = qobject_cast<PlatformUser*>(sender());
    // A removed user lives on until its deferred deletion, and its id may already belong to a new
    // entry; comparing pointers drops its late signals.
    if (!user || m_users.find(user->id()) != user)
        return;
    const int row = m_users.rowOf(user);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {});
}

void PlatformUserModel::selfUserDestroyed()
{
    if (!m_selfUser || sender() != m_selfUser)
        return;
    m_selfUser = nullptr;
    emit selfUserChanged();
}

void PlatformUserModel::updateSelfUser()
{
    const QString currentId = m_selfUser ? m_selfUser->id() : QString();
    // A self user removed and added again before the removed object is gone
    // has the same id but a new entry: follow the entry.
    PlatformUser* entry = m_users.find(m_selfUserId);
    // With self id u1 and its user removed but not yet destroyed, entry is null and the old object
    // stays; selfUserDestroyed() clears it later.
    if (currentId == m_selfUserId && (!entry || entry == m_selfUser))
        return;
    if (m_selfUser)
        disconnect(m_selfUser, &QObject::destroyed, this, &PlatformUserModel::selfUserDestroyed);
    m_selfUser = entry;
    if (m_selfUser)
        connect(m_selfUser, &QObject::destroyed, this, &PlatformUserModel::selfUserDestroyed);
    emit selfUserChanged();
}
