#include "backend/room_helpers.h"

#include "common/room.pb.h"
#include "flog.h"

#include <QSet>
#include <array>
#include <limits>
#include <utility>

namespace {

const QString kNullUuid = QStringLiteral("00000000-0000-0000-0000-000000000000");

// The first entry of a feature decides; only ENABLED switches it on.
bool featureEnabled(const common::Room& room, common::RoomFeatureId id)
{
    for (const auto& feature : room.features()) {
        if (feature.id() == id)
            return feature.state() == common::ENABLED;
    }
    return false;
}

template <class T> void assign(T& field, const T& value, bool& changed)
{
    if (field == value)
        return;
    field = value;
    changed = true;
}

using FeatureField = bool RoomInfo::*;
// In the order of RoomFeature.
const std::array<std::pair<common::RoomFeatureId, FeatureField>, 14> kFeatureFields { {
    { common::DISALLOW_MINIMUM_BANDWIDTH_MODE, &RoomInfo::hideCameraOffOption },
    { common::SIXTEEN_BY_NINE_VIDEOS, &RoomInfo::sixteenByNineVideos },
    { common::CENTERED_VIDEO_GRID, &RoomInfo::centeredVideoGrid },
    { common::ALLOW_COPY_ROOM_INFO, &RoomInfo::allowCopyRoomInfo },
    { common::ALLOW_WEBVIEWER, &RoomInfo::allowWebviewer },
    { common::SORT_VIDEO_GRID_ALPHABETICALLY, &RoomInfo::sortVideoGridAlphabetically },
    { common::RAISE_HANDS, &RoomInfo::raiseHands },
    { common::HIDE_RAISED_HANDS, &RoomInfo::hideRaisedHands },
    { common::USE_MEDIA_SERVER_VIDEO, &RoomInfo::useMediaServerVideo },
    { common::DISABLE_MINI_WINDOW, &RoomInfo::disableMiniWindow },
    { common::DISABLE_JOIN_AND_LEAVE_NOTIFICATIONS, &RoomInfo::disableJoinAndLeaveNotifications },
    { common::ENFORCE_LEGACY_BLUR, &RoomInfo::enforceLegacyBlur },
    { common::LOCAL_RECORDING, &RoomInfo::localRecording },
    { common::LOCAL_LIVE_STREAMING, &RoomInfo::localLiveStreaming },
} };

bool mergeSubrooms(QMap<QString, SubroomInfo>& subrooms, const common::Room& room)
{
    bool changed = false;
    SubroomInfo& lobby = subrooms[Subroom::lobbyId()];
    assign(lobby.id, Subroom::lobbyId(), changed);
    lobby.sort = 0;

    QSet<QString> seen;
    for (const auto& [key, subroom] : room.subrooms()) {
        const QString id = QString::fromStdString(subroom.id());
        seen.insert(id);
        SubroomInfo& entry = subrooms[id];
        assign(entry.id, id, changed);
        assign(entry.name, QString::fromStdString(subroom.displayname()), changed);
        assign(entry.sort, static_cast<std::uint32_t>(subroom.sort()), changed);
    }

    const auto countBefore = subrooms.size();
    for (auto it = subrooms.begin(); it != subrooms.end();) {
        if (it->id != Subroom::lobbyId() && !seen.contains(it->id))
            it = subrooms.erase(it);
        else
            ++it;
    }
    return changed || subrooms.size() != countBefore;
}

} // namespace

std::int32_t safeCastInt(std::uint32_t value, CallSite location)
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<std::uint32_t>(max))
        return static_cast<std::int32_t>(value);
    FLOG_ERROR << "max value for int type exceeded by room parameter"
               << flog::makeField("filename", QString("%1:%2").arg(location.file_name()).arg(location.line()))
               << flog::makeField("value", value);
    return max;
}

RoomInfo::Type convertType(common::RoomType type)
{
    switch (type) {
    case common::ROOM_TYPE_DEPARTMENT:
        return RoomInfo::Department;
    case common::ROOM_TYPE_ROOM:
        return RoomInfo::StaticRoom;
    case common::ROOM_TYPE_MEETING:
        return RoomInfo::Meeting;
    case common::ROOM_TYPE_KEEP:
    case common::RoomType_INT_MIN_SENTINEL_DO_NOT_USE_:
    case common::RoomType_INT_MAX_SENTINEL_DO_NOT_USE_:
        FLOG_ERROR << "convert encountered an unexpected room type" << flog::makeField("type", static_cast<int>(type));
        return RoomInfo::Unknown;
    }
    return RoomInfo::Unknown;
}

bool updateRoomInfo(RoomInfo& info, const QString& roomId, const common::Room& room)
{
    if (!info.id.isEmpty() && info.id != roomId)
        throw FLOG_EXCEPTION("room ids do not match")
            << flog::makeField("old", info.id) << flog::makeField("new", roomId);
    bool changed = false;
    assign(info.id, roomId, changed);
    assign(info.name, QString::fromStdString(room.displayname()), changed);
    assign(info.parentId, room.parentid().empty() ? kNullUuid : QString::fromStdString(room.parentid()), changed);
    assign(info.type, convertType(room.type()), changed);
    assign(info.joinable, room.mypermissions().join(), changed);
    assign(info.editable, room.mypermissions().admin(), changed);
    assign(info.sortIndex, static_cast<std::int64_t>(room.sort()), changed);
    assign(info.requiresPasscode, room.has_requirespasscode() && room.requirespasscode(), changed);
    assign(info.allowSpectators, room.mode() == common::ROOM_MODE_SPECTATOR, changed);
    assign(info.maxActiveParticipants, safeCastInt(room.quotas().activeparticipants()), changed);
    assign(info.maxVideoGridTiles, safeCastInt(room.quotas().maxvideogridtiles()), changed);
    for (const auto& [id, field] : kFeatureFields)
        assign(info.*field, featureEnabled(room, id), changed);
    if (mergeSubrooms(info.subrooms, room))
        changed = true;
    return changed;
}

RoomInfo createRoomInfo(const QString& roomId, const common::Room& room)
{
    RoomInfo info;
    updateRoomInfo(info, roomId, room);
    return info;
}

std::ostream& operator<<(std::ostream& os, RoomInfo::Type type)
{
    switch (type) {
    case RoomInfo::StaticRoom:
        return os << "StaticRoom";
    case RoomInfo::Meeting:
        return os << "Meeting";
    case RoomInfo::Department:
        return os << "Department";
    default:
        return os << "Unknown";
    }
}

std::ostream& operator<<(std::ostream& os, const RoomInfo& info)
{
    const auto flag = [](bool value) { return value ? 1 : 0; };
    return os << "RoomInfo{id=" << info.id.toStdString() << ",type=" << info.type << ",joinable=" << flag(info.joinable)
              << ",editable=" << flag(info.editable) << ",subrooms=" << info.subrooms.size()
              << ",allowSpectators=" << flag(info.allowSpectators)
              << ",maxActiveParticipants=" << info.maxActiveParticipants
              << ",requiresPasscode=" << flag(info.requiresPasscode)
              << ",hideCameraOffOption=" << flag(info.hideCameraOffOption)
              << ",sixteenByNineVideos=" << flag(info.sixteenByNineVideos)
              << ",centeredVideoGrid=" << flag(info.centeredVideoGrid)
              << ",allowCopyRoomInfo=" << flag(info.allowCopyRoomInfo)
              << ",sortVideoGridAlphabetically=" << flag(info.sortVideoGridAlphabetically)
              << ",allowWebviewer=" << flag(info.allowWebviewer) << ",raiseHands=" << flag(info.raiseHands)
              << ",hideRaisedHands=" << flag(info.hideRaisedHands)
              << ",useMediaServerVideo=" << flag(info.useMediaServerVideo)
              << ",disableMiniWindow=" << flag(info.disableMiniWindow)
              << ",disableJoinAndLeaveNotifications=" << flag(info.disableJoinAndLeaveNotifications)
              << ",localRecording=" << flag(info.localRecording)
              << ",localLiveStreaming=" << flag(info.localLiveStreaming) << "}";
}
