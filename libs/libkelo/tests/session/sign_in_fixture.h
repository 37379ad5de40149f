// The sign-in service on its own named worker thread, against the loopback
// gRPC test server with the authentication, company, settings, client and
// error-report fakes. Every signal of the service reaches the test thread
// queued and is recorded as a short text, in order.
#pragma once

#include "authServiceV2/authService.pb.h"
#include "fake_auth_service.h"
#include "fake_client_service.h"
#include "fake_company_service.h"
#include "fake_error_service.h"
#include "fake_settings_service.h"
#include "grpc_test_server.h"
#include "log_capture.h"
#include "session/authentication_service.h"
#include "thread_handoff.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sign_in_test {

// Full gRPC paths, as the test server records them and as scripts are keyed. The fakes' setReply()
// takes the bare method name instead, for example "AuthenticateUsernamePassword".
inline constexpr char kPassword[] = "/authService.v2.AuthService/AuthenticateUsernamePassword";
inline constexpr char kMultiFactor[] = "/authService.v2.AuthService/FinishMultiFactorAuthentication";
inline constexpr char kRefresh[] = "/authService.v2.AuthService/AuthenticateRefreshToken";
inline constexpr char kMagic[] = "/authService.v2.AuthService/AuthenticateMagicToken";
inline constexpr char kSwitch[] = "/authService.v2.AuthService/SwitchCompany";
inline constexpr char kCompanyList[] = "/companyService.CompanyService/companyList";
inline constexpr char kVanity[] = "/companyService.SettingsService/getVanityDomain";
inline constexpr char kCheckVersion[] = "/clientService.clientService/CheckVersion";

template <class E> std::string enumKey(E value)
{
    // valueToKey() returns null for a number the enumeration does not have. Building a std::string
    // from null is undefined, hence the fallback text. The enumeration must be registered with
    // Qt's meta-object system for this to compile.
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

// What a sign-in reply carries.
struct Grant {
    std::string accessToken = "access-1";
    std::string refreshToken = "refresh-1";
    // The company the session is for; by default it is also the first of |companies|.
    std::string companyId = "company-1";
    std::string userId = "user-1";
    // Seconds since the epoch; 0 leaves the expiry out.
    std::int64_t expiresAt = 0;
    // signIn() uses this list twice: as the accessible companies in the reply and as the companies
    // that the company list describes.
    std::vector<std::string> companies { "company-1", "company-2" };
    std::vector<int> permissions {};
    // When false, the attribute block is left out as a whole, so company id, user id, expiry and
    // permissions are not sent, whatever the fields above say.
    bool withAttributes = true;
};

// A template because the replies differ in shape: the password reply holds these fields in a
// nested result, while the refresh reply has them itself. Tokens and accessible companies are
// written in either case.
template <class Message> void fill(Message& message, const Grant& grant)
{
    message.set_accesstoken(grant.accessToken);
    message.set_refreshtoken(grant.refreshToken);
    for (const auto& id : grant.companies)
        message.add_accessiblecompanyids(id);
    if (!grant.withAttributes)
        return;
    auto* attributes = message.mutable_accesstokenattributes();
    attributes->set_companyid(grant.companyId);
    attributes->set_userid(grant.userId);
    // Calling mutable_expiresat() is enough to create the sub-message, so it must not be touched
    // for 0. Otherwise the reply would carry an expiry at the epoch instead of none.
    if (grant.expiresAt != 0)
        attributes->mutable_expiresat()->set_seconds(grant.expiresAt);
    for (int permission : grant.permissions)
        attributes->add_effectivepermissions(permission);
}

// A negative argument gives a moment in the past: -60 is a minute ago, which makes a grant that
// has already expired.
inline std::int64_t secondsFromNow(std::int64_t seconds) { return QDateTime::currentSecsSinceEpoch() + seconds; }

// Signals are emitted on the service's thread, queued to |receiver| on the test thread and
// appended to |emitted| as text. Only the test thread touches that list, so it needs no lock. The
// default refresh interval of one hour keeps periodic work out of a test, while the retry delay of
// 100 ms lets retries happen well within the time waitFor() allows.
class SignInFixture : public ::testing::Test {
protected:
    explicit SignInFixture(std::chrono::milliseconds refreshInterval = std::chrono::hours(1),
        std::chrono::milliseconds retryDelay = std::chrono::milliseconds(100))
    {
        // The fakes are registered before start(), because a gRPC server takes its services when
        // it is built.
        for (grpc::Service* s :
            std::initializer_list<grpc::Service*> { &auth, &companies, &settings, &client, &errors })
            server.addService(s);
        server.start();
        channel = server.createConnectedChannel();

        thread.setObjectName("AuthenticationServiceThread");
        service = new AuthenticationService(refreshInterval, retryDelay);
        worker = new QObject;
        // Moved while the thread is not yet running and from the thread that created the objects,
        // which is the only one allowed to give them away.
        service->moveToThread(&thread);
        worker->moveToThread(&thread);
        thread.start();
        // The service has no channel and has not been asked for anything yet, so no signal of a
        // later call can be missed.
        watchSignals();
    }

    ~SignInFixture() override
    {
        // The service is destroyed on its own thread, which needs the event loop still running;
        // stopping the thread first would leave nobody to do this work.
        run([this] {
            delete service;
            delete worker;
        });
        thread.quit();
        thread.wait();
    }

    // Runs |f| on the service's thread and waits for it; the signals it
    // emitted are recorded when it returns.
    template <class F> void run(F f)
    {
        // runOn() returns once |f| is done, but its signals are then only posted. Delivering the
        // pending calls here, on the test thread, is what lets a test look at |emitted| right
        // after run(). Other kinds of events stay in the queue.
        testsupport::runOn(worker, f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    template <class F> auto read(F f)
    {
        // Does not deliver signals, unlike run(). Something emitted meanwhile appears in |emitted|
        // after the next run() or waitFor().
        decltype(f()) value {};
        testsupport::runOn(worker, [&] { value = f(); });
        return value;
    }

    void setChannel()
    {
        run([this] { service->setChannel(channel); });
    }
    void replyToPassword(const Grant& grant)
    {
        authService::v2::AuthenticateUsernamePasswordReply reply;
        fill(*reply.mutable_authenticationresult(), grant);
        auth.setReply("AuthenticateUsernamePassword", reply);
    }
    void replyToRefresh(const Grant& grant)
    {
        authService::v2::AuthenticateRefreshTokenReply reply;
        fill(reply, grant);
        auth.setReply("AuthenticateRefreshToken", reply);
    }
    // Company details: one company per id, named after it.
    void replyToCompanyList(const std::vector<std::string>& ids)
    {
        companyService::CompanyListReply reply;
        // The map is keyed by id; "company-1" gets the display name "name of company-1".
        for (const auto& id : ids)
            (*reply.mutable_companies())[id].set_displayname("name of " + id);
        companies.setReply("companyList", reply);
    }
    // A failing reply status in the trailing metadata.
    void failWithStatus(const std::string& method, int replyStatus)
    {
        testsupport::CallScript script;
        // The script's gRPC status is left at its default, so the failure is told by this metadata
        // entry. failWithGrpc() is the counterpart that fails the call itself.
        script.trailingMetadata = { { "corvane.status", std::to_string(replyStatus) } };
        server.setScript(method, script);
    }
    void failWithGrpc(const std::string& method, grpc::StatusCode code)
    {
        testsupport::CallScript script;
        script.status = grpc::Status(code, "scripted failure");
        server.setScript(method, script);
    }
    // Signs in with a password and forgets what that recorded.
    void signIn(const Grant& grant = {})
    {
        // Channel and replies have to be in place before authenticate() runs, as the sign-in makes
        // its calls during that run(). A failed assertion leaves only this helper; the calling
        // test goes on.
        setChannel();
        replyToPassword(grant);
        replyToCompanyList(grant.companies);
        run([this] { service->authenticate("alice", "secret"); });
        // Success must be the last thing recorded, so a signal that follows it would also fail
        // here.
        ASSERT_EQ(emitted.back(), "code:NoError");
        emitted.clear();
        server.clearCalls();
        log.clear();
    }

    bool waitFor(const std::string& entry, int timeoutMs = 10000)
    {
        // qWaitFor() processes events, which is how queued signals arrive while it waits. The
        // whole list is searched, so an entry recorded earlier satisfies the wait at once; clear
        // |emitted| first to wait for a new one. The result is false on timeout.
        return QTest::qWaitFor(
            [&] { return std::find(emitted.begin(), emitted.end(), entry) != emitted.end(); }, timeoutMs);
    }

    // A missing token and an empty one both give an empty array, so this cannot tell them apart.
    static QByteArray tokenOf(const testsupport::RecordedCall& call)
    {
        const auto metadata = call.applicationMetadata();
        const auto it = metadata.find("corvane.token");
        return it == metadata.end() ? QByteArray() : QByteArray::fromBase64(QByteArray::fromStdString(it->second));
    }

    std::vector<std::string> methods() const
    {
        std::vector<std::string> list;
        for (const auto& call : server.calls())
            list.push_back(call.method);
        return list;
    }

    // The fakes stand before the server so that they are destroyed after it, since it holds
    // pointers to them.
    testsupport::FakeAuthService auth;
    testsupport::FakeCompanyService companies;
    testsupport::FakeSettingsService settings;
    testsupport::FakeClientService client;
    testsupport::FakeErrorService errors;
    testsupport::GrpcTestServer server;
    GrpcSharedChannel channel;
    QThread thread;
    AuthenticationService* service = nullptr;
    QObject* worker = nullptr;
    // Stays on the test thread; as the context object of the connections it decides that the
    // recording runs there.
    QObject receiver;
    std::vector<std::string> emitted;
    LogCapture log;

private:
    // The argument types are deduced from the signal, so |format| must accept exactly what the
    // signal carries. The queued connection copies the arguments, which keeps them valid after the
    // emitting call has returned, and keeps the order of emission.
    template <class... Args, class Format> void record(void (AuthenticationService::*signal)(Args...), Format format)
    {
        QObject::connect(
            service, signal, &receiver, [this, format](Args... args) { emitted.push_back(format(args...)); },
            Qt::QueuedConnection);
    }

    // Each entry is a short name, with a colon and the value if the signal has one, and tests
    // compare the full text, as in "switchCompanyFailed:company-2". Changing a format here changes
    // what the tests must expect.
    void watchSignals()
    {
        using S = AuthenticationService;
        record(&S::versionCheckFailure, [](ServiceError::Code c) { return "versionCheckFailure:" + enumKey(c); });
        record(&S::authenticationCodeChanged, [](S::AuthenticationCode c) { return "code:" + enumKey(c); });
        record(&S::saveCredentialsRequested, [](const QByteArray& token, const QString& company) {
            return "saveCredentials:" + token.toStdString() + "/" + company.toStdString();
        });
        record(&S::saveLastUsernameRequested,
            [](const QString& name) { return "saveLastUsername:" + name.toStdString(); });
        record(&S::clearCredentialsRequested,
            [](bool clearName) { return std::string("clearCredentials:") + (clearName ? "yes" : "no"); });
        record(&S::logoutCompleted, [] { return std::string("logoutCompleted"); });
        record(&S::authenticateWithRefreshTokenFailed, [] { return std::string("refreshTokenSignInFailed"); });
        record(&S::channelChanged, [] { return std::string("channelChanged"); });
        record(&S::magicTokenChanged, [] { return std::string("magicTokenChanged"); });
        record(&S::tokenChanged, [](const QByteArray& token) { return "token:" + token.toStdString(); });
        record(&S::companyIdChanged, [](const QString& id) { return "companyId:" + id.toStdString(); });
        record(&S::loggedInUserIdChanged, [](const QString& id) { return "userId:" + id.toStdString(); });
        record(&S::loginTokenStale, [] { return std::string("loginTokenStale"); });
        record(&S::newVanitySubdomain, [](const QString& name) { return "vanity:" + name.toStdString(); });
        // Each company ends with a semicolon, as in "companies:company-1=name of company-1;". An
        // empty list gives just "companies:".
        record(&S::newCompanyInfos, [](const QList<CompanyInfo>& infos) {
            std::string text = "companies:";
            for (const auto& info : infos)
                text += info.id.toStdString() + "=" + info.displayName.toStdString() + ";";
            return text;
        });
        record(&S::fetchCompanyDetailsFailed,
            [](const QStringList& ids) { return "companyDetailsFailed:" + ids.join(',').toStdString(); });
        record(&S::switchCompanyFailed, [](const QString& id) { return "switchCompanyFailed:" + id.toStdString(); });
        record(&S::backendPermissionsInfoUpdated, [](const BackendPermissionsInfo& p) {
            std::string text = "permissions:";
            // The order of this table fixes the order in the text, so userShow together with
            // roomAdmin reads "permissions:userShow;roomAdmin;". With no flag set only the prefix
            // is left.
            const std::pair<bool, const char*> flags[] = { { p.userShow, "userShow" }, { p.userList, "userList" },
                { p.userAdmin, "userAdmin" }, { p.roomCreate, "roomCreate" }, { p.roomAdmin, "roomAdmin" },
                { p.manageCompany, "manageCompany" } };
            for (const auto& [on, name] : flags) {
                if (on)
                    text += std::string(name) + ";";
            }
            return text;
        });
    }
};

} // namespace sign_in_test
