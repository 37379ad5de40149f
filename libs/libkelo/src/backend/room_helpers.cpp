#include "backend/room_helpers.h"

#include "common/room.pb.h"
#include "flog.h"

#include <limits>

namespace {

const QString kNullUuid = QStringLiteral("00000000-0000-0000-0000-000000000000");

std::int32_t safeCastInt(std::uint32_t value)
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<std::uint32_t>(max))
        return static_cast<std::int32_t>(value);
    FLOG_ERROR << "max value for int type exceeded by room parameter" << flog::makeField("value", value);
    return max;
}

bool featureEnabled(const common::Room& room, common::RoomFeatureId id)
{
    for (const auto& feature : room.features()) {
        if (feature.id() == id)
            return feature.state() == common::ENABLED;
    }
    return false;
}

} // namespace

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

RoomInfo createRoomInfo(const QString& roomId, const common::Room& room)
{
    RoomInfo info;
    info.id = roomId;
    info.name = QString::fromStdString(room.displayname());
    info.parentId = room.parentid().empty() ? kNullUuid : QString::fromStdString(room.parentid());
    info.type = convertType(room.type());
    info.joinable = room.mypermissions().join();
    info.editable = room.mypermissions().admin();
    info.sortIndex = room.sort();
    info.requiresPasscode = room.has_requirespasscode() && room.requirespasscode();
    info.allowSpectators = room.mode() == common::ROOM_MODE_SPECTATOR;
    info.maxActiveParticipants = safeCastInt(room.quotas().activeparticipants());
    info.maxVideoGridTiles = safeCastInt(room.quotas().maxvideogridtiles());
    info.hideCameraOffOption = featureEnabled(room, common::DISALLOW_MINIMUM_BANDWIDTH_MODE);
    info.sixteenByNineVideos = featureEnabled(room, common::SIXTEEN_BY_NINE_VIDEOS);
    info.centeredVideoGrid = featureEnabled(room, common::CENTERED_VIDEO_GRID);
    info.allowCopyRoomInfo = featureEnabled(room, common::ALLOW_COPY_ROOM_INFO);
    info.allowWebviewer = featureEnabled(room, common::ALLOW_WEBVIEWER);
    info.sortVideoGridAlphabetically = featureEnabled(room, common::SORT_VIDEO_GRID_ALPHABETICALLY);
    info.raiseHands = featureEnabled(room, common::RAISE_HANDS);
    info.hideRaisedHands = featureEnabled(room, common::HIDE_RAISED_HANDS);
    info.useMediaServerVideo = featureEnabled(room, common::USE_MEDIA_SERVER_VIDEO);
    info.disableMiniWindow = featureEnabled(room, common::DISABLE_MINI_WINDOW);
    info.disableJoinAndLeaveNotifications = featureEnabled(room, common::DISABLE_JOIN_AND_LEAVE_NOTIFICATIONS);
    info.enforceLegacyBlur = featureEnabled(room, common::ENFORCE_LEGACY_BLUR);
    info.localRecording = featureEnabled(room, common::LOCAL_RECORDING);
    info.localLiveStreaming = featureEnabled(room, common::LOCAL_LIVE_STREAMING);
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
              << ",editable=" << flag(info.editable) << ",allowSpectators=" << flag(info.allowSpectators)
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
