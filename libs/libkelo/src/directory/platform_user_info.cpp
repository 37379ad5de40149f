/*
 * Writes user and membership records as one-line text for log fields; a user's text holds only the
 * id and the memberships, in room id order, and leaves name, e-mail and the other details out.
 */
#include "directory/platform_user_info.h"

std::ostream& operator<<(std::ostream& os, const PlatformUserRoomInfo& info)
{
    return os << "{roomId=" << info.roomId.toStdString() << ",subroomId=" << info.subroomId.toStdString()
              << ",isOnBreak=" << (info.isOnBreak ? "true" : "false") << "}";
}

std::ostream& operator<<(std::ostream& os, const PlatformUserInfo& info)
{
    os << "PlatformUserInfo{id=" << info.id.toStdString() << ",rooms=[";
    bool first = true;
    for (const PlatformUserRoomInfo& room : info.rooms) {
        if (!first)
            os << ',';
        first = false;
        os << room;
    }
    return os << "]}";
}
