/*
 * Writes the enumerator's name for logs; the switch has no default, so a value cast from an
 * unlisted number, such as 7, falls through to the text after it.
 */
#include "backend/user_permission_type.h"

std::ostream& operator<<(std::ostream& os, UserPermissionType type)
{
    switch (type) {
    case UserPermissionType::Vip:
        return os << "Vip";
    case UserPermissionType::Screenshare:
        return os << "Screenshare";
    case UserPermissionType::Audio:
        return os << "Audio";
    case UserPermissionType::Video:
        return os << "Video";
    case UserPermissionType::Chat:
        return os << "Chat";
    case UserPermissionType::Join:
        return os << "Join";
    case UserPermissionType::FileUpload:
        return os << "FileUpload";
    }
    return os << "unknown UserPermissionType";
}
