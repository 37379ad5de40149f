// The common schemas: access and reply blocks, status codes, rooms and
// permissions, users, companies, chat and the small enumerations.
#include "common/accessInfo.pb.h"
#include "common/accessToken.pb.h"
#include "common/chat.pb.h"
#include "common/company.pb.h"
#include "common/feature_state.pb.h"
#include "common/media_stream_content.pb.h"
#include "common/permissions.pb.h"
#include "common/plans.pb.h"
#include "common/replyInfo.pb.h"
#include "common/room.pb.h"
#include "common/tovrik.pb.h"
#include "common/user.pb.h"
#include "common/userSource.pb.h"
#include "common/userState.pb.h"
#include "constraints/constraints.pb.h"
#include "schema_checks.h"

#include <gtest/gtest.h>

using schemachecks::bytes;
using schemachecks::golden;

// Each case pairs a message filled in by its lambda with the exact wire bytes in hex. A tag is the
// field number times 8 plus the wire type, so 10 opens field 2 as a varint and 1a opens field 3 as
// length-delimited. Renumbering a field or changing its wire type breaks a case even if every name
// stays the same.
TEST(CommonSchemas, GoldenBytes)
{
    // An empty expected string means that nothing is written. Plain proto3 scalars are left out at
    // their default, while optional fields and submessages are written once set: requiresPasscode
    // false gives e8 01 00 (29 * 8 = 232), and an empty createdAt still gives d2 01 00. A map
    // entry writes its key and value even when both are empty.
    schemachecks::checkGolden({
        golden<common::ReplyInfo>(
            "reply OK without message", [](auto&) {}, ""),
        golden<common::ReplyInfo>(
            "reply with status and message",
            [](auto& m) {
                // The value 1024 needs two varint bytes, low seven bits first: 80 carries 0 plus
                // the continuation bit, and 08 adds 8 * 128.
                m.set_statuscode(common::ROOM_PASSCODE_INVALID);
                m.set_statusmessage("x");
            },
            "10 80 08 1a 01 78"),
        golden<common::ReplyInfo>(
            "undeclared status code", [](auto& m) { m.set_statuscode(static_cast<common::ReplyStatusCode>(1001)); },
            "10 e9 07"),
        golden<common::AccessInfo>(
            "token bytes that are not UTF-8",
            [](auto& m) {
                m.set_requestid("r");
                // The explicit length keeps the NUL byte; building the string from the literal
                // alone would stop after ff.
                m.set_accesstoken(std::string("\xff\x00", 2));
            },
            "0a 01 72 12 02 ff 00"),
        golden<common::AccessToken>(
            "permission map entry", [](auto& m) { (*m.mutable_permissions())[5] = true; }, "22 04 08 05 10 01"),
        golden<common::Permissions>(
            "no flags, custom role", [](auto&) {}, ""),
        golden<common::Permissions>(
            "flags in number order",
            [](auto& m) {
                // Setter order has no effect on the output, which follows field numbers: 11 (58),
                // 12 (60), then 100, whose tag value 800 takes two bytes, a0 06.
                m.set_remove(true);
                m.set_role(common::ROLE_MODERATOR);
                m.set_chatbroadcast(true);
            },
            "58 01 60 14 a0 06 01"),
        golden<common::Room>(
            "requiresPasscode false is written", [](auto& m) { m.set_requirespasscode(false); }, "e8 01 00"),
        golden<common::Room>(
            "one feature switched off",
            [](auto& m) {
                auto* feature = m.add_features();
                // The tag ba 01 is 23 * 8 + 2 = 186, and the length 4 covers the nested id 8 and
                // state 2.
                feature->set_id(common::RAISE_HANDS);
                feature->set_state(common::DISABLED);
            },
            "ba 01 04 08 08 10 02"),
        golden<common::Room>(
            "sort -1 as zigzag", [](auto& m) { m.set_sort(-1); }, "40 01"),
        golden<common::Room>(
            "empty metadata key and value", [](auto& m) { (*m.mutable_metadata())[""] = ""; }, "52 04 0a 00 12 00"),
        golden<common::Room>(
            "created at the epoch", [](auto& m) { m.mutable_createdat(); }, "d2 01 00"),
        golden<common::Branding>(
            "wrapper holding false", [](auto& m) { m.mutable_stockbrandingdisabled()->set_value(false); }, "5a 00"),
        golden<common::ChatMessage>(
            "room chat text alone",
            [](auto& m) {
                m.set_text("hi");
                // ROOM_CHAT is the zero value of a field without presence, so it adds no bytes and
                // a reader can't tell it from a type that was never set.
                m.set_type(common::ROOM_CHAT);
            },
            "22 02 68 69"),
        golden<common::ChatMessage>(
            "every field, written in number order",
            [](auto& m) {
                m.set_senderdisplayname("n");
                // Submessages are wrapped by length: 52 03 holds 0a 01 75 for the sender's user
                // id, and 5a 03 holds 1a 01 72 for the receiver's room id.
                m.mutable_sender()->set_userid("u");
                m.mutable_receiver()->set_roomid("r");
                m.set_time(1);
                m.set_text("t");
                m.set_type(common::DIRECT);
                m.set_id("i");
                m.set_language("l");
                m.set_sourcelanguage("s");
            },
            "18 01 22 01 74 28 03 32 01 69 42 01 6c 4a 01 73 52 03 0a 01 75 5a 03 1a 01 72 62 01 6e"),
        golden<common::Locale>(
            "spoken languages in order",
            [](auto& m) {
                // Strings are never packed, so each element repeats the tag 12 with its own
                // length.
                m.add_spokenlanguages("de");
                m.add_spokenlanguages("en");
            },
            "12 02 64 65 12 02 65 6e"),
    });
}

TEST(CommonSchemas, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    // One message per schema is enough to name it, since descriptor()->file() yields the
    // descriptor of the whole .proto file. The list is explicit, so a new schema file has to be
    // added here.
    schemachecks::checkAllMessages({
        common::AccessInfo::descriptor()->file(),
        common::AccessToken::descriptor()->file(),
        common::ReplyInfo::descriptor()->file(),
        common::Permissions::descriptor()->file(),
        common::Room::descriptor()->file(),
        common::User::descriptor()->file(),
        common::Company::descriptor()->file(),
        common::ChatMessage::descriptor()->file(),
        common::TrackingInfo::descriptor()->file(),
        constraints::Validation::descriptor()->file(),
    });
}

TEST(CommonSchemas, ReplyStatusCodes)
{
    // The declared numbers run up to 2016 with gaps between them, so a range check could not
    // replace IsValid.
    for (int code : { 0, 5, 12, 13, 104, 500, 1000, 1102, 2003, 2016 })
        EXPECT_TRUE(common::ReplyStatusCode_IsValid(code)) << code;
    for (int code : { 6, 14, 1001, 1029, 2000, 2005, 2017, -1 })
        EXPECT_FALSE(common::ReplyStatusCode_IsValid(code)) << code;

    const auto* type = common::ReplyStatusCode_descriptor();
    EXPECT_EQ(type->value_count(), 72);
    EXPECT_EQ(type->FindValueByNumber(1024)->name(), "ROOM_PASSCODE_INVALID");
    EXPECT_EQ(type->FindValueByNumber(2016)->name(), "UNAUTHENTICATED");
    EXPECT_EQ(type->FindValueByNumber(1001), nullptr);
    EXPECT_EQ(common::ReplyStatusCode_Name(static_cast<common::ReplyStatusCode>(1001)), "");
    // ARRAYSIZE is the highest declared number plus one, 2016 + 1, not the count of 72 values;
    // adding a higher code changes both.
    EXPECT_EQ(common::ReplyStatusCode_ARRAYSIZE, 2017);
    // Declaration order is not number order.
    EXPECT_EQ(type->value(1)->name(), "ACCEPTED");
    EXPECT_EQ(type->value(3)->name(), "PING");

    common::ReplyInfo reply;
    // Proto3 enums are open, so 1001 (69 hex + 7 * 128) stays in the field itself although it has
    // no declared name.
    ASSERT_TRUE(reply.ParseFromString(bytes("10 e9 07")));
    EXPECT_EQ(static_cast<int>(reply.statuscode()), 1001);
}

TEST(CommonSchemas, RoomPresenceAndMaps)
{
    common::Room room;
    ASSERT_TRUE(room.ParseFromString(bytes("e8 01 00")));
    EXPECT_TRUE(room.has_requirespasscode());
    EXPECT_FALSE(room.requirespasscode());
    // ParseFromString clears the message first, so parsing empty input also removes the presence
    // left by the previous parse.
    ASSERT_TRUE(room.ParseFromString(""));
    EXPECT_FALSE(room.has_requirespasscode());

    // Two sub-rooms under the same key: the later one stays.
    const std::string first = schemachecks::lengthDelimited(1, "a") + schemachecks::lengthDelimited(2, bytes("20 01"));
    // A map entry travels as a nested message with the key in field 1 and the value in field 2. In
    // the value, 20 02 is field 4 as a plain varint, so sort reads 2; the zigzag coding used for
    // the room's own sort would turn the same byte into 1.
    const std::string second = schemachecks::lengthDelimited(1, "a") + schemachecks::lengthDelimited(2, bytes("20 02"));
    ASSERT_TRUE(
        room.ParseFromString(schemachecks::lengthDelimited(22, first) + schemachecks::lengthDelimited(22, second)));
    ASSERT_EQ(room.subrooms().size(), 1u);
    EXPECT_EQ(room.subrooms().at("a").sort(), 2u);

    // Merging a present optional overwrites, even with false.
    common::Room target;
    target.set_requirespasscode(true);
    common::Room source;
    // Without explicit presence, false would count as unset, the merge would skip it and the
    // target would stay true.
    source.set_requirespasscode(false);
    target.MergeFrom(source);
    EXPECT_TRUE(target.has_requirespasscode());
    EXPECT_FALSE(target.requirespasscode());
}

// Keeps the enum and the message in step: each RoomPermission number after the first must be the
// field number of a bool in Permissions. A flag added to one side alone fails here.
TEST(CommonSchemas, RoomPermissionNamesThePermissionFlags)
{
    const auto* flags = common::Permissions::descriptor();
    const auto* names = common::RoomPermission_descriptor();
    EXPECT_EQ(names->value(0)->name(), "_");
    // Starts at 1 because value 0 is the "_" placeholder, which has no matching field; proto3
    // requires the first enum value to be zero.
    for (int i = 1; i < names->value_count(); ++i) {
        const auto* value = names->value(i);
        const auto* flag = flags->FindFieldByNumber(value->number());
        ASSERT_NE(flag, nullptr) << value->name();
        EXPECT_EQ(flag->type(), google::protobuf::FieldDescriptor::TYPE_BOOL);
    }
    EXPECT_EQ(flags->FindFieldByName("chatBroadcast")->number(), common::CHAT_BROADCAST);
    EXPECT_EQ(names->value_count(), flags->field_count() - 1); // all flags but role and remove, plus "_"
    // Asserted rather than expected, because the loop uses one index for both range lists.
    ASSERT_EQ(names->reserved_range_count(), flags->reserved_range_count());
    for (int i = 0; i < flags->reserved_range_count(); ++i) {
        EXPECT_EQ(names->reserved_range(i)->start, flags->reserved_range(i)->start);
        // A single reserved number n is stored as n to n + 1 in the message but as n to n in the
        // enum, hence the minus one.
        EXPECT_EQ(names->reserved_range(i)->end, flags->reserved_range(i)->end - 1); // enum ranges are inclusive
    }
}

TEST(CommonSchemas, OpenEnumerationsKeepUndeclaredNumbers)
{
    for (int content : { 2, 3, 4 })
        EXPECT_FALSE(common::StreamContentType_IsValid(content));
    EXPECT_TRUE(common::StreamContentType_IsValid(common::VIDEO_SCREEN));

    common::RoomFeature feature;
    ASSERT_TRUE(feature.ParseFromString(bytes("08 05 10 07")));
    // Both undeclared numbers survive a parse and a write unchanged, so a program built with this
    // schema can pass on values it has no name for.
    EXPECT_EQ(static_cast<int>(feature.id()), 5); // reserved by RoomFeatureId
    EXPECT_EQ(static_cast<int>(feature.state()), 7);
    EXPECT_EQ(schemachecks::hex(feature.SerializeAsString()), "08 05 10 07");
}
