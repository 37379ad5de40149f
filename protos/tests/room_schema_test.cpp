#include "google/api/annotations.pb.h"
#include "roomService/roomService.pb.h"
#include "wire_cases.h"

#include <google/protobuf/util/message_differencer.h>
#include <type_traits>

// The deprecated fields are still declared and still travel; they are exercised on purpose.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace wirecases;
namespace rm = roomService;

namespace {

void addSkipFlags(rm::RoomListRequest& request)
{
    request.add_skipflags(rm::SKIP_METADATA);
    request.add_skipflags(rm::SKIP_OTHER_PERMISSIONS);
    request.add_skipflags(rm::SKIP_UNJOINABLE);
}

} // namespace

TEST(RoomSchema, GoldenBytes)
{
    schemachecks::checkGolden({
        { "empty list request", make<rm::RoomListRequest>([](auto&) {}), "" },
        { "directory list request", make<rm::RoomListRequest>([](auto& m) {
             m.set_limit(1000);
             m.set_offset(0);
             addSkipFlags(m);
         }),
            "68 E8 07 7A 03 01 00 03" },
        { "single-room list request", make<rm::RoomListRequest>([](auto& m) {
             m.set_limit(1);
             addSkipFlags(m);
             m.add_filterroomids("a");
         }),
            "68 01 7A 03 01 00 03 92 03 01 61" },
        { "filter id needs a two-byte tag", make<rm::RoomListRequest>([](auto& m) { m.add_filterroomids("abc"); }),
            "92 03 03 61 62 63" },
        { "feature update", make<rm::RoomUpdateRequest>([](auto& m) {
             m.set_roomid("a");
             auto* feature = m.mutable_room()->add_features();
             feature->set_id(common::RAISE_HANDS);
             feature->set_state(common::ENABLED);
             m.set_removedefaultpermissions(false);
         }),
            "2A 01 61 32 07 BA 01 04 08 08 10 01" },
        { "create reply written in number order", make<rm::RoomCreateReply>([](auto& m) {
             m.set_roomid("r");
             m.mutable_room()->set_displayname("d");
             m.mutable_replyinfo()->set_statusmessage("x");
         }),
            "0A 03 1A 01 78 32 03 1A 01 64 62 01 72" },
        { "list reply entry with empty key and room",
            make<rm::RoomListReply>([](auto& m) { (*m.mutable_rooms())[""]; }), "3A 04 0A 00 12 00" },
        { "singular zero enumeration is not written", make<rm::UserInfo>([](auto& m) {
             m.set_displayname("a");
             m.set_state(common::CONNECTED);
         }),
            "12 01 61" },
        { "empty passcode check reply", make<rm::CheckPasscodeReply>([](auto&) {}), "" },
        { "passcode hash is bytes",
            make<rm::CheckPasscodeRequest>([](auto& m) { m.set_roompasscodehash(std::string("\xFF\x00", 2)); }),
            "12 02 FF 00" },
    });
}

TEST(RoomSchema, SkipFlagsArePackedAndOpen)
{
    // Unpacked elements are accepted and written back packed; an undeclared flag stays a number.
    const auto request = parsed<rm::RoomListRequest>("78 01 78 00 78 09");
    ASSERT_EQ(request.skipflags_size(), 3);
    EXPECT_EQ(request.skipflags(2), 9);
    EXPECT_FALSE(rm::SkipFlags_IsValid(9));
    EXPECT_EQ(hex(request.SerializeAsString()), wire("7A 03 01 00 09"));
}

TEST(RoomSchema, ListReplyMapRules)
{
    // The same room id twice: the later entry stays.
    const auto reply = parsed<rm::RoomListReply>(record("3A", "0A 01 61 " + record("12", "1A 01 31")) + " "
        + record("3A", "0A 01 61 " + record("12", "1A 01 32")));
    ASSERT_EQ(reply.rooms_size(), 1);
    EXPECT_EQ(reply.rooms().at("a").displayname(), "2");

    rm::RoomListReply two;
    (*two.mutable_rooms())["b"].set_displayname("B");
    (*two.mutable_rooms())["a"].set_displayname("A");
    const auto ordered = deterministic(two);
    EXPECT_EQ(hex(ordered),
        wire(record("3A", "0A 01 61 " + record("12", "1A 01 41")) + " "
            + record("3A", "0A 01 62 " + record("12", "1A 01 42"))));
    rm::RoomListReply a, b;
    ASSERT_TRUE(a.ParseFromString(ordered));
    ASSERT_TRUE(b.ParseFromString(two.SerializeAsString()));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(a, b));
}

TEST(RoomSchema, AbsentAndFieldlessMessages)
{
    const rm::RoomUpdateReply reply;
    EXPECT_FALSE(reply.has_room());
    EXPECT_EQ(reply.room().displayname(), "");
    EXPECT_EQ(reply.room().type(), common::ROOM_TYPE_KEEP);
    EXPECT_EQ(reply.room().features_size(), 0);

    static_assert(std::is_base_of_v<google::protobuf::internal::ZeroFieldsBase, rm::CheckPasscodeReply>);
    const auto unknown = parsed<rm::CheckPasscodeReply>("08 01 12 01 61");
    EXPECT_EQ(hex(unknown.SerializeAsString()), wire("08 01 12 01 61"));
}

TEST(RoomSchema, ShapeTheWireDoesNotShow)
{
    const auto* created = rm::RoomCreateReply::descriptor();
    EXPECT_EQ(created->field(1)->name(), "roomId");
    EXPECT_EQ(created->field(2)->name(), "room");

    // Inside the package the message RoomType wins; the enumeration is the common one.
    EXPECT_EQ(rm::AvailableTypesReply::descriptor()->FindFieldByName("roomTypes")->message_type()->full_name(),
        "roomService.RoomType");
    EXPECT_EQ(rm::RoomListRequest::descriptor()->FindFieldByName("filterRoomTypes")->enum_type()->full_name(),
        "common.RoomType");
    EXPECT_TRUE(rm::RoomStatusReply::descriptor()->options().deprecated());

    const auto* service = rm::RoomListRequest::descriptor()->file()->FindServiceByName("roomService");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->FindMethodByName("List")->options().GetExtension(google::api::http).post(), "/list");
    EXPECT_EQ(service->FindMethodByName("AvailableTypes")->options().GetExtension(google::api::http).body(), "*");
    EXPECT_TRUE(service->FindMethodByName("Status")->options().deprecated());
    EXPECT_TRUE(service->FindMethodByName("Permissions")->options().deprecated());
    for (const char* name : { "CheckPasscode", "GetPasscode", "RegeneratePasscode" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(service->FindMethodByName(name)->options().HasExtension(google::api::http));
    }
}
