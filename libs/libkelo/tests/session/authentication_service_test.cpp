// The sign-in service on its own thread against the loopback test server:
// sign-in outcomes, the calls and their metadata, the refresh and retry
// timers, the wake check, company switches and replies with odd contents.
#include "buildinfo.h"
#include "common/permissions.pb.h"
#include "shell/system_utilities.h"
#include "sign_in_fixture.h"

#include <QElapsedTimer>

using namespace sign_in_test;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

namespace {

// Adds nothing to the fixture. With its default arguments the refresh interval is one hour, so no
// periodic refresh mixes into the signals and calls these tests count.
class SignIn : public SignInFixture { };

} // namespace

TEST_F(SignIn, PasswordSignInReportsBusyThenTheSignedInState)
{
    // The fixture overrides the interval, here to one hour. A service built without arguments
    // keeps its own defaults: ten minutes between refreshes and two seconds before company details
    // are tried again.
    EXPECT_EQ(read([this] { return service->refreshInterval(); }), std::chrono::milliseconds(1h));
    AuthenticationService defaults;
    EXPECT_EQ(defaults.refreshInterval(), 600000ms);
    EXPECT_EQ(defaults.companyDetailsRetryDelay(), 2000ms);

    setChannel();
    Grant grant;
    // Four values go in and two come out: the expected line is "permissions:userShow;roomAdmin;",
    // so ROOM_LIST and 12345 leave no trace in the signal.
    grant.permissions = { common::USER_SHOW, common::ROOM_ADMIN, common::ROOM_LIST, 12345 };
    replyToPassword(grant);
    replyToCompanyList({ "company-1", "company-2" });
    // Setting the channel has already recorded signals. Clearing here lets the whole list be
    // compared from "code:Busy" on.
    emitted.clear();
    run([this] { service->authenticate("alice", "secret"); });

    // Must be an ASSERT, because the next statement reads index 8 and a shorter list would be read
    // out of bounds.
    ASSERT_EQ(emitted.size(), 10u);
    // The details come in the reply map's order, which is not fixed.
    const std::string details = emitted[8];
    // A placeholder replaces the one entry with no fixed order, so the rest can be compared as an
    // exact sequence. The saved text is then searched for both companies separately.
    emitted[8] = "companies:<details>";
    EXPECT_EQ(emitted,
        (Strings { "code:Busy", "saveLastUsername:alice", "companyId:company-1", "saveCredentials:refresh-1/company-1",
            "token:access-1", "userId:user-1", "permissions:userShow;roomAdmin;", "companies:company-1=;company-2=;",
            "companies:<details>", "code:NoError" }));
    EXPECT_NE(details.find("company-1=name of company-1;"), std::string::npos) << details;
    EXPECT_NE(details.find("company-2=name of company-2;"), std::string::npos) << details;
    const auto request = server.lastCall(kPassword)->request<authService::v2::AuthenticateUsernamePasswordRequest>();
    EXPECT_EQ(request.username(), "alice");
    EXPECT_EQ(request.password(), "secret");
    const auto list = server.lastCall(kCompanyList)->request<companyService::CompanyListRequest>();
    ASSERT_EQ(list.companyidlist_size(), 2);
    EXPECT_EQ(list.companyidlist(1), "company-2");
    EXPECT_TRUE(read([this] { return service->isRefreshTimerActive(); }));
    // The password went through the service and into a request, yet no log record may contain it,
    // whatever the level.
    for (const auto& record : log.records())
        EXPECT_EQ(record.text.find("secret"), std::string::npos) << record.text;

    // A signed-in user must log out first.
    emitted.clear();
    // The refusal comes before anything is reported: not even "code:Busy" is emitted, so a caller
    // learns of it from the log alone.
    run([this] { service->authenticate("alice", "secret"); });
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(log.contains(flog::ERRO, "won't authenticate because the token is not empty"));
}

TEST_F(SignIn, SecondFactorOutcomes)
{
    setChannel();
    authService::v2::AuthenticateUsernamePasswordReply needsCode;
    needsCode.set_mfaloginsessiontoken("mfa-session");
    auth.setReply("AuthenticateUsernamePassword", needsCode);
    emitted.clear();
    run([this] { service->authenticate("alice", "secret"); });
    // The user name is saved although the sign-in is only half done. No token or company signal
    // appears until the second factor succeeds.
    EXPECT_EQ(emitted, (Strings { "code:Busy", "saveLastUsername:alice", "code:MultiFactorCodeRequired" }));

    // A wrong code keeps the session token, so a second code can follow.
    failWithStatus(kMultiFactor, common::AUTHENTICATION_ERROR);
    emitted.clear();
    run([this] { service->finishMultiFactorAuthentication("000000", MultiFactorCode::Totp); });
    EXPECT_EQ(emitted, (Strings { "code:Busy", "code:WrongCredentials" }));
    EXPECT_TRUE(log.contains(flog::WARN, "exception on finish multi-factor authentication"));

    // On this call TOKEN_OUTDATED keeps its own code. The same status on a refresh-token sign-in
    // ends as AuthenticationUnknownError, see the last row of FailedSignInsMapToTheirCodes.
    failWithStatus(kMultiFactor, common::TOKEN_OUTDATED);
    emitted.clear();
    run([this] { service->finishMultiFactorAuthentication("000000", MultiFactorCode::Totp); });
    EXPECT_EQ(emitted, (Strings { "code:Busy", "code:TokenOutdated" }));

    // A scripted failure wins over a reply set with setReply, so the script has to go before the
    // successful answer can get through.
    server.clearScripts();
    authService::v2::FinishMultiFactorAuthenticationReply signedIn;
    fill(*signedIn.mutable_authenticationresult(), Grant {});
    auth.setReply("FinishMultiFactorAuthentication", signedIn);
    replyToCompanyList({ "company-1" });
    emitted.clear();
    run([this] { service->finishMultiFactorAuthentication("recovery-7", MultiFactorCode::Recovery); });
    EXPECT_EQ(emitted.front(), "code:Busy");
    EXPECT_EQ(emitted.back(), "code:NoError");
    const auto calls = server.calls(kMultiFactor);
    // Two failed codes and the successful one make three calls. The count is asserted first
    // because calls[0] and calls[2] are read below.
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls)
        EXPECT_EQ(call.request<authService::v2::FinishMultiFactorAuthenticationRequest>().mfaloginsessiontoken(),
            "mfa-session");
    EXPECT_EQ(calls[0].request<authService::v2::FinishMultiFactorAuthenticationRequest>().totpcode(), "000000");
    EXPECT_EQ(calls[2].request<authService::v2::FinishMultiFactorAuthenticationRequest>().recoverycode(), "recovery-7");
    // The kind passed by the caller selects the request field. A recovery code must leave the TOTP
    // field unset, not merely empty, which is why presence is checked and not the value.
    EXPECT_FALSE(calls[2].request<authService::v2::FinishMultiFactorAuthenticationRequest>().has_totpcode());
}

TEST_F(SignIn, FailedSignInsMapToTheirCodes)
{
    // One failed attempt. A nonzero replyStatus is scripted as a status inside a reply; with zero
    // the call itself fails with grpcStatus. For example, the "password, deadline exceeded" row
    // has replyStatus 0, so failWithGrpc is used and "code:Timeout" is expected.
    struct Row {
        const char* name;
        const char* method;
        int replyStatus; // 0: a gRPC status instead
        grpc::StatusCode grpcStatus;
        std::function<void(AuthenticationService*)> attempt;
        Strings expected;
    };
    const auto password = [](AuthenticationService* s) { s->authenticate("alice", "wrong"); };
    const auto stored = [](AuthenticationService* s) { s->authenticateWithRefreshToken("refresh-1", "company-1"); };
    // The same cause can map differently by route: AUTHENTICATION_ERROR means WrongCredentials for
    // a password but RefreshTokenExpired for a stored token. The stored-token rows also begin with
    // the vanity domain instead of Busy, and emit refreshTokenSignInFailed before the code. A
    // rejected password does not save the user name.
    const std::vector<Row> rows {
        { "wrong password", kPassword, common::AUTHENTICATION_ERROR, grpc::OK, password,
            { "code:Busy", "code:WrongCredentials" } },
        { "password, other reply status", kPassword, 1000, grpc::OK, password,
            { "code:Busy", "code:AuthenticationUnknownError" } },
        { "password, deadline exceeded", kPassword, 0, grpc::DEADLINE_EXCEEDED, password,
            { "code:Busy", "code:Timeout" } },
        { "password, unavailable", kPassword, 0, grpc::UNAVAILABLE, password,
            { "code:Busy", "code:AuthenticationUnknownError" } },
        { "expired refresh token", kRefresh, common::AUTHENTICATION_ERROR, grpc::OK, stored,
            { "vanity:", "refreshTokenSignInFailed", "code:RefreshTokenExpired" } },
        { "refresh token, deadline exceeded", kRefresh, 0, grpc::DEADLINE_EXCEEDED, stored,
            { "vanity:", "refreshTokenSignInFailed", "code:Timeout" } },
        { "refresh token, other reply status", kRefresh, common::TOKEN_OUTDATED, grpc::OK, stored,
            { "vanity:", "refreshTokenSignInFailed", "code:AuthenticationUnknownError" } },
    };
    setChannel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Scripts outlive a row. Without this, a failure set for one method would still be in
        // force when a later row exercises another.
        server.clearScripts();
        if (row.replyStatus)
            failWithStatus(row.method, row.replyStatus);
        else
            failWithGrpc(row.method, row.grpcStatus);
        emitted.clear();
        QElapsedTimer elapsed;
        elapsed.start();
        run([this, &row] { row.attempt(service); });
        EXPECT_LT(elapsed.elapsed(), 5000) << "the fake's status, not a real deadline";
        EXPECT_EQ(emitted, row.expected);
        // A channel is set throughout, so this shows that a failed sign-in leaves no refresh token
        // behind that would start the timer.
        EXPECT_FALSE(read([this] { return service->isRefreshTimerActive(); }));
    }
}

TEST_F(SignIn, PasswordReplyWithoutResultOrSecondFactorIsAnUnknownError)
{
    setChannel();
    // The call succeeds but the reply is empty. The user name is still saved, since that follows
    // the successful call and does not wait for a usable result, unlike the rows above where the
    // call failed.
    auth.setReply("AuthenticateUsernamePassword", authService::v2::AuthenticateUsernamePasswordReply());
    emitted.clear();
    run([this] { service->authenticate("alice", "secret"); });
    EXPECT_EQ(emitted, (Strings { "code:Busy", "saveLastUsername:alice", "code:AuthenticationUnknownError" }));
    const auto warnings = log.withMessage("authentication reply holds neither a result nor a multi-factor session");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
}

TEST_F(SignIn, StoredRefreshTokenSignInReadsTheVanityDomainFirst)
{
    setChannel();
    settings.setReply("getVanityDomain", [] {
        companyService::GetVanityDomainReply reply;
        reply.set_domain("acme.corvane.example");
        return reply;
    }());
    Grant grant;
    // An empty refresh token in the reply means the service has to go on with the one it sent. The
    // saveCredentials check below therefore expects "stored-refresh" and not an empty string.
    grant.refreshToken = "";
    replyToRefresh(grant);
    replyToCompanyList(grant.companies);
    // Drops the calls made while the channel was set, such as the version check, so that methods()
    // lists just this sign-in.
    server.clearCalls();
    emitted.clear();
    run([this] { service->authenticateWithRefreshToken("stored-refresh", "company-1"); });

    // The order matters: the vanity domain is requested before the token is used, and the company
    // list comes last because it needs the access token from the refresh reply.
    EXPECT_EQ(methods(), (Strings { kVanity, kRefresh, kCompanyList }));
    const auto request = server.lastCall(kRefresh)->request<authService::v2::AuthenticateRefreshTokenRequest>();
    EXPECT_EQ(request.refreshtoken(), "stored-refresh");
    EXPECT_EQ(request.companyid(), "company-1");
    EXPECT_EQ(server.lastCall(kVanity)->request<companyService::GetVanityDomainRequest>().companyid(), "company-1");
    ASSERT_GE(emitted.size(), 3u);
    // Only the part before the first dot is reported: "acme.corvane.example" becomes "acme".
    EXPECT_EQ(emitted[0], "vanity:acme");
    EXPECT_EQ(emitted[1], "companyId:company-1");
    EXPECT_EQ(emitted[2], "saveCredentials:stored-refresh/company-1") << "the reply had no refresh token";
    // Unlike a password sign-in, this route does not report Busy at any point.
    EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "code:Busy"), 0);
    EXPECT_EQ(emitted.back(), "code:NoError");

    // A failing vanity domain does not stop the sign-in; a domain without a dot is kept whole.
    run([this] { service->logout(false); });
    failWithGrpc(kVanity, grpc::UNAVAILABLE);
    emitted.clear();
    run([this] { service->authenticateWithRefreshToken("stored-refresh", "company-1"); });
    EXPECT_TRUE(log.contains(flog::WARN, "exception on requesting vanity domain"));
    EXPECT_EQ(emitted.back(), "code:NoError");
    server.clearScripts();
    settings.setReply("getVanityDomain", [] {
        companyService::GetVanityDomainReply reply;
        reply.set_domain("intranet");
        return reply;
    }());
    // There is no logout before this attempt, so the service is still signed in from the previous
    // one. The vanity domain is looked up and reported even then, and only that first signal is
    // checked.
    emitted.clear();
    run([this] { service->authenticateWithRefreshToken("stored-refresh", "company-1"); });
    EXPECT_EQ(emitted.front(), "vanity:intranet");
}

TEST_F(SignIn, OnlyTheCompanySwitchAndCompanyListCarryTheAccessToken)
{
    signIn();
    authService::v2::SwitchCompanyReply switched;
    Grant other;
    other.accessToken = "access-2";
    other.companyId = "company-2";
    fill(switched, other);
    auth.setReply("SwitchCompany", switched);
    settings.setReply("getVanityDomain", companyService::GetVanityDomainReply());
    // All steps run in one go on the service's thread. The logouts are needed because a password
    // sign-in is refused while a token is held, and its call would then be missing from the
    // recorded list.
    run([this] {
        service->switchCompany("company-2");
        service->refreshAuthentication();
        service->logout(false);
        service->authenticateWithRefreshToken("refresh-1", "company-1");
        service->logout(false);
        service->authenticate("alice", "secret");
    });
    const auto calls = server.calls();
    // Without this an empty list would pass, because the loop below would have nothing to check.
    ASSERT_FALSE(calls.empty());
    // Tracing metadata is expected exactly once per call, with or without a token. The switch must
    // carry "access-1", the token held when it was sent, and not the "access-2" it brings back.
    // The company list is fetched under different tokens here, so it is only checked for having
    // one.
    for (const auto& call : calls) {
        EXPECT_EQ(call.applicationMetadata().count("traceparent"), 1u) << call.method;
        if (call.method == kSwitch)
            EXPECT_EQ(tokenOf(call), "access-1");
        else if (call.method == kCompanyList)
            EXPECT_FALSE(tokenOf(call).isEmpty());
        else
            EXPECT_TRUE(tokenOf(call).isEmpty()) << call.method;
    }
    const auto switchRequest = server.lastCall(kSwitch)->request<authService::v2::SwitchCompanyRequest>();
    // The switch proves the session twice: the access token travels in the metadata and the
    // refresh token in the request body.
    EXPECT_EQ(switchRequest.refreshtoken(), "refresh-1");
    EXPECT_EQ(switchRequest.companyid(), "company-2");
}

TEST_F(SignIn, VersionCheckRunsForEachNewChannel)
{
    // Uses the fixture's own channel object, so that the next call can pass the identical one and
    // be recognised as no change.
    run([this] { service->setChannel(channel); });
    EXPECT_EQ(server.calls(kCheckVersion).size(), 1u);
    EXPECT_EQ(emitted, Strings { "channelChanged" });
    EXPECT_EQ(log.withMessage("new grpc channel received").size(), 1u);

    emitted.clear();
    run([this] { service->setChannel(channel); });
    EXPECT_EQ(server.calls(kCheckVersion).size(), 1u) << "the same channel again does nothing";
    EXPECT_TRUE(emitted.empty());

    failWithStatus(kCheckVersion, common::VERSION_OUTDATED);
    run([this] { service->setChannel(server.createConnectedChannel()); });
    EXPECT_EQ(server.calls(kCheckVersion).size(), 2u);
    // A failed version check does not keep the channel from being adopted: the failure is reported
    // first and channelChanged still follows.
    EXPECT_EQ(emitted, (Strings { "versionCheckFailure:VersionOutdated", "channelChanged" }));
    EXPECT_TRUE(log.contains(flog::WARN, "error on checkVersion RPC call"));
    EXPECT_EQ(server.lastCall(kCheckVersion)->request<clientService::CheckVersionRequest>().clientversion(),
        buildinfo::buildNumberInt());

    // A call that fails outright tells nothing about the version, so it is reported as
    // UnknownError and not as VersionOutdated.
    failWithGrpc(kCheckVersion, grpc::UNAVAILABLE);
    emitted.clear();
    run([this] { service->setChannel(server.createConnectedChannel()); });
    EXPECT_EQ(emitted, (Strings { "versionCheckFailure:UnknownError", "channelChanged" }));

    emitted.clear();
    run([this] { service->setChannel(nullptr); });
    EXPECT_EQ(emitted, Strings { "channelChanged" });
    // Three checks for three distinct channels; neither the repeated channel nor the null one
    // added a call.
    EXPECT_EQ(server.calls(kCheckVersion).size(), 3u) << "no check without a channel";
}

TEST_F(SignIn, MagicTokenWaitsForTheChannelAndIsUsedOnce)
{
    Grant grant;
    authService::v2::AuthenticateMagicTokenReply reply;
    fill(reply, grant);
    auth.setReply("AuthenticateMagicToken", reply);
    replyToCompanyList(grant.companies);

    // Setting the same token twice gives one change signal. With no channel yet the token is just
    // held, and no request goes out.
    run([this] {
        service->setMagicToken("magic-1");
        service->setMagicToken("magic-1");
    });
    EXPECT_EQ(emitted, Strings { "magicTokenChanged" });
    EXPECT_TRUE(server.calls(kMagic).empty());

    emitted.clear();
    // Setting the channel is what sends the waiting token; nothing else is called on the service
    // in between.
    setChannel();
    ASSERT_EQ(server.calls(kMagic).size(), 1u);
    EXPECT_EQ(
        server.lastCall(kMagic)->request<authService::v2::AuthenticateMagicTokenRequest>().magictoken(), "magic-1");
    // Guards the fixed indexes below, including size() - 2, against a short list.
    ASSERT_GE(emitted.size(), 4u);
    EXPECT_EQ(emitted[0], "permissions:") << "the invalidation that starts a magic-token sign-in";
    EXPECT_EQ(emitted[1], "code:Busy");
    // The service's own slots run before the test's queued copies of
    // channelChanged and magicTokenChanged arrive.
    EXPECT_EQ(emitted.back(), "channelChanged");
    EXPECT_EQ(emitted[emitted.size() - 2], "magicTokenChanged");
    // Searched for instead of compared by position, because the queued change signals land behind
    // it and company details may come in between.
    EXPECT_NE(std::find(emitted.begin(), emitted.end(), "code:NoError"), emitted.end());
    EXPECT_TRUE(log.contains(flog::DEBU, "clearing authentication service tokens"));
    EXPECT_EQ(
        log.withMessage("clearing authentication service tokens").at(0).field("reason"), "magic token login triggered");

    // The token was dropped after its first use, so another new channel finds nothing to send and
    // the count stays at one.
    run([this] { service->setChannel(server.createConnectedChannel()); });
    EXPECT_EQ(server.calls(kMagic).size(), 1u) << "used once";

    // A magic token signs out whoever was signed in, also when it fails.
    failWithGrpc(kMagic, grpc::DEADLINE_EXCEEDED);
    emitted.clear();
    run([this] { service->setMagicToken("magic-2"); });
    // This time a user is signed in, so the invalidation starts by emptying the token. The first
    // magic sign-in had no token to clear and began with "permissions:".
    EXPECT_EQ(emitted[0], "token:");
    EXPECT_NE(std::find(emitted.begin(), emitted.end(), "code:Timeout"), emitted.end());
    // The shared prefix "magic-" covers both tokens used here. Neither they nor the access token
    // may show up in the log.
    for (const auto& record : log.records()) {
        EXPECT_EQ(record.text.find("magic-"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("access-1"), std::string::npos) << record.text;
    }
}

TEST_F(SignIn, CompanySwitchWithoutRefreshTokenKeepsTheStoredOneAndTheTimer)
{
    signIn();
    ASSERT_TRUE(read([this] { return service->isRefreshTimerActive(); }));
    const auto before = read([this] { return service->refreshTimerRemaining(); });

    authService::v2::SwitchCompanyReply switched;
    Grant other;
    other.accessToken = "access-2";
    // Leaves the refresh token out of the switch reply, so the service has to keep "refresh-1" and
    // pair it with the new company.
    other.refreshToken = "";
    other.companyId = "company-2";
    fill(switched, other);
    auth.setReply("SwitchCompany", switched);
    // Takes about 30 ms off the one-hour timer. Had the switch restarted it, the remaining time
    // would be back near the full hour and the comparison with the earlier reading would fail.
    QTest::qWait(30);
    run([this] { service->switchCompany("company-2"); });

    EXPECT_EQ(emitted[0], "token:access-2");
    EXPECT_EQ(emitted[1], "companyId:company-2");
    EXPECT_EQ(emitted[2], "saveCredentials:refresh-1/company-2");
    // A switch is silent about the sign-in state: no Busy at the start and no NoError at the end,
    // just the new token, company and credentials.
    EXPECT_EQ(std::count_if(emitted.begin(), emitted.end(), [](const auto& e) { return e.rfind("code:", 0) == 0; }), 0);
    EXPECT_TRUE(read([this] { return service->isRefreshTimerActive(); }));
    EXPECT_LT(read([this] { return service->refreshTimerRemaining(); }), before) << "the timer kept its phase";

    // A later refresh shows that the service itself took over the pair, beyond announcing it: the
    // old refresh token goes out with the new company id.
    replyToRefresh(other);
    run([this] { service->refreshAuthentication(); });
    const auto refresh = server.lastCall(kRefresh)->request<authService::v2::AuthenticateRefreshTokenRequest>();
    EXPECT_EQ(refresh.refreshtoken(), "refresh-1");
    EXPECT_EQ(refresh.companyid(), "company-2");
}

TEST_F(SignIn, CompanySwitchRefusals)
{
    // A refusal decided inside the service. The reported flag tells whether one signal is expected
    // besides the log message, or none.
    struct Row {
        const char* name;
        std::function<void(AuthenticationService*)> prepare;
        QString target;
        const char* message;
        bool reported;
    };
    // The rows build on each other, so their order matters. The first two need the signed-in
    // state, the third logs out, and the last removes the channel while still logged out. Its
    // message is then about the channel, which shows that the channel is looked at before the
    // tokens.
    const std::vector<Row> rows {
        { "same company", {}, "company-1",
            "company switch will do nothing because target companyId is the same as current companyId", false },
        { "empty target", {}, "", "no company id provided", true },
        { "no refresh token", [](AuthenticationService* s) { s->logout(false); }, "company-2",
            "no access token provided", true },
        { "no channel", [](AuthenticationService* s) { s->setChannel(nullptr); }, "company-2", "no channel provided",
            false },
    };
    signIn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.prepare)
            run([this, &row] { row.prepare(service); });
        // Cleared after the preparation, since a logout or a channel change emits signals of its
        // own that would be counted as the refusal.
        emitted.clear();
        log.clear();
        run([this, &row] { service->switchCompany(row.target); });
        EXPECT_EQ(log.count(row.message), 1u);
        EXPECT_EQ(emitted.size(), row.reported ? 1u : 0u);
    }
    // The refusals all happen locally; none of the four attempts reached the server.
    EXPECT_TRUE(server.calls(kSwitch).empty());

    // A refused switch reports the target.
    signIn();
    failWithStatus(kSwitch, 1006);
    run([this] { service->switchCompany("company-3"); });
    // The failure signal stands alone. No token is cleared and no code is emitted, so a refused
    // switch does not end the current session.
    EXPECT_EQ(emitted, Strings { "switchCompanyFailed:company-3" });
    EXPECT_TRUE(log.contains(flog::WARN, "exception on company switch"));
}

TEST_F(SignIn, LogoutAndTokenErrors)
{
    signIn();
    run([this] { service->logout(true); });
    // The request to clear stored credentials comes first and logoutCompleted last, after the
    // token, company, user and permissions have been emptied.
    EXPECT_EQ(emitted,
        (Strings { "clearCredentials:yes", "token:", "companyId:", "userId:", "permissions:", "code:NoError",
            "logoutCompleted" }));
    EXPECT_FALSE(read([this] { return service->isRefreshTimerActive(); }));

    signIn();
    // An error without a matching sign-in code ends as AuthenticationUnknownError, while
    // TokenOutdated below keeps its name. A token error ends the session, hence the new signIn()
    // before the next case.
    run([this] { service->onTokenError(ServiceError::InvalidRoom); });
    EXPECT_EQ(emitted.back(), "code:AuthenticationUnknownError");
    signIn();
    run([this] { service->onTokenError(ServiceError::TokenOutdated); });
    EXPECT_EQ(emitted.back(), "code:TokenOutdated");
    EXPECT_EQ(log.withMessage("clearing authentication service tokens").back().field("authCode"), "TokenOutdated");

    emitted.clear();
    run([this] { service->resetMultiFactorAuthState(); });
    // Leaving the second-factor step emits the code alone, with no sign-out signals around it.
    EXPECT_EQ(emitted, Strings { "code:NoError" });
}

TEST_F(SignIn, RepliesWithOddContents)
{
    // validExpiry tells whether the service should end up with a usable expiry date. companyCount
    // is the number of entries in the first company signal, not the number of distinct companies.
    struct Row {
        const char* name;
        Grant grant;
        bool validExpiry;
        size_t companyCount;
    };
    // Starts from a grant that expires in an hour and lets the caller spoil one thing, so a row
    // differs from the good case only in what its name says.
    auto with = [](auto change) {
        Grant grant;
        grant.expiresAt = secondsFromNow(3600);
        change(grant);
        return grant;
    };
    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back("company-" + std::to_string(i));
    // Zero, negative and too distant expiries give an invalid date but do not fail the sign-in.
    // Company ids are passed on as received: { "", "c", "c" } counts as 3, neither filtered nor
    // merged. 253402300800 is the first second of the year 10000 in UTC.
    const std::vector<Row> rows {
        { "valid expiry", with([](Grant&) {}), true, 2 },
        { "no token attributes", with([](Grant& g) { g.withAttributes = false; }), false, 2 },
        { "empty access token", with([](Grant& g) { g.accessToken = ""; }), true, 2 },
        { "expiry 0", with([](Grant& g) { g.expiresAt = 0; }), false, 2 },
        { "negative expiry", with([](Grant& g) { g.expiresAt = -5; }), false, 2 },
        { "expiry past the year 9999", with([](Grant& g) { g.expiresAt = 253402300800; }), false, 2 },
        { "empty and duplicate company ids", with([](Grant& g) {
             g.companies = { "", "c", "c" };
         }),
            true, 3 },
        { "no companies", with([](Grant& g) { g.companies = {}; }), true, 0 },
        { "thousands of companies", with([&](Grant& g) { g.companies = many; }), true, 5000 },
    };
    setChannel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        run([this] { service->logout(false); });
        replyToPassword(row.grant);
        replyToCompanyList(row.grant.companies);
        server.clearCalls();
        emitted.clear();
        // Company infos arrive twice, first with ids only and then with details. Only the first
        // non-empty list is kept; with no companies it stays empty and matches a count of 0.
        QList<CompanyInfo> idOnly;
        QObject::connect(
            service, &AuthenticationService::newCompanyInfos, &receiver, [&](const QList<CompanyInfo>& infos) {
                if (idOnly.isEmpty())
                    idOnly = infos;
            });
        run([this] { service->authenticate("alice", "secret"); });
        // The lambda refers to idOnly, which ends with this pass of the loop, so the connection
        // must be gone before the next row starts.
        QObject::disconnect(service, &AuthenticationService::newCompanyInfos, &receiver, nullptr);
        // Each row has to finish as a successful sign-in, even with no token attributes or an
        // empty access token.
        EXPECT_EQ(emitted.back(), "code:NoError");
        EXPECT_EQ(read([this] { return service->tokenExpirationDate().isValid(); }), row.validExpiry);
        EXPECT_EQ(static_cast<size_t>(idOnly.size()), row.companyCount);
        // Details need an access token.
        EXPECT_EQ(server.calls(kCompanyList).size(), row.companyCount && !row.grant.accessToken.empty() ? 1u : 0u);
    }
}

// A refresh interval of 300 ms lets the periodic timer fire several times within a test.
class SignInTimers : public SignInFixture {
protected:
    SignInTimers()
        : SignInFixture(300ms, 100ms)
    {
    }
};

// The refresh that a wake from sleep starts, with the periodic one far off, so
// that a slow machine cannot add a periodic refresh to the count.
class SignInWake : public SignInFixture {
protected:
    SignInWake()
        : SignInFixture(1h, 100ms)
    {
    }
};

TEST_F(SignInTimers, RefreshTimerRunsWhileChannelAndRefreshTokenExist)
{
    // Reads the timer state through read(), as the service lives on another thread.
    const auto active = [this] { return read([this] { return service->isRefreshTimerActive(); }); };
    EXPECT_FALSE(active());
    setChannel();
    EXPECT_FALSE(active()) << "no refresh token yet";
    signIn();
    EXPECT_TRUE(active());

    replyToRefresh(Grant {});
    // Waiting for two refreshes shows that the timer repeats. At 300 ms apart they need a little
    // over half a second; ten seconds leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.calls(kRefresh).size() >= 2; }, 10000));
    EXPECT_TRUE(active());

    run([this] { service->setChannel(nullptr); });
    EXPECT_FALSE(active());
    const size_t refreshes = server.calls(kRefresh).size();
    // Longer than two intervals of 300 ms, so a timer still running would have added calls by now.
    QTest::qWait(700);
    EXPECT_EQ(server.calls(kRefresh).size(), refreshes);

    setChannel();
    EXPECT_TRUE(active()) << "channel and refresh token again";
    // The channel stays set here, so it is the loss of the refresh token that stops the timer.
    run([this] { service->invalidate(AuthenticationService::NoError, "test"); });
    EXPECT_FALSE(active());
}

TEST_F(SignInTimers, RefreshFailureKeepsTheStateAndTheTimer)
{
    signIn();
    failWithGrpc(kRefresh, grpc::UNAVAILABLE);
    run([this] { service->refreshAuthentication(); });
    // A failed ordinary refresh is only logged. The user stays signed in and the next tick can try
    // again, in contrast to a failed refresh after a wake near the expiry.
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(log.contains(flog::WARN, "exception on authentication refresh"));
    EXPECT_TRUE(read([this] { return service->isRefreshTimerActive(); }));
}

TEST_F(SignInWake, WakeNearTheExpiryRefreshesAndSignsOutWhenThatFails)
{
    Grant grant;
    // Five minutes ahead counts as near the expiry for the wake check; the two hours granted
    // further down do not.
    grant.expiresAt = secondsFromNow(300);
    signIn(grant);
    failWithGrpc(kRefresh, grpc::UNAVAILABLE);
    // Stands in for the system waking up. The service reacts on its own thread, so the test has to
    // wait for the outcome.
    emit SystemUtilities::instance()->unsuspended();
    ASSERT_TRUE(waitFor("loginTokenStale"));
    EXPECT_EQ(server.calls(kRefresh).size(), 1u);
    // The session is emptied first and loginTokenStale comes last, so a receiver of that signal
    // finds the user already signed out.
    EXPECT_EQ(emitted,
        (Strings { "token:", "companyId:", "userId:", "permissions:", "code:TokenOutdated", "loginTokenStale" }));
    EXPECT_TRUE(log.contains(flog::DEBU, "try to refresh the token"));

    // A successful refresh that moves the expiry away keeps the user signed in.
    grant.expiresAt = secondsFromNow(3600);
    // Removes the scripted failure, which would otherwise also defeat the refresh of this second
    // round.
    server.clearScripts();
    signIn(grant);
    grant.expiresAt = secondsFromNow(7200);
    replyToRefresh(grant);
    emit SystemUtilities::instance()->unsuspended();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.calls(kRefresh).size() == 1; }, 10000));
    // Leaves time for a late loginTokenStale to arrive; checking for its absence right after the
    // call was seen could pass too early.
    QTest::qWait(100);
    EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "loginTokenStale"), 0);
}

TEST_F(SignInWake, WakeWithoutAValidExpiryRefreshesButStaysSignedIn)
{
    Grant grant;
    // A negative expiry gives no valid date, and the refresh below returns the same one, so the
    // wake check has nothing to compare with the clock.
    grant.expiresAt = -1;
    signIn(grant);
    replyToRefresh(grant);
    emit SystemUtilities::instance()->unsuspended();
    // The log record marks the end of the check. By then the one refresh has been made, and the
    // unusable date is logged as an error instead of signing the user out.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return log.contains(flog::ERRO, "token is valid but token expiration date is not"); }, 10000));
    EXPECT_EQ(server.calls(kRefresh).size(), 1u);
    EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "code:TokenOutdated"), 0);
}

TEST_F(SignIn, CompanyDetailsAreTriedThreeTimesApart)
{
    setChannel();
    replyToPassword(Grant {});
    // Only the details call fails, so the sign-in itself goes through and the retries run behind
    // it.
    failWithGrpc(kCompanyList, grpc::UNAVAILABLE);
    run([this] { service->authenticate("alice", "secret"); });
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return log.contains(flog::ERRO, "fetching company details failed too many times in a row"); }, 10000));
    // Gives an unwanted fourth attempt time to show up before the calls are counted.
    QTest::qWait(300);
    const auto calls = server.calls(kCompanyList);
    ASSERT_EQ(calls.size(), 3u);
    // The server rebuilds each deadline from its arrival and the timeout the
    // call carries, so the spacing seen here also holds the difference of the
    // two calls' transit times, some milliseconds on a busy machine, besides
    // the 5 % a coarse timer may fire early. Retries sent at once would be
    // well under this bound.
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(calls[i].deadline - calls[i - 1].deadline, 60ms);
    // One signal per attempt, the first and both retries, and each names all companies whose
    // details are missing.
    EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "companyDetailsFailed:company-1,company-2"), 3);

    // With the budget spent, a refresh whose details fail is not retried.
    replyToRefresh(Grant {});
    run([this] { service->refreshAuthentication(); });
    QTest::qWait(300);
    // Three earlier calls plus a single one for this refresh; a retry would have made it five or
    // more.
    EXPECT_EQ(server.calls(kCompanyList).size(), 4u);
}
