/*
 * Pins the wire format and the presence rules of the room state messages as the generated C++
 * classes produce them. One table of golden cases compares serialised messages with hex text,
 * while the other tests parse hand-written bytes or serialise built messages and read the result
 * through accessors. The tags in the hex text are spelled out by hand, so a renumbered field shows
 * up as different bytes. The last test swaps the process-wide protobuf log handler and shares a
 * file-level list with it, so the list is cleared first and the handler put back afterwards.
 */
#include "roomStateService/roomStateService.pb.h"
#include "wire_cases.h"

#include <google/protobuf/stubs/logging.h>

// The deprecated fields are still declared and still travel; they are exercised on purpose.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace wirecases;
namespace rs = roomStateService;

TEST(RoomStateSchema, GoldenBytes)
{
    // A tag is the field number times 8 plus the wire type: 12 is field 2 with a length, 6A is
    // field 13 with a length, 38 is field 7 as a varint. WaitingRoomOptions tracks presence and
    // writes a false that was set as 08 00; WaitingRoomOption does not and writes nothing for
    // false.
    schemachecks::checkGolden({
        { "options with enabled present and false", make<rs::WaitingRoomOptions>([](auto& m) { m.set_enabled(false); }),
            "08 00" },
        { "options with an empty welcome note present",
            make<rs::WaitingRoomOptions>([](auto& m) { m.set_welcomenote(""); }), "12 00" },
        { "options with nothing present", make<rs::WaitingRoomOptions>([](auto&) {}), "" },
        { "old option false", make<rs::WaitingRoomOption>([](auto& m) { m.set_enabled(false); }), "" },
        { "old option true", make<rs::WaitingRoomOption>([](auto& m) { m.set_enabled(true); }), "08 01" },
        { "switch the waiting room off", make<rs::UpdateOptionRequest>([](auto& m) {
             m.set_roomid("a");
             m.mutable_waitingroomoptionsupdate()->set_enabled(false);
         }),
            "12 01 61 22 02 08 00" },
        { "change the welcome note", make<rs::UpdateOptionRequest>([](auto& m) {
             m.set_roomid("a");
             m.mutable_waitingroomoptionsupdate()->set_welcomenote("hi");
         }),
            "12 01 61 22 04 12 02 68 69" },
        { "status request grouped by subroom", make<rs::RoomStatusRequest>([](auto& m) {
             m.set_groupbysubroom(true);
             m.add_roomids("a");
             m.add_roomids("b");
         }),
            "10 01 6A 01 61 6A 01 62" },
        { "status request not grouped", make<rs::RoomStatusRequest>([](auto& m) {
             // Repeated ids keep the order in which they were added, so 62 comes before 61, and
             // the unset groupBySubroom leaves no bytes.
             m.add_roomids("b");
             m.add_roomids("a");
         }),
            "6A 01 62 6A 01 61" },
        { "user from an undeclared source",
            make<rs::UserInfo>([](auto& m) { m.set_usersource(static_cast<common::UserSource>(5)); }), "38 05" },
        { "map entry with empty key and default value",
            make<rs::RoomStatusReply>([](auto& m) { (*m.mutable_rooms())[""]; }), "72 04 0A 00 12 00" },
    });
}

TEST(RoomStateSchema, WaitingRoomOptionsKeepPresence)
{
    const auto onlyNote = parsed<rs::WaitingRoomOptions>("12 02 68 69");
    // An absent enabled also reads as false, so only has_enabled() tells it from a false that was
    // sent.
    EXPECT_FALSE(onlyNote.has_enabled());
    EXPECT_FALSE(onlyNote.enabled());
    EXPECT_TRUE(onlyNote.has_welcomenote());

    // Merging copies exactly the present fields, a present false included.
    rs::WaitingRoomOptions target;
    // Starting from true shows both effects: the note alone leaves it true, the present false then
    // overwrites it.
    target.set_enabled(true);
    rs::WaitingRoomOptions off;
    off.set_enabled(false);
    target.MergeFrom(onlyNote);
    EXPECT_TRUE(target.enabled());
    EXPECT_EQ(target.welcomenote(), "hi");
    target.MergeFrom(off);
    EXPECT_TRUE(target.has_enabled());
    EXPECT_FALSE(target.enabled());
    EXPECT_EQ(target.welcomenote(), "hi");
}

TEST(RoomStateSchema, UpdateOptionCarriesOneMember)
{
    rs::UpdateOptionRequest request;
    request.mutable_waitingroomoptionupdate()->set_enabled(true);
    // Setting the second member of the oneof clears the first, so only field 4 (tag 22) is
    // written.
    request.mutable_waitingroomoptionsupdate()->set_enabled(true);
    EXPECT_EQ(request.Option_case(), rs::UpdateOptionRequest::kWaitingRoomOptionsUpdate);
    EXPECT_FALSE(request.has_waitingroomoptionupdate());
    EXPECT_EQ(hex(request.SerializeAsString()), wire("22 02 08 01"));

    // On the wire the member that comes last wins.
    const auto both = parsed<rs::UpdateOptionRequest>("22 02 08 01 1A 02 08 01");
    EXPECT_EQ(both.Option_case(), rs::UpdateOptionRequest::kWaitingRoomOptionUpdate);
    EXPECT_EQ(hex(both.SerializeAsString()), wire("1A 02 08 01"));
}

TEST(RoomStateSchema, StatusReplyAsTheDirectoryReadsIt)
{
    // rooms{"r": subrooms{"s": users{"u": {displayName "N", isGuest, state ON_BREAK, inWaitingRoom, userSource
    // DIAL_IN}}}}
    const std::string user = "12 01 4E 18 01 20 09 30 01 38 02";
    // Built from the inside out: a map entry holds its key as field 1 and its value as field 2, so
    // 0A 01 75 is the key "u".
    const auto subroom = record("12", "0A 01 75 " + record("12", user));
    const auto roomInfo = record("72", "0A 01 73 " + record("12", subroom));
    const auto reply = parsed<rs::RoomStatusReply>(record("72", "0A 01 72 " + record("12", roomInfo)));

    ASSERT_EQ(reply.rooms().count("r"), 1u);
    const auto& room = reply.rooms().at("r");
    EXPECT_FALSE(room.has_waitingroomoptions());
    EXPECT_FALSE(room.waitingroomoptions().has_enabled());
    const auto& info = room.subrooms().at("s").users().at("u");
    EXPECT_EQ(info.displayname(), "N");
    EXPECT_TRUE(info.isguest());
    EXPECT_EQ(info.state(), common::ON_BREAK);
    EXPECT_TRUE(info.inwaitingroom());
    EXPECT_EQ(info.usersource(), common::DIAL_IN);

    EXPECT_EQ(rs::UserInfo().state(), common::CONNECTED);

    // A repeated map key replaces the earlier value instead of merging with it, so the empty
    // second "r" drops the subrooms.
    const auto twice = parsed<rs::RoomStatusReply>(
        record("72", "0A 01 72 " + record("12", roomInfo)) + " " + record("72", "0A 01 72 12 00"));
    ASSERT_EQ(twice.rooms_size(), 1);
    EXPECT_TRUE(twice.rooms().at("r").subrooms().empty());
}

namespace {
std::vector<std::string> runtimeErrors;
void keepRuntimeError(google::protobuf::LogLevel level, const char*, int, const std::string& message)
{
    // Lower levels are dropped so that the exact count checked below covers errors only.
    if (level >= google::protobuf::LOGLEVEL_ERROR)
        runtimeErrors.push_back(message);
}
} // namespace

TEST(RoomStateSchema, InvalidUtf8IsWrittenAndReported)
{
    runtimeErrors.clear();
    const auto previous = google::protobuf::SetLogHandler(keepRuntimeError);
    rs::WaitingRoomOptions options;
    // C3 opens a two-byte sequence, but 28 is no continuation byte; FF never occurs in UTF-8.
    options.set_welcomenote("\xC3\x28");
    const auto written = options.SerializeAsString();
    rs::RoomStatusRequest request;
    request.add_roomids("\xFF");
    const auto requestWritten = request.SerializeAsString();
    // Restored before the checks, so a failing ASSERT cannot leave the handler installed.
    google::protobuf::SetLogHandler(previous);

    EXPECT_EQ(hex(written), wire("12 02 C3 28"));
    EXPECT_EQ(hex(requestWritten), wire("6A 01 FF"));
    ASSERT_EQ(runtimeErrors.size(), 2u);
    EXPECT_NE(runtimeErrors[0].find("roomStateService.WaitingRoomOptions.welcomeNote"), std::string::npos);
    EXPECT_NE(runtimeErrors[1].find("roomStateService.RoomStatusRequest.roomIds"), std::string::npos);
}
