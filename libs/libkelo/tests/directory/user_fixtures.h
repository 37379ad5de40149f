// Directory user records for the tests.
#pragma once

#include "directory/platform_user_info.h"

#include <QString>
#include <initializer_list>
#include <utility>

// |rooms| as pairs of room id and subroom id.
inline PlatformUserInfo userInfo(const QString& id, const QString& name,
    std::initializer_list<std::pair<QString, QString>> rooms = {}, const QString& city = QString())
{
    PlatformUserInfo info;
    info.id = id;
    info.name = name;
    info.city = city;
    for (const auto& [roomId, subroomId] : rooms)
        info.rooms.insert(roomId, { roomId, subroomId, false });
    return info;
}
