#include "directory/flat_platform_user_model.h"

#include "directory/platform_user_model.h"
#include "flog.h"

FlatPlatformUserModel::FlatPlatformUserModel(PlatformUserModel* userModel, QObject* parent)
    : ItemModelBase(QStringLiteral("userWithRoom"), parent)
    , m_rows(this)
{
    PlatformUserWithRoom::registerTextConversion();
    connect(userModel, &PlatformUserModel::usersAdded, this, &FlatPlatformUserModel::addUsers);
    connect(userModel, &PlatformUserModel::usersRemoved, this, &FlatPlatformUserModel::removeUsers);
}

FlatPlatformUserModel::~FlatPlatformUserModel()
{
    for (PlatformUserWithRoom* row : m_rows.items()) {
        disconnect(row, nullptr, this, nullptr);
        disconnect(row->user(), nullptr, this, nullptr);
    }
}

int FlatPlatformUserModel::rowCount(const QModelIndex&) const { return m_rows.size(); }

QVariant FlatPlatformUserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    return QVariant::fromValue(m_rows.at(index.row()));
}

QString FlatPlatformUserModel::rowKey(const QString& userId, const QString& roomId)
{
    return userId + QChar(0x1F) + roomId;
}

void FlatPlatformUserModel::addUsers(const QList<PlatformUser*>& users)
{
    for (PlatformUser* user : users) {
        connect(user, &PlatformUser::roomsChanged, this, [this] {
            auto* sender = qobject_cast<PlatformUser*>(this->sender());
            if (!sender)
                return;
            const int before = rowCount();
            addUserRooms(sender);
            removeUserRooms(sender);
            if (rowCount() != before)
                emit sizeChanged();
        });
        const int before = rowCount();
        addUserRooms(user);
        removeUserRooms(user);
        if (rowCount() != before)
            emit sizeChanged();
    }
}

void FlatPlatformUserModel::addUserRooms(PlatformUser* user)
{
    QStringList& recorded = m_recordedRoomIds[user->id()];
    // A membership item the user replaced (its room got a new object): the
    // old row goes first, the new item gets a row of its own below.
    QStringList staleKeys;
    const auto memberships = user->userRooms();
    for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
        const QString key = rowKey(user->id(), it.key());
        const PlatformUserWithRoom* row = m_rows.find(key);
        if (row && row->userRoom() != it.value().data())
            staleKeys.append(key);
    }
    if (!staleKeys.isEmpty()) {
        const QList<PlatformUserWithRoom*> stale = m_rows.removeItems(staleKeys);
        for (PlatformUserWithRoom* row : stale)
            recorded.removeOne(m_rowKeys.value(row).section(QChar(0x1F), 1));
        discardRows(stale, false);
    }

    QList<PlatformUserWithRoom*> created;
    for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
        PlatformUserRoom* membership = it.value();
        if (!membership)
            continue;
        const QString key = rowKey(user->id(), it.key());
        if (m_rows.contains(key))
            continue;
        auto* row = new PlatformUserWithRoom(user, membership, this);
        connect(row, &PlatformUserWithRoom::subroomIdChanged, this, &FlatPlatformUserModel::onItemDataChanged);
        m_rowKeys.insert(row, key);
        created.append(row);
        recorded.append(it.key());
    }
    if (created.isEmpty())
        return;
    const QList<PlatformUserWithRoom*> added
        = m_rows.addItems(created, [this](const PlatformUserWithRoom* row) { return m_rowKeys.value(row); });
    if (added.size() != created.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", this)
                   << flog::makeField("users", static_cast<qint64>(created.size()))
                   << flog::makeField("added", static_cast<int>(added.size()));
    }
}

void FlatPlatformUserModel::removeUserRooms(PlatformUser* user)
{
    QStringList& recorded = m_recordedRoomIds[user->id()];
    QStringList keys;
    for (const QString& roomId : std::as_const(recorded)) {
        if (!user->userRooms().contains(roomId))
            keys.append(rowKey(user->id(), roomId));
    }
    const QList<PlatformUserWithRoom*> removed = m_rows.removeItems(keys);
    for (PlatformUserWithRoom* row : removed)
        recorded.removeOne(m_rowKeys.value(row).section(QChar(0x1F), 1));
    discardRows(removed, false);
}

void FlatPlatformUserModel::removeUsers(const QStringList& userIds)
{
    QStringList keys;
    for (const QString& userId : userIds) {
        const QStringList roomIds = m_recordedRoomIds.take(userId);
        for (const QString& roomId : roomIds)
            keys.append(rowKey(userId, roomId));
    }
    discardRows(m_rows.removeItems(keys), true);
    if (!keys.isEmpty())
        emit sizeChanged();
}

void FlatPlatformUserModel::discardRows(const QList<PlatformUserWithRoom*>& rows, bool disconnectUsers)
{
    for (PlatformUserWithRoom* row : rows) {
        disconnect(row, nullptr, this, nullptr);
        if (disconnectUsers)
            disconnect(row->user(), nullptr, this, nullptr);
        m_rowKeys.remove(row);
        row->deleteLater();
    }
}

void FlatPlatformUserModel::onItemDataChanged()
{
    auto* row = qobject_cast<PlatformUserWithRoom*>(sender());
    if (!row || m_rows.find(m_rowKeys.value(row)) != row)
        return;
    const int index = m_rows.rowOf(row);
    if (index >= 0)
        emit dataChanged(this->index(index, 0), this->index(index, 0), {});
}
