#include "common/room.pb.h"
#include "log_capture.h"
#include "backend/room_helpers.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(RoomHelpers, AnEmptyRoomGivesTheDefaultsUnderItsId)
{
    LogCapture log;
    const RoomInfo info = createRoomInfo("room-a", common::Room());
    EXPECT_EQ(info.id, "room-a");
    EXPECT_EQ(info.parentId, "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(info.type, RoomInfo::Unknown);
    EXPECT_EQ(log.count("convert encountered an unexpected room type"), 1u);
    std::ostringstream os;
    os << info;
    EXPECT_EQ(os.str(),
        "RoomInfo{id=room-a,type=Unknown,joinable=0,editable=0,allowSpectators=0,maxActiveParticipants=0,"
        "requiresPasscode=0,hideCameraOffOption=0,sixteenByNineVideos=0,centeredVideoGrid=0,allowCopyRoomInfo=0,"
        "sortVideoGridAlphabetically=0,allowWebviewer=0,raiseHands=0,hideRaisedHands=0,useMediaServerVideo=0,"
        "disableMiniWindow=0,disableJoinAndLeaveNotifications=0,localRecording=0,localLiveStreaming=0}");
}

TEST(RoomHelpers, ReadsTheRoomsFieldsAndFeatures)
{
    LogCapture log;
    common::Room room;
    room.set_displayname("Ünterraum");
    room.set_parentid("parent");
    room.set_type(common::ROOM_TYPE_MEETING);
    room.set_mode(common::ROOM_MODE_SPECTATOR);
    room.set_requirespasscode(true);
    room.mutable_mypermissions()->set_admin(true);
    room.mutable_quotas()->set_activeparticipants(4294967295u);
    const auto addFeature = [&](common::RoomFeatureId id, common::FeatureState state) {
        auto* feature = room.add_features();
        feature->set_id(id);
        feature->set_state(state);
    };
    addFeature(common::USE_MEDIA_SERVER_VIDEO, common::ENABLED);
    addFeature(common::RAISE_HANDS, common::DISABLED);
    addFeature(common::RAISE_HANDS, common::ENABLED);
    addFeature(common::LOCAL_RECORDING, common::UNCHANGED);

    const RoomInfo info = createRoomInfo("room-b", room);
    EXPECT_EQ(info.name, "Ünterraum");
    EXPECT_EQ(info.parentId, "parent");
    EXPECT_EQ(info.type, RoomInfo::Meeting);
    EXPECT_TRUE(info.allowSpectators);
    EXPECT_TRUE(info.requiresPasscode);
    EXPECT_TRUE(info.editable);
    EXPECT_FALSE(info.joinable);
    EXPECT_EQ(info.maxActiveParticipants, 2147483647);
    EXPECT_EQ(log.count("max value for int type exceeded by room parameter"), 1u);
    EXPECT_TRUE(info.useMediaServerVideo);
    EXPECT_FALSE(info.raiseHands) << "the first entry of a feature decides";
    EXPECT_FALSE(info.localRecording);
}
