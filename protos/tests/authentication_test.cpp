// The older authentication schema: message classes only, no stub.
#include "authService/accountStatus.pb.h"
#include "authService/authenticationService.pb.h"
#include "google/api/annotations.pb.h"
#include "schema_checks.h"

#include <gtest/gtest.h>

using namespace authentication;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;

// Holds the authentication messages to fixed bytes and fixed descriptors. The golden rows fill a
// message and state the bytes it must serialize to, while the parsing test starts from bytes and
// compares what is read and written back. The last two tests walk descriptors instead of filling
// messages themselves. The tests share no state, so they can run alone or in any order.
TEST(AuthenticationSchema, GoldenBytes)
{
    // A tag is the field number times 8 plus the wire type, written as a varint. Field 16 with
    // wire type 2 gives 130, which needs two bytes, 82 01; the 00 after it is the length of a
    // submessage that is present but empty. Plain fields at their default are left out, but a map
    // entry writes its key and value even when both are zero. A key of -1 is sign-extended to 64
    // bits, hence ten bytes and an entry length of 0d (1 + 10 + 2).
    schemachecks::checkGolden({
        golden<Account>(
            "company id", [](auto& m) { m.set_companyid("abc"); }, "0a 03 61 62 63"),
        golden<Account>(
            "empty", [](auto&) {}, ""),
        golden<AuthenticationRequest>(
            "empty magic token credentials with a two-byte tag", [](auto& m) { m.mutable_magictokencredentials(); },
            "82 01 00"),
        golden<AuthenticationRequest>(
            "number order, not declaration order",
            [](auto& m) {
                // Set in the reverse of the wire order on purpose: account status is field 13 (68)
                // and these credentials are field 15 (7a), so the status comes out first.
                m.mutable_companyswitchcredentials();
                m.set_accountstatus(PENDING);
            },
            "68 04 7a 00"),
        golden<AuthenticationRequest>(
            "default account status", [](auto& m) { m.set_accountstatus(DEFAULT); }, ""),
        golden<AuthenticationRequest>(
            "permission entry", [](auto& m) { (*m.mutable_permissions())[5] = true; }, "62 04 08 05 10 01"),
        golden<AuthenticationRequest>(
            "permission entry with default key and value", [](auto& m) { (*m.mutable_permissions())[0] = false; },
            "62 04 08 00 10 00"),
        golden<AuthenticationRequest>(
            "negative permission key takes ten bytes", [](auto& m) { (*m.mutable_permissions())[-1] = true; },
            "62 0d 08 ff ff ff ff ff ff ff ff ff 01 10 01"),
        golden<AuthenticationRequest>(
            "empty metadata key and value", [](auto& m) { (*m.mutable_metadata())[""] = ""; }, "72 04 0a 00 12 00"),
        golden<ListAuthenticationsRequest>(
            "packed account states",
            [](auto& m) {
                // Repeated enumeration values are packed: one tag for field 12, the length 2, then
                // 01 and 03.
                m.add_accountstatus(ACTIVATED);
                m.add_accountstatus(LOCKED);
            },
            "62 02 01 03"),
        golden<ListAuthenticationsRequest>(
            "limit 0", [](auto& m) { m.set_limit(0); }, ""),
        golden<ListAuthenticationsRequest>(
            "limit 300", [](auto& m) { m.set_limit(300); }, "10 ac 02"),
        golden<ListAuthenticationsRequest>(
            "only eligible for company switch", [](auto& m) { m.set_onlyeligibleforcompanyswitch(true); }, "78 01"),
        golden<PasswordResetReply>(
            "user id", [](auto& m) { m.set_userid("abc"); }, "5a 03 61 62 63"),
        golden<AccessTokenInformationRequest>(
            "without its only field", [](auto&) {}, ""),
    });
}

TEST(AuthenticationSchema, ParsingKeepsWhatItDoesNotKnow)
{
    ListAuthenticationsRequest list;
    // The same field 12 in unpacked form, with the tag 60 (wire type 0) before each value. A
    // parser has to accept both forms, but writing gives the packed one.
    ASSERT_TRUE(list.ParseFromString(bytes("60 01 60 03")));
    ASSERT_EQ(list.accountstatus_size(), 2);
    EXPECT_EQ(hex(list.SerializeAsString()), "62 02 01 03");

    AuthenticationReply reply;
    // Field 13 with the number 9. The enumeration is open, so the number stays in its field
    // instead of moving to the unknown fields, and it is written back under the same tag.
    ASSERT_TRUE(reply.ParseFromString(bytes("68 09")));
    EXPECT_EQ(static_cast<int>(reply.accountstatus()), 9);
    EXPECT_EQ(hex(reply.SerializeAsString()), "68 09");

    // Reserved number 10 is kept and written back after the declared fields.
    AuthenticationRequest request;
    ASSERT_TRUE(request.ParseFromString(bytes("50 01 68 04")));
    EXPECT_EQ(request.accountstatus(), PENDING);
    EXPECT_EQ(hex(request.SerializeAsString()), "68 04 50 01");
}

TEST(AuthenticationSchema, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    schemachecks::checkAllMessages({ AccountStatus_descriptor()->file(), AuthenticationRequest::descriptor()->file() });
}

TEST(AuthenticationSchema, ServiceIsDescribedButHasNoStub)
{
    struct Method {
        std::string name, input, output;
    };
    const std::vector<Method> expected = {
        { "authenticate", "authentication.AuthenticationRequest", "authentication.AuthenticationReply" },
        { "signAccessToken", "authentication.SignAccessTokenRequest", "authentication.AuthenticationReply" },
        { "isAuthenticated", "common.AccessInfo", "common.ReplyInfo" },
        { "requestPasswordReset", "authentication.PasswordResetRequest", "authentication.PasswordResetReply" },
        { "listAuthentications", "authentication.ListAuthenticationsRequest",
            "authentication.ListAuthenticationsReply" },
        { "authenticationCreate", "authentication.AuthenticationCreateRequest",
            "authentication.AuthenticationCreateReply" },
        { "authenticationUpdate", "authentication.AuthenticationUpdateRequest",
            "authentication.AuthenticationUpdateReply" },
        { "authenticationInformation", "authentication.AuthenticationInformationRequest",
            "authentication.AuthenticationInformationReply" },
        { "accessTokenInformation", "authentication.AccessTokenInformationRequest",
            "authentication.AuthenticationReply" },
        { "listIdentityProviders", "authentication.ListIdentityProvidersRequest",
            "authentication.ListIdentityProvidersReply" },
        { "createMagicToken", "authentication.CreateMagicTokenRequest", "authentication.CreateMagicTokenReply" },
        { "sendCompanyDeletionEmail", "authentication.SendCompanyDeletionEmailRequest",
            "authentication.SendCompanyDeletionEmailReply" },
    };
    const auto* file = AuthenticationRequest::descriptor()->file();
    const auto* service = file->FindServiceByName("AuthenticationService");
    ASSERT_NE(service, nullptr);
    // This has to stop the test on a mismatch, because the loop uses the method index to read the
    // expected table and could run past its end.
    ASSERT_EQ(service->method_count(), static_cast<int>(expected.size()));
    for (int i = 0; i < service->method_count(); ++i) {
        const auto* method = service->method(i);
        SCOPED_TRACE(method->name());
        EXPECT_EQ(method->name(), expected[i].name);
        EXPECT_EQ(method->input_type()->full_name(), expected[i].input);
        EXPECT_EQ(method->output_type()->full_name(), expected[i].output);
        // The route is derived from the method name, as in /authenticate. If a method were mapped
        // to another HTTP verb, post() would return an empty string and the comparison would fail.
        EXPECT_EQ(method->options().GetExtension(google::api::http).post(), "/" + expected[i].name);
        EXPECT_EQ(method->options().GetExtension(google::api::http).body(), "*");
    }
    // Map entries are nested in their owners.
    EXPECT_NE(
        AuthenticationInformationReply::descriptor()->FindNestedTypeByName("AuthenticationMethodInformationEntry"),
        nullptr);
    // The entry type's name comes from the map field's name, so results gives ResultsEntry.
    // Renaming the field would change it.
    EXPECT_NE(ListAuthenticationsReply::descriptor()->FindNestedTypeByName("ResultsEntry"), nullptr);
}
