/*
 * Rebuilds the chain of parents when the room is set, when a link in the chain changes or when a
 * room in it is destroyed. pathOf walks up the links, and applyPath swaps the result in as one
 * model reset, moving the connections from the old rooms to the new ones.
 */
#include "directory/room_parent_chain_model.h"

#include "directory/keyed_item_list.h"
#include "directory/room.h"

RoomParentChainModel::RoomParentChainModel(QObject* parent)
    : ItemModelBase(QStringLiteral("room"), parent)
{
    Room::registerTextConversion();
    connect(this, &RoomParentChainModel::roomChanged, this, &RoomParentChainModel::updateRoomPath);
}

RoomParentChainModel::~RoomParentChainModel()
{
    for (Room* room : std::as_const(m_path))
        disconnect(room, nullptr, this, nullptr);
}

int RoomParentChainModel::rowCount(const QModelIndex&) const { return static_cast<int>(m_path.size()); }

QVariant RoomParentChainModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role) || index.row() < 0 || index.row() >= m_path.size())
        return QVariant();
    return QVariant::fromValue(m_path.at(index.row()));
}

void RoomParentChainModel::setRoom(Room* room)
{
    if (m_room == room)
        return;
    m_room = room;
    emit roomChanged();
}

void RoomParentChainModel::updateRoomPath() { applyPath(pathOf(m_room, 0, nullptr)); }

QList<Room*> RoomParentChainModel::pathOf(Room* room, int depth, const QObject* dying)
{
    // Depth counts from the room upward, so beyond 50 the topmost rooms are cut off, and a loop of
    // parent links ends too. |dying| is compared before parentRoom() is called, as its Room part
    // is already gone.
    if (!room || room == dying || depth >= maxDepth)
        return {};
    QList<Room*> path = pathOf(room->parentRoom(), depth + 1, dying);
    path.append(room);
    return path;
}

void RoomParentChainModel::applyPath(const QList<Room*>& path)
{
    if (path == m_path)
        return;
    beginResetModel();
    for (Room* room : std::as_const(m_path))
        disconnect(room, nullptr, this, nullptr);
    m_path = path;
    for (Room* room : std::as_const(m_path)) {
        connect(room, &QObject::destroyed, this, &RoomParentChainModel::onPathRoomDestroyed);
        // Queued, so the path is rebuilt from the event loop, after the code that changed the link
        // has returned.
        connect(room, &Room::parentRoomChanged, this, &RoomParentChainModel::updateRoomPath, Qt::QueuedConnection);
    }
    endResetModel();
    emit roomPathChanged();
    emit sizeChanged();
}

void RoomParentChainModel::onPathRoomDestroyed(QObject* object)
{
    // With m_room null, pathOf gives an empty path.
    if (object == m_room)
        m_room = nullptr;
    // The chain ends above the room being destroyed, whether or not its
    // children have dropped their link yet.
    applyPath(pathOf(m_room, 0, object));
}
