/*
 * Keeps the flat list of rooms and, beside it, bookkeeping that has to stay in step with it: the
 * set of rooms whose parent link does not match their parent id, and the count of rooms that are
 * not at the top of the tree. updateRooms updates known rooms in place, creates the others, links
 * parents and then adds the rows; removeRooms takes the same bookkeeping back before it deletes. A
 * room's own signals return through slots that find the room with sender(). The current room is
 * kept as an id and looked up again when that id or the list changes.
 */
#include "directory/room_model.h"

#include "backend/subroom.h"
#include "directory/favorite_room_manager.h"
#include "flog.h"

#include <algorithm>

RoomModel::RoomModel(QObject* parent)
    : ItemModelBase(QStringLiteral("room"), parent)
    , m_rooms(this)
{
    Room::registerTextConversion();
    // Connected first, so slots that join currentRoomIdChanged later already see the new
    // currentRoom.
    connect(this, &RoomModel::currentRoomIdChanged, this, &RoomModel::updateCurrentRoom);
}

RoomModel::~RoomModel()
{
    // The rooms go with the model's QObject children, after this destructor:
    // their signals must no longer reach it.
    for (QObject* child : children()) {
        if (auto* room = qobject_cast<Room*>(child))
            disconnect(room, nullptr, this, nullptr);
    }
}

int RoomModel::rowCount(const QModelIndex&) const { return m_rooms.size(); }

QVariant RoomModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    Room* room = m_rooms.at(index.row());
    if (role == IdRole)
        return room ? room->id() : QString();
    return isItemRole(role) ? QVariant::fromValue(room) : QVariant();
}

QString RoomModel::topLevelParentId() { return Subroom::lobbyId(); }

bool RoomModel::awaitsParent(const Room* room)
{
    // Without a link the parent id must be the top-level one. A room with parent id A and no link
    // waits, and so does one that moved to the top while still linked to A; once linked to A, a
    // room under A no longer waits.
    const Room* parent = room->parentRoom();
    return room->parentId() != (parent ? parent->id() : topLevelParentId());
}

void RoomModel::countParentReference(const QString& parentId, int delta)
{
    if (parentId == topLevelParentId())
        return;
    // The signal goes out when the count leaves or reaches zero: 0 to 1 emits, 1 to 2 does not.
    const bool before = hasRoomStructure();
    m_roomsWithParent += delta;
    if (hasRoomStructure() != before)
        emit hasRoomStructureChanged();
}

void RoomModel::updateRooms(const QList<RoomInfo>& roomInfos)
{
    QList<Room*> created;
    for (const RoomInfo& info : roomInfos) {
        if (info.id.isEmpty()) {
            FLOG_ERROR << "RoomInfo id is empty" << flog::makeField("obj", this) << flog::makeField("info", info);
            continue;
        }
        if (Room* room = m_rooms.find(info.id)) {
            // If this changes the parent id, checkParentRoom puts the room back among the waiting
            // ones, and resolveParents below links it anew.
            room->update(info);
            continue;
        }
        auto* room = new Room(info, this);
        // A room made while no favourite manager is set never gets this connection, so the manager
        // has to be set before the first update.
        if (m_favoriteRoomManager) {
            // Set before the connection is made, so that loading the mark does not write it back
            // to the manager.
            room->setFavorite(m_favoriteRoomManager->isFavorite(room->id()));
            connect(room, &Room::favoriteChanged, this, [this, room] {
                if (m_favoriteRoomManager)
                    m_favoriteRoomManager->setFavorite(room->id(), room->favorite());
            });
        }
        created.append(room);
        if (awaitsParent(room))
            m_roomsAwaitingParent.insert(room);
        // Counted before the row exists: hasRoomStructureChanged can arrive ahead of roomsAdded.
        countParentReference(room->parentId(), 1);
    }

    // A second record under an id that this list already created is no row:
    // it must not be linked or counted either.
    QSet<QString> ids;
    QList<Room*> newRooms;
    for (Room* room : std::as_const(created)) {
        // The lookup in m_rooms above misses such a repeat, because new rooms enter m_rooms only
        // further down. The first record wins.
        if (ids.contains(room->id())) {
            m_roomsAwaitingParent.remove(room);
            countParentReference(room->parentId(), -1);
            disconnect(room, nullptr, this, nullptr);
            room->deleteLater();
            continue;
        }
        ids.insert(room->id());
        newRooms.append(room);
    }

    // Runs before the signals are connected and the rows added, so views meet the new rooms
    // already linked and no dataChanged is attempted for rooms without a row.
    resolveParents(newRooms);

    for (Room* room : std::as_const(newRooms)) {
        connect(room, &Room::nameChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::parentIdChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::parentRoomChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::joinableChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::sortIndexChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::staticRoomCountChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::parentIdChanged, this, &RoomModel::checkParentRoom);
        connect(room, &Room::parentIdChanged, this, &RoomModel::processParentIdChange);
        connect(room, &Room::parentRoomChanged, this, &RoomModel::checkParentRoom);
        connect(room, &Room::favoriteChanged, this, &RoomModel::itemDataChanged);
        connect(room, &Room::requestRoomFeatureChange, this, &RoomModel::requestRoomFeatureChange);
    }

    const QList<Room*> added = m_rooms.addItems(newRooms, [](const Room* room) { return room->id(); });
    // Measured against |created|, so a repeated id in |roomInfos| is logged here as well.
    if (added.size() != created.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", this)
                   << flog::makeField("rooms", static_cast<qint64>(created.size()))
                   << flog::makeField("roomsAddedCount", static_cast<qint64>(added.size()));
    }
    if (added.isEmpty())
        return;
    emit sizeChanged();
    // The current id may have been set before its room arrived; the room is found here.
    updateCurrentRoom();
    emit roomsAdded(added);
}

void RoomModel::resolveParents(const QList<Room*>& newRooms)
{
    // A copy is walked, because setParentRoom can lead to checkParentRoom, which inserts into the
    // set.
    const QList<Room*> waiting = m_roomsAwaitingParent.values();
    for (Room* room : waiting) {
        Room* parent = m_rooms.find(room->parentId());
        if (!parent) {
            // The new rooms are not in m_rooms yet. Searching their list lets a child and its
            // parent come in one batch, in either order.
            const auto it = std::find_if(newRooms.cbegin(), newRooms.cend(),
                [room](const Room* candidate) { return candidate->id() == room->parentId(); });
            parent = it == newRooms.cend() ? nullptr : *it;
        }
        // Finding no parent clears the link. That settles a room that belongs at the top; any
        // other stays in the set until a later update brings its parent.
        room->setParentRoom(parent);
        if (!awaitsParent(room))
            m_roomsAwaitingParent.remove(room);
    }
}

void RoomModel::checkParentRoom()
{
    // Called outside a signal, sender() is null and nothing happens.
    auto* room = qobject_cast<Room*>(sender());
    if (room && awaitsParent(room))
        m_roomsAwaitingParent.insert(room);
}

void RoomModel::processParentIdChange(const QString& previousParentId, const QString& newParentId)
{
    // A move from the top to under A adds one, a move back takes one away, and a move from A to B
    // leaves the count alone.
    const bool wasTop = previousParentId == topLevelParentId();
    const bool isTop = newParentId == topLevelParentId();
    if (wasTop == isTop)
        return;
    const bool before = hasRoomStructure();
    m_roomsWithParent += wasTop ? 1 : -1;
    if (hasRoomStructure() != before)
        emit hasRoomStructureChanged();
}

void RoomModel::itemDataChanged()
{
    auto* room = qobject_cast<Room*>(sender());
    // A sender whose id leads to another room, or to none, has no row of its own to refresh.
    if (!room || m_rooms.find(room->id()) != room)
        return;
    const int row = m_rooms.rowOf(room);
    if (row < 0)
        return;
    // An empty role list tells views that all roles may have changed.
    emit dataChanged(index(row, 0), index(row, 0), {});
}

void RoomModel::removeRooms(const QStringList& roomIds)
{
    const QList<Room*> removed = m_rooms.removeItems(roomIds);
    QStringList removedIds;
    for (Room* room : removed) {
        countParentReference(room->parentId(), -1);
        // The set holds raw pointers, so an entry left behind would outlive its room.
        m_roomsAwaitingParent.remove(room);
        disconnect(room, nullptr, this, nullptr);
        removedIds.append(room->id());
        // Deferred, so that m_currentRoom and the pointers held by listeners stay valid while the
        // signals below go out.
        room->deleteLater();
    }
    if (removed.isEmpty())
        return;
    emit sizeChanged();
    emit roomsRemoved(removedIds);
    updateCurrentRoom();
}

void RoomModel::clear() { removeRooms(m_rooms.keys()); }

Room* RoomModel::getRoom(const QString& roomId) const { return m_rooms.find(roomId); }

void RoomModel::setCurrentRoomId(const QString& roomId)
{
    if (m_currentRoomId == roomId)
        return;
    m_currentRoomId = roomId;
    emit currentRoomIdChanged();
}

void RoomModel::updateCurrentRoom()
{
    // A removed current room reads as null, but its id is kept and finds the room again if it
    // returns.
    Room* room = m_rooms.find(m_currentRoomId);
    if (room == m_currentRoom)
        return;
    m_currentRoom = room;
    emit currentRoomChanged();
}
