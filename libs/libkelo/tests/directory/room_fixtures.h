// Room records for the directory tests.
#pragma once

#include "backend/room_helpers.h"
#include "backend/subroom.h"

#include <QString>

// Parent id of a top-level room. An empty parent id is not the same: the room model counts it as
// structure.
inline const QString kTop = QStringLiteral("00000000-0000-0000-0000-000000000000");

inline RoomInfo roomInfo(const QString& id, RoomInfo::Type type = RoomInfo::StaticRoom, const QString& parentId = kTop,
    const QString& name = QString(), qint64 sortIndex = 0)
{
    RoomInfo info;
    info.id = id;
    info.type = type;
    info.parentId = parentId;
    // A null name, the default, falls back to the id; an empty but non-null name is kept.
    info.name = name.isNull() ? id : name;
    info.sortIndex = sortIndex;
    // Every record gets the lobby, so a room is never without a subroom entry.
    info.subrooms.insert(Subroom::lobbyId(), SubroomInfo { Subroom::lobbyId(), QString(), 0 });
    return info;
}

inline RoomInfo staticRoom(const QString& id, const QString& parentId = kTop, qint64 sortIndex = 0)
{
    return roomInfo(id, RoomInfo::StaticRoom, parentId, id, sortIndex);
}

inline RoomInfo department(const QString& id, const QString& parentId = kTop, qint64 sortIndex = 0)
{
    return roomInfo(id, RoomInfo::Department, parentId, id, sortIndex);
}
