// The value record of one platform room, built from the schema's room message.
#pragma once

#include "backend/subroom.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <ostream>
#include <source_location>

namespace common {
class Room;
enum RoomType : int;
} // namespace common

struct RoomInfo {
    enum Type : std::int32_t {
        StaticRoom = 0,
        Meeting = 1,
        Department = 2,
        Unknown = 3,
    };

    QString id;
    QString name;
    // The null UUID marks a room at the top of the tree.
    QString parentId;
    Type type = Unknown;
    bool joinable = false;
    bool editable = false;
    bool allowSpectators = false;
    bool requiresPasscode = false;
    std::int32_t maxActiveParticipants = 0;
    std::int32_t maxVideoGridTiles = 0;
    std::int64_t sortIndex = 0;
    bool hideCameraOffOption = false;
    bool sixteenByNineVideos = false;
    bool centeredVideoGrid = false;
    bool allowCopyRoomInfo = false;
    bool sortVideoGridAlphabetically = false;
    bool allowWebviewer = false;
    bool raiseHands = false;
    bool hideRaisedHands = false;
    bool useMediaServerVideo = false;
    bool disableMiniWindow = false;
    bool disableJoinAndLeaveNotifications = false;
    bool enforceLegacyBlur = false;
    bool localRecording = false;
    bool localLiveStreaming = false;
    // By subroom id; after a merge it holds the lobby under Subroom::lobbyId().
    QMap<QString, SubroomInfo> subrooms;

    bool operator==(const RoomInfo&) const = default;
};

// The room features a user can ask to switch.
enum class RoomFeature : int {
    HideCameraOffOption = 0,
    SixteenByNineVideos = 1,
    CenteredVideoGrid = 2,
    AllowCopyRoomInfo = 3,
    AllowWebviewer = 4,
    SortVideoGridAlphabetically = 5,
    RaiseHands = 6,
    HideRaisedHands = 7,
    UseMediaServerVideo = 8,
    DisableMiniWindow = 9,
    DisableJoinAndLeaveNotifications = 10,
    EnforceLegacyBlur = 11,
    LocalRecording = 12,
    LocalLiveStreaming = 13,
};

Q_DECLARE_METATYPE(RoomInfo)
Q_DECLARE_METATYPE(RoomFeature)

// The record of |roomId| filled from |room|.
RoomInfo createRoomInfo(const QString& roomId, const common::Room& room);
// Merges |room| into |info| under |roomId|; true when any field changed.
// Throws flog::exception when |info| already holds another id (|info| stays).
bool updateRoomInfo(RoomInfo& info, const QString& roomId, const common::Room& room);
RoomInfo::Type convertType(common::RoomType type);

// The calling line of safeCastInt(). The standard library's type needs a
// compiler built-in that clang before 15 lacks (the fuzz build may use one);
// there the file and line come from the older built-ins.
#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
struct CallSite {
    static constexpr CallSite current(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return CallSite { file, line };
    }
    constexpr const char* file_name() const { return m_file; }
    constexpr std::uint_least32_t line() const { return std::uint_least32_t(m_line); }

    const char* m_file;
    int m_line;
};
#endif

// |value| as a signed 32-bit number, at most 2147483647 (logged with |location|).
std::int32_t safeCastInt(std::uint32_t value, CallSite location = CallSite::current());

std::ostream& operator<<(std::ostream& os, RoomInfo::Type type);
std::ostream& operator<<(std::ostream& os, const RoomInfo& info);
