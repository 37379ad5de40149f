/*
 * Fixes the wire format of the user messages and the rules that keep old and new peers compatible.
 * Golden bytes cover the list request and reply, and parsed hex shows how the user map treats
 * repeated and missing keys. A typed suite runs the same checks on three replies that declare no
 * fields, and the last test looks at the reserved entries of the requests.
 */
#include "userService/userService.pb.h"
#include "wire_cases.h"

#include <type_traits>

using namespace wirecases;

TEST(UserSchema, GoldenBytes)
{
    // Each id gets its own tag 4A. A false flag is not written, so the first request is the second
    // one without 50 01.
    schemachecks::checkGolden({
        { "list request for two ids", make<user::UserListRequest>([](auto& m) {
             m.add_useridlist("a");
             m.add_useridlist("b");
             m.set_returnuseridsonly(false);
         }),
            "4A 01 61 4A 01 62" },
        { "list request for ids only", make<user::UserListRequest>([](auto& m) {
             m.add_useridlist("a");
             m.add_useridlist("b");
             m.set_returnuseridsonly(true);
         }),
            "4A 01 61 4A 01 62 50 01" },
        { "empty list request", make<user::UserListRequest>([](auto&) {}), "" },
        { "list reply with one user", make<user::UserListReply>([](auto& m) {
             auto& entry = (*m.mutable_users())["u"];
             // The subscript inserted the entry for "u". Its length 0D is 3 bytes key plus 2 bytes
             // value header plus 8 bytes user.
             entry.set_email("e");
             entry.mutable_userprofile()->set_firstname("f");
         }),
            "4A 0D 0A 01 75 12 08 0A 01 65 7A 03 0A 01 66" },
    });
}

TEST(UserSchema, ListReplyMapRules)
{
    const auto twice = parsed<user::UserListReply>(record("4A", "0A 01 75 " + record("12", "0A 01 31")) + " "
        + record("4A", "0A 01 75 " + record("12", "0A 01 32")));
    ASSERT_EQ(twice.users_size(), 1);
    EXPECT_EQ(twice.users().at("u").email(), "2");

    const auto noKey = parsed<user::UserListReply>(record("4A", record("12", "0A 01 78")));
    // A map record without a key is stored under the empty string, not dropped.
    ASSERT_EQ(noKey.users().count(""), 1u);
    EXPECT_EQ(noKey.users().at("").email(), "x");
    EXPECT_EQ(noKey.users().at("").userprofile().firstname(), "");
}

// An empty fixture whose only role is to carry the type parameter; the suite below instantiates it
// once for each listed reply.
template <typename T> class FieldlessUserReply : public testing::Test {
};
using FieldlessUserReplies
    = testing::Types<user::UserUpdateReply, user::UserDestroyReply, user::UserProfileUpdateReply>;
TYPED_TEST_SUITE(FieldlessUserReply, FieldlessUserReplies);

TYPED_TEST(FieldlessUserReply, ReservedNumbersStayInvisibleButTravel)
{
    // Declaring a field in one of these replies changes its generated base class and stops the
    // build here.
    static_assert(std::is_base_of_v<google::protobuf::internal::ZeroFieldsBase, TypeParam>);
    EXPECT_EQ(parsed<TypeParam>("").ByteSizeLong(), 0u);

    const auto old = parsed<TypeParam>("0A 01 72 10 05 1A 01 6D");
    EXPECT_EQ(hex(old.SerializeAsString()), wire("0A 01 72 10 05 1A 01 6D"));
    TypeParam merged;
    // Merging copies unknown fields too, so the target, empty until now, ends up with the same
    // nine bytes.
    merged.MergeFrom(old);
    EXPECT_EQ(hex(merged.SerializeAsString()), wire("0A 01 72 10 05 1A 01 6D"));

    const auto* descriptor = TypeParam::descriptor();
    // This counts ranges, not numbers: three numbers reserved as one span would give 1.
    EXPECT_EQ(descriptor->reserved_range_count(), 3);
    for (const char* name : { "requestId", "statusCode", "statusMessage" })
        EXPECT_TRUE(descriptor->IsReservedName(name)) << name;
}

TEST(UserSchema, RequestsWithoutAccessBlockReserveIt)
{
    for (const auto* descriptor : { user::UserUpdateRequest::descriptor(), user::UserDestroyRequest::descriptor(),
             user::UserProfileUpdateRequest::descriptor() }) {
        // Adds the message name to a failure, since the loop runs the same checks for three
        // requests.
        SCOPED_TRACE(descriptor->full_name());
        EXPECT_TRUE(descriptor->IsReservedNumber(1));
        EXPECT_TRUE(descriptor->IsReservedName("accessInfo"));
        EXPECT_EQ(descriptor->FindFieldByNumber(1), nullptr);
    }
    EXPECT_TRUE(user::UserInviteRequest::descriptor()->options().deprecated());
}
