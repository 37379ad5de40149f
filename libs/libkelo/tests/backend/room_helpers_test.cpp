/*
 * Checks how room messages from the backend become RoomInfo records, both on creation and on
 * repeated merges. Small helpers build the protobuf rooms and print the records, so the tests can
 * compare exact fields, text and log entries. The merge table carries most of the rules: a row
 * prepares a record and fills a message, and one shared loop merges that message twice, expecting
 * no change the second time. The later tests cover the quota cast and its log entry, a merge under
 * a foreign id, and subroom edits that must count as changes.
 */
#include "backend/room_helpers.h"
#include "common/room.pb.h"
#include "log_capture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Expected parent id of a room whose message names none, and the key of the subroom entry the
// tests expect even when the message lists no subrooms.
const QString kLobby = "00000000-0000-0000-0000-000000000000";

std::string text(const RoomInfo& info)
{
    std::ostringstream os;
    os << info;
    return os.str();
}

// Appends without looking for an entry of the same id, so two calls with one id leave two entries
// in call order. The row on duplicate features depends on that.
void addFeature(common::Room& room, common::RoomFeatureId id, common::FeatureState state)
{
    auto* feature = room.add_features();
    feature->set_id(id);
    feature->set_state(state);
}

// Map key and subroom id are separate arguments because the record is expected to be keyed by the
// id: key "k2" with id "s2" must come out under "s2".
void addSubroom(
    common::Room& room, const std::string& key, const std::string& id, const std::string& name, std::uint32_t sort)
{
    common::SubRoom subroom;
    subroom.set_id(id);
    subroom.set_displayname(name);
    subroom.set_sort(sort);
    (*room.mutable_subrooms())[key] = subroom;
}

} // namespace

TEST(RoomHelpers, AnEmptyRoomGivesTheDefaultsUnderItsIdWithTheLobby)
{
    LogCapture log;
    const RoomInfo info = createRoomInfo("room-a", common::Room());
    EXPECT_EQ(info.id, "room-a");
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.parentId, kLobby);
    EXPECT_EQ(info.type, RoomInfo::Unknown);
    // A message with no type set is expected to log once, unlike type 7 in the table below, which
    // gives Unknown with no entry.
    EXPECT_EQ(log.count("convert encountered an unexpected room type"), 1u);
    ASSERT_EQ(info.subrooms.size(), 1);
    EXPECT_EQ(info.subrooms.value(kLobby), (SubroomInfo { kLobby, QString(), 0 }));
    // The printed text holds no name or parent id and gives the subrooms only as a number. Adding,
    // renaming or moving a printed field fails here.
    EXPECT_EQ(text(info),
        "RoomInfo{id=room-a,type=Unknown,joinable=0,editable=0,subrooms=1,allowSpectators=0,maxActiveParticipants=0,"
        "requiresPasscode=0,hideCameraOffOption=0,sixteenByNineVideos=0,centeredVideoGrid=0,allowCopyRoomInfo=0,"
        "sortVideoGridAlphabetically=0,allowWebviewer=0,raiseHands=0,hideRaisedHands=0,useMediaServerVideo=0,"
        "disableMiniWindow=0,disableJoinAndLeaveNotifications=0,localRecording=0,localLiveStreaming=0}");
}

// One merge per row: the record before, the message, what the merge must give.
struct MergeCase {
    const char* name;
    std::function<void(RoomInfo&)> before;
    std::function<void(common::Room&)> message;
    // Expected result of the first merge only; the second one in the loop must return false for
    // each row.
    bool changed;
    std::function<void(const RoomInfo&)> check;
    // Sum of two log messages, the quota overflow and the unexpected room type. Rows about other
    // fields therefore still set a type, or its log entry would be counted too.
    std::size_t errors;
};

TEST(RoomHelpers, MergeTable)
{
    const auto none = [](auto&) {};
    const MergeCase cases[] = {
        { "fields and features", none,
            [](common::Room& room) {
                // The non-ASCII letter makes the name check fail unless the bytes are decoded as
                // UTF-8, which is how QString reads the literal it is compared with.
                room.set_displayname("Ünterraum");
                room.set_parentid("parent");
                room.set_type(common::ROOM_TYPE_MEETING);
                room.set_mode(common::ROOM_MODE_SPECTATOR);
                room.set_requirespasscode(true);
                room.set_sort(-5);
                // Admin alone must make the record editable but not joinable.
                room.mutable_mypermissions()->set_admin(true);
                room.mutable_quotas()->set_maxvideogridtiles(16);
                addFeature(room, common::USE_MEDIA_SERVER_VIDEO, common::ENABLED);
                // Shows up in the record under a different name, as hideCameraOffOption.
                addFeature(room, common::DISALLOW_MINIMUM_BANDWIDTH_MODE, common::ENABLED);
                addFeature(room, common::LOCAL_LIVE_STREAMING, common::ENABLED);
            },
            true,
            [](const RoomInfo& info) {
                EXPECT_EQ(info.name, "Ünterraum");
                EXPECT_EQ(info.parentId, "parent");
                EXPECT_EQ(info.type, RoomInfo::Meeting);
                EXPECT_TRUE(info.allowSpectators);
                EXPECT_TRUE(info.requiresPasscode);
                EXPECT_TRUE(info.editable);
                EXPECT_FALSE(info.joinable);
                EXPECT_EQ(info.sortIndex, -5);
                EXPECT_EQ(info.maxVideoGridTiles, 16);
                EXPECT_TRUE(info.useMediaServerVideo);
                EXPECT_TRUE(info.hideCameraOffOption);
                EXPECT_TRUE(info.localLiveStreaming);
                // A feature the message does not list reads as off.
                EXPECT_FALSE(info.raiseHands);
            },
            0 },
        { "schema type 7 is unknown without a log", none,
            [](common::Room& room) { room.set_type(static_cast<common::RoomType>(7)); }, true,
            [](const RoomInfo& info) { EXPECT_EQ(info.type, RoomInfo::Unknown); }, 0 },
        { "quota above the signed range", none,
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                // The largest 32-bit unsigned value. It must be clamped to 2147483647 and logged
                // once, where a plain cast to int would give -1.
                room.mutable_quotas()->set_activeparticipants(4294967295u);
            },
            true, [](const RoomInfo& info) { EXPECT_EQ(info.maxActiveParticipants, 2147483647); }, 1 },
        { "quota at the signed maximum", none,
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                // The boundary value still fits an int, so it gives the same result as the row
                // above but no log entry.
                room.mutable_quotas()->set_activeparticipants(2147483647u);
            },
            true, [](const RoomInfo& info) { EXPECT_EQ(info.maxActiveParticipants, 2147483647); }, 0 },
        { "the first of two entries of a feature decides", none,
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                // The order matters: DISABLED comes first and must win, so a merge that let the
                // last entry decide would turn raiseHands on.
                addFeature(room, common::RAISE_HANDS, common::DISABLED);
                addFeature(room, common::RAISE_HANDS, common::ENABLED);
            },
            true, [](const RoomInfo& info) { EXPECT_FALSE(info.raiseHands); }, 0 },
        { "an UNCHANGED feature reads as off", [](RoomInfo& info) { info.raiseHands = true; },
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                // The record starts with raiseHands on and must end with it off, so UNCHANGED does
                // not mean that the old value is kept.
                addFeature(room, common::RAISE_HANDS, common::UNCHANGED);
            },
            true, [](const RoomInfo& info) { EXPECT_FALSE(info.raiseHands); }, 0 },
        { "spectator mode only from the mode, not the old flag", none,
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                // The old schema fields, set on purpose: they must not count.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
                room.set_mode(common::ROOM_MODE_EXAM);
                room.set_allowspectators(true);
#pragma GCC diagnostic pop
            },
            true, [](const RoomInfo& info) { EXPECT_FALSE(info.allowSpectators); }, 0 },
        { "a dropped subroom leaves, the lobby stays",
            [](RoomInfo& info) {
                // In the record but not in the message, so it has to go: the message's list
                // replaces the old subrooms instead of adding to them.
                info.subrooms.insert("s1", { "s1", "One", 1 });
                info.subrooms.insert(kLobby, { kLobby, "", 0 });
            },
            [](common::Room& room) { room.set_type(common::ROOM_TYPE_ROOM); }, true,
            [](const RoomInfo& info) { EXPECT_EQ(info.subrooms.keys(), QStringList { kLobby }); }, 0 },
        { "an empty subroom id is kept under the empty id", none,
            [](common::Room& room) {
                room.set_type(common::ROOM_TYPE_ROOM);
                addSubroom(room, "k", "", "Nameless", 3);
                addSubroom(room, "k2", "s2", "", 4294967295u);
            },
            true,
            [](const RoomInfo& info) {
                // The comparison includes the order, ascending by id with the empty one first. The
                // map keys "k" and "k2" must not appear.
                EXPECT_EQ(info.subrooms.keys(), (QStringList { "", kLobby, "s2" }));
                EXPECT_EQ(info.subrooms.value(""), (SubroomInfo { "", "Nameless", 3 }));
                // Subroom sort keeps the full unsigned range; the clamp for quotas must not touch
                // it.
                EXPECT_EQ(info.subrooms.value("s2").sort, 4294967295u);
            },
            0 },
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the counts of earlier rows out.
        LogCapture log;
        RoomInfo info;
        info.id = "room";
        c.before(info);
        common::Room room;
        c.message(room);
        EXPECT_EQ(updateRoomInfo(info, "room", room), c.changed);
        c.check(info);
        // Counted before the second merge, so whatever that one logs does not enter the
        // comparison.
        EXPECT_EQ(log.count("max value for int type exceeded by room parameter")
                + log.count("convert encountered an unexpected room type"),
            c.errors)
            << describe(log.records());
        EXPECT_FALSE(updateRoomInfo(info, "room", room)) << "the same message merged twice changes nothing";
    }
}

TEST(RoomHelpers, TheQuotaLogNamesTheCallingLine)
{
    LogCapture log;
    // The log must name the line of the safeCastInt() call, which is the next one. Keep the two
    // lines adjacent, or the filename check fails.
    const int line = __LINE__ + 1;
    EXPECT_EQ(safeCastInt(3000000000u), 2147483647);
    const auto records = log.withMessage("max value for int type exceeded by room parameter");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("value"), "3000000000");
    // Only the end is compared, since the path in front of the file name depends on the build.
    EXPECT_TRUE(records[0].field("filename").ends_with("room_helpers_test.cpp:" + std::to_string(line)))
        << records[0].field("filename");
}

TEST(RoomHelpers, AnotherIdThrowsAndLeavesTheRecord)
{
    common::Room room;
    // Differs from the record's empty name, so a merge that copied fields before comparing the ids
    // would show in the last check.
    room.set_displayname("B");
    RoomInfo info = createRoomInfo("A", common::Room());
    const RoomInfo before = info;
    try {
        updateRoomInfo(info, "B", room);
        FAIL() << "no exception";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "room ids do not match");
        EXPECT_EQ(
            e.fields(), (std::vector<flog::field> { { "func", "updateRoomInfo" }, { "old", "A" }, { "new", "B" } }));
    }
    EXPECT_EQ(info, before);
}

TEST(RoomHelpers, SubroomChangesCountAsChanges)
{
    common::Room room;
    room.set_type(common::ROOM_TYPE_ROOM);
    addSubroom(room, "a", "s1", "One", 1);
    RoomInfo info = createRoomInfo("room", room);
    (*room.mutable_subrooms())["a"].set_displayname("Uno");
    // Between merges only the subroom is edited, first its name, then its sort, then its presence,
    // so each true result must come from comparing subrooms.
    EXPECT_TRUE(updateRoomInfo(info, "room", room));
    EXPECT_EQ(info.subrooms.value("s1").name, "Uno");
    (*room.mutable_subrooms())["a"].set_sort(9);
    EXPECT_TRUE(updateRoomInfo(info, "room", room));
    room.mutable_subrooms()->clear();
    EXPECT_TRUE(updateRoomInfo(info, "room", room));
    // The one left is the lobby, which the message never listed.
    EXPECT_EQ(info.subrooms.size(), 1);
}
