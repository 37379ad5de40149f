// The authentication service (v2): its messages on the wire and its stub
// against the fake service on the loopback test server.
#include "authServiceV2/authService.grpc.pb.h"
#include "fake_auth_service.h"
#include "grpc_test_server.h"
#include "schema_checks.h"

#include <gtest/gtest.h>

using namespace authService::v2;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;
using schemachecks::rpc;

// Fixes the wire format: each entry fills one message and names the exact bytes it must serialize
// to. A renumbered field, a changed type or changed presence shows up here, although such code
// would still compile.
TEST(AuthServiceSchema, GoldenBytes)
{
    // A tag byte is the field number times eight plus the wire type, so 0a is field 1 with a
    // length and 18 is field 3 as a varint. A map entry is a nested message with the key in field
    // 1 and the value in field 2, and both are written even when empty.
    schemachecks::checkGolden({
        golden<AuthenticateUsernamePasswordRequest>(
            "user name alone", [](auto& m) { m.set_username("abc"); }, "0a 03 61 62 63"),
        golden<AuthenticateUsernamePasswordRequest>(
            "without token permissions",
            [](auto& m) {
                m.set_username("abc");
                // Adds 18 01: field 3 with the value 1.
                m.set_requestedtokenpermissions(NO_PERMISSIONS);
            },
            "0a 03 61 62 63 18 01"),
        golden<AuthenticateUsernamePasswordRequest>(
            "token permissions set back to the default",
            [](auto& m) {
                m.set_username("abc");
                m.set_requestedtokenpermissions(NO_PERMISSIONS);
                // The default value is 0, and a field without presence is not written at 0. Going
                // back to it therefore leaves the same bytes as never setting it.
                m.set_requestedtokenpermissions(AVAILABLE_PERMISSIONS);
            },
            "0a 03 61 62 63"),
        golden<AuthenticateUsernamePasswordReply>(
            "empty second-factor token", [](auto& m) { m.set_mfaloginsessiontoken(""); }, "12 00"),
        golden<AuthenticateUsernamePasswordReply>(
            "empty result", [](auto& m) { m.mutable_authenticationresult(); }, "0a 00"),
        golden<AuthenticateUsernamePasswordReply>(
            "nothing set", [](auto&) {}, ""),
        golden<FinishMultiFactorAuthenticationRequest>(
            "elevated permissions", [](auto& m) { m.set_includeelevatedpermissions(true); }, "20 01"),
        golden<FinishMultiFactorAuthenticationRequest>(
            "no token permissions", [](auto& m) { m.set_requestedtokenpermissions(NO_PERMISSIONS); }, "28 01"),
        golden<FinishMultiFactorAuthenticationRequest>(
            "empty code from an authenticator app", [](auto& m) { m.set_totpcode(""); }, "12 00"),
        golden<FinishMultiFactorAuthenticationRequest>(
            "recovery code replaces the app code",
            [](auto& m) {
                m.set_totpcode("1");
                // Both codes belong to one oneof, so setting the second clears the first. Only
                // field 3 is left, with the character 2 as byte 32.
                m.set_recoverycode("2");
            },
            "1a 01 32"),
        golden<FinishMultiFactorAuthenticationRequest>(
            "code written at its number between the token and field 4",
            [](auto& m) {
                // The setters run in the reverse of the field order on purpose for this check: the
                // bytes still come out as fields 1, 3 and 4.
                m.set_includeelevatedpermissions(true);
                m.set_recoverycode("r");
                m.set_mfaloginsessiontoken("t");
            },
            "0a 01 74 1a 01 72 20 01"),
        golden<MFAEnrollmentStatusReply>(
            "enrolment status",
            [](auto& m) {
                // The two counts have the numbers 10 and 11, so their tags are 50 and 58, which
                // still fit in one byte. The value ten is the 0a after the first of them.
                m.set_totpenrolled(true);
                m.set_recoverycodestotalcount(10);
                m.set_recoverycodesusedcount(1);
            },
            "08 01 50 0a 58 01"),
        golden<AccessTokenAttributes>(
            "token attributes",
            [](auto& m) {
                m.mutable_expiresat()->set_seconds(1);
                m.set_userid("u1");
                // Repeated enum values are packed: one tag 22, a length of 2, then the values 2
                // and 16 in the order they were added.
                m.add_effectivepermissions(common::USER_SHOW);
                m.add_effectivepermissions(common::MANAGE_COMPANY);
            },
            "0a 02 08 01 12 02 75 31 22 02 02 10"),
        golden<AuthenticateMagicTokenReply>(
            "no refresh token", [](auto&) {}, ""),
        golden<AuthenticateMagicTokenReply>(
            "empty refresh token is present", [](auto& m) { m.set_refreshtoken(""); }, "1a 00"),
        golden<AuthenticateRefreshTokenReply>(
            "empty refresh token is not written", [](auto& m) { m.set_refreshtoken(""); }, ""),
        golden<AuthenticationResult>(
            "accessible companies in order",
            [](auto& m) {
                // Strings cannot be packed, so each id gets its own tag 22 and length, and the
                // order of adding is kept on the wire.
                m.add_accessiblecompanyids("a");
                m.add_accessiblecompanyids("b");
            },
            "22 01 61 22 01 62"),
        golden<UpdatePermissionsRequest>(
            "grant one permission", [](auto& m) { m.add_grantpermissions(common::USER_SHOW); }, "12 01 02"),
        golden<UpdatePermissionsRequest>(
            "grant the two-byte NONE", [](auto& m) { m.add_grantpermissions(common::NONE); }, "12 02 e7 07"),
        golden<ListUnverifiedAccountsAsAdminReply>(
            "one account", [](auto& m) { (*m.mutable_unverifiedaccounts())["k"].set_username("a"); },
            "0a 08 0a 01 6b 12 03 0a 01 61"),
        golden<ListUnverifiedAccountsAsAdminReply>(
            "empty account", [](auto& m) { (*m.mutable_unverifiedaccounts())["k"]; }, "0a 05 0a 01 6b 12 00"),
        golden<ListUnverifiedAccountsAsAdminReply>(
            "empty key and account", [](auto& m) { (*m.mutable_unverifiedaccounts())[""]; }, "0a 04 0a 00 12 00"),
        golden<UnverifiedAccount>(
            "expiry at the epoch", [](auto& m) { m.mutable_expiresat(); }, "12 00"),
    });
}

TEST(AuthServiceSchema, ParsingOneofsAndRepeatedFields)
{
    AuthenticateUsernamePasswordReply reply;
    // The input carries both members of the oneof, both empty. The one read last wins, so the
    // token is set and the result is dropped.
    ASSERT_TRUE(reply.ParseFromString(bytes("0a 00 12 00")));
    EXPECT_EQ(reply.result_case(), AuthenticateUsernamePasswordReply::kMfaLoginSessionToken);
    EXPECT_TRUE(reply.mfaloginsessiontoken().empty());
    EXPECT_FALSE(reply.has_authenticationresult());
    // Zero bytes are a valid message. Parsing clears the object first, so the token from the line
    // before does not remain.
    ASSERT_TRUE(reply.ParseFromString(""));
    EXPECT_EQ(reply.result_case(), AuthenticateUsernamePasswordReply::RESULT_NOT_SET);

    AccessTokenAttributes attributes;
    // Here the two values come unpacked, each behind its own tag 20. A parser has to accept both
    // forms, and writing the message again gives the packed one.
    ASSERT_TRUE(attributes.ParseFromString(bytes("20 02 20 10")));
    EXPECT_EQ(std::vector<int>(attributes.effectivepermissions().begin(), attributes.effectivepermissions().end()),
        (std::vector<int> { 2, 16 }));
    EXPECT_EQ(hex(attributes.SerializeAsString()), "22 02 02 10");

    UpdatePermissionsRequest request;
    // The varint d2 09 is 82 + 9 * 128 = 1234, a number the enumeration does not define. In proto3
    // it is kept in the field and written back unchanged, so a value from a newer peer is not
    // lost.
    ASSERT_TRUE(request.ParseFromString(bytes("1a 02 d2 09")));
    ASSERT_EQ(request.revokepermissions_size(), 1);
    EXPECT_EQ(request.revokepermissions(0), 1234);
    EXPECT_FALSE(common::BackendPermission_IsValid(1234));
    EXPECT_EQ(hex(request.SerializeAsString()), "1a 02 d2 09");
}

TEST(AuthServiceSchema, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    // One message is enough to reach the file descriptor, and through it the messages declared in
    // that file.
    schemachecks::checkAllMessages({ AuthenticationResult::descriptor()->file() });
}

// Starts a new server with the fake service for each test, so replies, scripts and recorded calls
// do not carry over from one test to the next.
class AuthServiceStub : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is added before the start, as a gRPC server takes its services while it is
        // being built.
        server.addService(&fake);
        server.start();
    }

    // Declared before the server, which was given its address. Members are destroyed in reverse
    // order, so the server goes first and the fake is still there until then.
    testsupport::FakeAuthService fake;
    testsupport::GrpcTestServer server;
};

TEST_F(AuthServiceStub, EveryRpcReachesItsMethodPath)
{
    using S = AuthService;
    // gRPC addresses a method as package, service and method name, with exact case. The literal
    // prefix keeps a renamed package or service from changing both sides of the comparison
    // together.
    const std::string p = "/authService.v2.AuthService/";
    // Each row ties a path to the stub method expected to call it. The member pointer also carries
    // the request and reply types, so they need not be named. A new method of the service needs
    // its own row here to be covered.
    schemachecks::checkStubs("authService.v2.AuthService",
        {
            rpc<S>(p + "AuthenticateUsernamePassword", "/authenticateUsernamePassword",
                &S::Stub::AuthenticateUsernamePassword),
            rpc<S>(p + "FinishMultiFactorAuthentication", "/finishMultiFactorAuthentication",
                &S::Stub::FinishMultiFactorAuthentication),
            rpc<S>(p + "AuthenticateRefreshToken", "", &S::Stub::AuthenticateRefreshToken),
            rpc<S>(p + "SwitchCompany", "", &S::Stub::SwitchCompany),
            rpc<S>(p + "AuthenticateMagicToken", "", &S::Stub::AuthenticateMagicToken),
            rpc<S>(p + "MFAEnrollmentStatus", "/mfaEnrollmentStatus", &S::Stub::MFAEnrollmentStatus),
            rpc<S>(p + "EnrollTOTP", "/enrollTOTP", &S::Stub::EnrollTOTP),
            rpc<S>(p + "VerifyTOTPEnrollment", "/verifyTOTPEnrollment", &S::Stub::VerifyTOTPEnrollment),
            rpc<S>(p + "UnenrollMFA", "/unenrollMFA", &S::Stub::UnenrollMFA),
            rpc<S>(p + "RegenerateRecoveryCodes", "/regenerateRecoveryCodes", &S::Stub::RegenerateRecoveryCodes),
            rpc<S>(p + "ResendInvitationEmail", "/resendInvitationEmail", &S::Stub::ResendInvitationEmail),
            rpc<S>(p + "ListUnverifiedAccounts", "/listUnverifiedAccounts", &S::Stub::ListUnverifiedAccounts),
            rpc<S>(p + "ListUnverifiedAccountsAsAdmin", "", &S::Stub::ListUnverifiedAccountsAsAdmin),
            rpc<S>(p + "GetFinishSignupLinkAsAdmin", "", &S::Stub::GetFinishSignupLinkAsAdmin),
            rpc<S>(p + "FinishPasswordReset", "/finishPasswordReset", &S::Stub::FinishPasswordReset),
            rpc<S>(p + "FinishSignup", "/finishSignup", &S::Stub::FinishSignup),
            rpc<S>(p + "SwitchCompanyAsAdmin", "", &S::Stub::SwitchCompanyAsAdmin),
            rpc<S>(p + "AuthenticateRefreshTokenAsAdmin", "", &S::Stub::AuthenticateRefreshTokenAsAdmin),
            rpc<S>(p + "AssignCompanyAdminPermission", "/assignCompanyAdminPermission",
                &S::Stub::AssignCompanyAdminPermission),
            rpc<S>(p + "UnassignCompanyAdminPermission", "/unassignCompanyAdminPermission",
                &S::Stub::UnassignCompanyAdminPermission),
            rpc<S>(p + "AssignGrantCompanyAdminPermission", "/assignGrantCompanyAdminPermission",
                &S::Stub::AssignGrantCompanyAdminPermission),
            rpc<S>(p + "UnassignGrantCompanyAdminPermission", "/unassignGrantCompanyAdminPermission",
                &S::Stub::UnassignGrantCompanyAdminPermission),
            rpc<S>(p + "UpdatePermissions", "/updatePermissions", &S::Stub::UpdatePermissions),
            rpc<S>(p + "DeleteAuthorizationCode", "/deleteAuthorizationCode", &S::Stub::DeleteAuthorizationCode),
            rpc<S>(p + "ForceUnenrollMFA", "/forceUnenrollMFA", &S::Stub::ForceUnenrollMFA),
        },
        server);
}

TEST_F(AuthServiceStub, TrailingMetadataAndDeadline)
{
    // One unary method is enough here; the path must belong to the stub method given with it, as
    // in the table above.
    schemachecks::checkTrailersAndDeadline(
        rpc<AuthService>("/authService.v2.AuthService/SwitchCompany", "", &AuthService::Stub::SwitchCompany), server);
}

TEST_F(AuthServiceStub, RepliesAndRequestsCrossTheWireIntact)
{
    AuthenticateUsernamePasswordReply second;
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The byte ff is not UTF-8, so this also shows that the token field takes raw
    // bytes.
    second.set_mfaloginsessiontoken(std::string("\x00\xff", 2));
    // The reply is stored under the bare method name, while scripts and recorded calls are looked
    // up by the full path.
    fake.setReply("AuthenticateUsernamePassword", second);

    auto stub = AuthService::NewStub(server.createChannel());
    auto context = schemachecks::clientContext();
    AuthenticateUsernamePasswordRequest signIn;
    signIn.set_username("user@example.com");
    signIn.set_password("pässword");
    AuthenticateUsernamePasswordReply reply;
    ASSERT_TRUE(stub->AuthenticateUsernamePassword(context.get(), signIn, &reply).ok());
    EXPECT_EQ(reply.result_case(), AuthenticateUsernamePasswordReply::kMfaLoginSessionToken);
    EXPECT_EQ(reply.mfaloginsessiontoken(), second.mfaloginsessiontoken());

    FinishMultiFactorAuthenticationRequest code;
    code.set_mfaloginsessiontoken("t");
    code.set_recoverycode("r");
    // A client context serves one call only, so the second call needs a new one.
    context = schemachecks::clientContext();
    FinishMultiFactorAuthenticationReply finished;
    ASSERT_TRUE(stub->FinishMultiFactorAuthentication(context.get(), code, &finished).ok());
    // No reply was set for this method in the test; the call still succeeds, with the result
    // absent.
    EXPECT_FALSE(finished.has_authenticationresult());

    const auto signInCall = server.lastCall("/authService.v2.AuthService/AuthenticateUsernamePassword");
    // Checked before it is dereferenced, since the lookup may find no call for the path.
    ASSERT_TRUE(signInCall);
    EXPECT_EQ(signInCall->request<AuthenticateUsernamePasswordRequest>().password(), "pässword");
    const auto codeCall = server.lastCall("/authService.v2.AuthService/FinishMultiFactorAuthentication");
    ASSERT_TRUE(codeCall);
    // Compares the bytes as the server received them: the token t in field 1 and the recovery code
    // r in field 3, with nothing else sent along.
    EXPECT_EQ(hex(codeCall->requests.at(0)), "0a 01 74 1a 01 72");
}

TEST_F(AuthServiceStub, ExpiredDeadlineLeavesTheReplyUntouched)
{
    AuthenticateMagicTokenReply scripted;
    scripted.set_accesstoken("new");
    fake.setReply("AuthenticateMagicToken", scripted);
    testsupport::CallScript stall;
    // Far longer than the deadline of 100 milliseconds below, so the reply cannot arrive in time
    // even on a slow machine.
    stall.replyDelay = std::chrono::seconds(60);
    server.setScript("/authService.v2.AuthService/AuthenticateMagicToken", stall);

    auto stub = AuthService::NewStub(server.createChannel());
    auto context = schemachecks::clientContext(std::chrono::milliseconds(100));
    AuthenticateMagicTokenReply reply;
    // A value set beforehand makes an untouched reply visible; with an empty one, a cleared
    // message would look the same.
    reply.set_accesstoken("before");
    const auto status = stub->AuthenticateMagicToken(context.get(), AuthenticateMagicTokenRequest(), &reply);
    EXPECT_EQ(status.error_code(), grpc::StatusCode::DEADLINE_EXCEEDED);
    EXPECT_EQ(reply.accesstoken(), "before");
}

TEST_F(AuthServiceStub, UnreadableReplyEndsTheCallWithoutAMessage)
{
    AuthenticateMagicTokenReply broken;
    broken.set_accesstoken("token");
    // The byte c3 opens a two-byte sequence and must be followed by one from 80 to bf, which 28 is
    // not. The client's parser rejects a string field with such content.
    broken.set_refreshtoken("\xc3\x28"); // not UTF-8; the server writes it anyway
    fake.setReply("AuthenticateMagicToken", broken);

    auto stub = AuthService::NewStub(server.createChannel());
    auto context = schemachecks::clientContext();
    AuthenticateMagicTokenReply reply;
    const auto status = stub->AuthenticateMagicToken(context.get(), AuthenticateMagicTokenRequest(), &reply);
    // The server ended the call normally, but the client could not parse the message and so counts
    // it as not received. For a unary call gRPC turns this into UNIMPLEMENTED with its own text,
    // so this code does not prove that the method is absent on the server.
    EXPECT_EQ(status.error_code(), grpc::StatusCode::UNIMPLEMENTED);
    EXPECT_EQ(status.error_message(), "No message returned for unary request");
}
