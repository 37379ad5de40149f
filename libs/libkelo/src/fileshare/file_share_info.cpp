/*
 * Prints both records as one line of name=value pairs, with enumerations shown by name rather than
 * number. Flags follow the stream's own format, 0 or 1 unless boolalpha is set.
 */
#include "fileshare/file_share_info.h"

#include <QMetaEnum>

namespace {

// Works for enumerations registered with Qt's meta-object system. valueToKey returns null for a
// number without an enumerator, and a null char pointer must not be streamed, hence the fallback:
// access level 1 gives VisibleForParticipants, 7 gives invalid.
template <class E> const char* keyOf(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

} // namespace

// The description is not printed, so records differing only there look alike here although
// operator== tells them apart.
std::ostream& operator<<(std::ostream& os, const FileShareInfo& info)
{
    return os << "FileShareInfo{id=" << info.id.toStdString() << ",filename=" << info.filename.toStdString()
              << ",fileType=" << keyOf(info.fileType) << ",createdByUserId=" << info.createdByUserId.toStdString()
              << ",createdByUserName=" << info.createdByUserName.toStdString() << ",createdAt=" << info.createdAt
              << ",accessLevel=" << keyOf(info.accessLevel) << ",fileSizeBytes=" << info.fileSizeBytes
              << ",category=" << keyOf(info.category) << ",sha256Checksum=" << info.sha256Checksum.toStdString()
              << ",subroomId=" << info.subroomId.toStdString() << ",displayedInLobby=" << info.displayedInLobby
              << ",canDownload=" << info.canDownload << ",canDelete=" << info.canDelete << '}';
}

std::ostream& operator<<(std::ostream& os, const FileShareRoomSettings& settings)
{
    return os << "FileShareRoomSettings{canChangeEnabled=" << settings.canChangeEnabled
              << ",enabled=" << settings.enabled << ",uploadUrl=" << settings.uploadUrl.toStdString()
              << ",participantsCanUpload=" << settings.participantsCanUpload
              << ",remainingTotalBytes=" << settings.remainingTotalBytes
              << ",remainingFiles=" << settings.remainingFiles << '}';
}
