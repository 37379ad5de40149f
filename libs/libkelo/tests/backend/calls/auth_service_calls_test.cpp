// The authentication, company and error-report calls on the wire.
#include "backend/calls/auth_service_calls.h"
#include "buildinfo.h"
#include "backend/call_fixture.h"
#include "backend/calls/error_service_calls.h"
#include "fake_auth_service.h"
#include "fake_company_service.h"
#include "fake_error_service.h"
#include "fake_settings_service.h"

#include <google/protobuf/util/message_differencer.h>

using namespace testsupport;
using google::protobuf::util::MessageDifferencer;

namespace {

class AuthCalls : public CallFixture {
protected:
    void SetUp() override { start({ &auth, &companies, &settings, &errors }); }

    FakeAuthService auth;
    FakeCompanyService companies;
    FakeSettingsService settings;
    FakeErrorService errors;
};

} // namespace

TEST_F(AuthCalls, SignInCallsCarryNoToken)
{
    namespace v2 = authService::v2;
    auto call = run<authenticationService::v2::AuthenticateUsernamePasswordRPC>(
        "/authService.v2.AuthService/AuthenticateUsernamePassword", 10, QString("anna"), QString("pässword"));
    EXPECT_EQ(lastCallName, "AuthenticateUsernamePassword");
    EXPECT_TRUE(token(call).isNull());
    auto password = call.request<v2::AuthenticateUsernamePasswordRequest>();
    EXPECT_EQ(password.username(), "anna");
    EXPECT_EQ(password.password(), "pässword");
    EXPECT_EQ(password.requestedtokenpermissions(), 0);

    call = run<authenticationService::v2::AuthenticateRefreshTokenRPC>(
        "/authService.v2.AuthService/AuthenticateRefreshToken", 10, QByteArray("refresh"), QString("company-1"));
    EXPECT_EQ(lastCallName, "AuthenticateRefreshToken");
    EXPECT_TRUE(token(call).isNull());
    EXPECT_EQ(call.request<v2::AuthenticateRefreshTokenRequest>().refreshtoken(), "refresh");
    EXPECT_EQ(call.request<v2::AuthenticateRefreshTokenRequest>().companyid(), "company-1");

    call = run<authenticationService::v2::AuthenticateMagicTokenRPC>(
        "/authService.v2.AuthService/AuthenticateMagicToken", 10, QByteArray("magic"));
    EXPECT_EQ(lastCallName, "AuthenticateMagicToken");
    EXPECT_TRUE(token(call).isNull());
    EXPECT_EQ(call.request<v2::AuthenticateMagicTokenRequest>().magictoken(), "magic");

    for (const auto type : { MultiFactorCode::Totp, MultiFactorCode::Recovery, MultiFactorCode::Type(7) }) {
        call = run<authenticationService::v2::FinishMultiFactorAuthenticationRPC>(
            "/authService.v2.AuthService/FinishMultiFactorAuthentication", 10, std::string("mfa\0session", 11),
            QString("123456"), type);
        EXPECT_EQ(lastCallName, "FinishMultiFactorAuthentication");
        EXPECT_TRUE(token(call).isNull());
        const auto request = call.request<v2::FinishMultiFactorAuthenticationRequest>();
        EXPECT_EQ(request.mfaloginsessiontoken(), std::string("mfa\0session", 11));
        const auto expected = type == MultiFactorCode::Totp ? v2::FinishMultiFactorAuthenticationRequest::kTotpCode
            : type == MultiFactorCode::Recovery             ? v2::FinishMultiFactorAuthenticationRequest::kRecoveryCode
                                                            : v2::FinishMultiFactorAuthenticationRequest::CODE_NOT_SET;
        EXPECT_EQ(request.code_case(), expected) << type;
        EXPECT_FALSE(request.includeelevatedpermissions());
    }
}

TEST_F(AuthCalls, CompanySwitchAndListCarryTheToken)
{
    authService::v2::SwitchCompanyReply switched;
    switched.set_accesstoken("new-access");
    auth.setReply("SwitchCompany", switched);
    server.clearCalls();
    authenticationService::v2::SwitchCompanyRPC call(channel, "held-token", "refresh", "company-2");
    EXPECT_EQ(call.reply.accesstoken(), "new-access");
    const auto recorded = server.lastCall("/authService.v2.AuthService/SwitchCompany");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(token(*recorded), "held-token");
    EXPECT_EQ(recorded->request<authService::v2::SwitchCompanyRequest>().companyid(), "company-2");

    auto list = run<companyService::CompanyListRPC>(
        "/companyService.CompanyService/companyList", 2, QByteArray("held-token"), QList<QString> { "a", "b" });
    EXPECT_EQ(lastCallName, "CompanyList");
    EXPECT_EQ(token(list), "held-token");
    const auto ids = list.request<companyService::CompanyListRequest>().companyidlist();
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()), (std::vector<std::string> { "a", "b" }));

    auto vanity = run<companyService::GetVanityDomainRPC>(
        "/companyService.SettingsService/getVanityDomain", 2, QString("company-2"));
    EXPECT_EQ(lastCallName, "GetVanityDomain");
    EXPECT_TRUE(token(vanity).isNull());
    EXPECT_EQ(vanity.request<companyService::GetVanityDomainRequest>().companyid(), "company-2");
}

TEST_F(AuthCalls, ErrorReportsMapOneToOne)
{
    const QList<ErrorInfo> records { { 1700000000, "roomService.roomService", "RoomList", "", "ipv4:127.0.0.1:1",
                                         "UNAVAILABLE", "req-1", "unreachable" },
        { 1700000001, "live", "room", "", "peer", "finished", "", "too many" } };
    auto call = run<errorService::ReportRPC>(
        "/errorService.ErrorService/Report", 2, QByteArray("join-token"), std::string("staging"), records);
    EXPECT_EQ(lastCallName, "Report");
    EXPECT_EQ(token(call), "join-token");

    errorService::ReportRequest expected;
    expected.set_clientbuildenv("staging");
    expected.set_clientsemanticversion(buildinfo::version().toStdString());
    expected.set_clientversion(buildinfo::buildNumber());
    for (const ErrorInfo& info : records) {
        auto* report = expected.add_reports();
        report->set_timestamp(info.timestamp);
        report->set_service(info.service);
        report->set_method(info.method);
        report->set_endpoint(info.endpoint);
        report->set_endpointip(info.endpointIP);
        report->set_status(info.status);
        report->set_requestid(info.requestId);
        report->set_error(info.error);
    }
    const auto sent = call.request<errorService::ReportRequest>();
    EXPECT_TRUE(MessageDifferencer::Equals(sent, expected)) << sent.DebugString();

    const auto empty = run<errorService::ReportRPC>(
        "/errorService.ErrorService/Report", 2, QByteArray("join-token"), std::string("staging"), QList<ErrorInfo>());
    const auto noReports = empty.request<errorService::ReportRequest>();
    EXPECT_EQ(noReports.reports_size(), 0);
    EXPECT_EQ(noReports.clientversion(), buildinfo::buildNumber());
    EXPECT_EQ(noReports.clientbuildenv(), "staging");
}
