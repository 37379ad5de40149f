// A participant permission that moderators grant or withdraw.
#pragma once

#include <QMetaType>
#include <ostream>

enum class UserPermissionType : int {
    Vip = 0,
    Screenshare = 1,
    Audio = 2,
    Video = 3,
    Chat = 4,
    Join = 5,
    FileUpload = 6,
};

Q_DECLARE_METATYPE(UserPermissionType)

// The name ("Vip", "Screenshare", ...); "unknown UserPermissionType" for other values.
std::ostream& operator<<(std::ostream& os, UserPermissionType type);
