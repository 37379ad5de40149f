// The session controller against real loopback peers: the gRPC test server
// hosts the sign-in, company, settings, client, room and error-report fakes,
// and a TLS signalling peer plays the room's signalling host. Both trust one
// certificate authority made at test time, which the default TLS
// configuration trusts too. Channels come from a recording factory that
// points every channel at the test server, unless a test asks for the real one.
//
// Every signal of the controller that matters to the tests is recorded, in
// emission order, as a short text.
#pragma once

#include "authServiceV2/authService.pb.h"
#include "clientService/clientService.pb.h"
#include "core/shutdown_handler.h"
#include "fake_auth_service.h"
#include "fake_client_service.h"
#include "fake_company_service.h"
#include "fake_error_service.h"
#include "fake_room_service.h"
#include "fake_settings_service.h"
#include "grpc_test_server.h"
#include "log_capture.h"
#include "room/user_model.h"
#include "roomService/roomService.pb.h"
#include "session/client_service.h"
#include "signalling_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QSslConfiguration>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace client_service_test {

using namespace std::chrono_literals;
using testsupport::SignallingTestPeer;

inline constexpr char kRoomList[] = "/roomService.roomService/List";
inline constexpr char kRoomInfo[] = "/clientService.clientService/RoomInfo";
inline constexpr char kPassword[] = "/authService.v2.AuthService/AuthenticateUsernamePassword";
inline constexpr char kMagic[] = "/authService.v2.AuthService/AuthenticateMagicToken";

// The static is built on the first call and handed out as a shared pointer from then on, so the
// gRPC server, the signalling peers and the default TLS configuration refer to the same authority.
// A second instance would have its own key, and certificates it issued would fail verification
// against the first one's root.
inline std::shared_ptr<testsupport::TestCertificateAuthority> authority()
{
    static auto ca = std::make_shared<testsupport::TestCertificateAuthority>("session test CA");
    return ca;
}

// Works for enums known to Qt's meta-object system. valueToKey() returns null for a value that
// matches no enumerator, and building a std::string from null is undefined, so such a value is
// recorded as "invalid" instead.
template <class E> std::string enumKey(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

inline QString base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// A service URL of the room endpoint host:port.
inline QUrl roomUrl(const QString& roomId, const QByteArray& token, const QString& subroomId = {},
    const QString& host = "rooms.test", int port = 443, const QList<std::pair<QString, QString>>& extra = {})
{
    QUrl url;
    url.setScheme("corvane");
    url.setHost(host);
    url.setPort(port);
    QUrlQuery query;
    // Empty parts are left out instead of being written as empty items, so a test can tell a URL
    // without a token from one that carries a token.
    if (!roomId.isEmpty())
        query.addQueryItem("roomId", roomId);
    if (!subroomId.isEmpty())
        query.addQueryItem("subroomId", subroomId);
    if (!token.isEmpty())
        query.addQueryItem("token", base64(token));
    // Extra items are appended as given, without the base64 step that the token gets.
    // addQueryItem() does not replace, so an extra "token" would stand next to the first one.
    for (const auto& [key, value] : extra)
        query.addQueryItem(key, value);
    url.setQuery(query);
    return url;
}

// Construction starts the gRPC server with default replies but makes no controller. A test calls
// make() first, since the sign-in, join and wait helpers dereference |service|, and startPeer()
// before anything that needs |peer|. Tests usually clear |emitted| just before the step they
// check, so that entries from the set-up cannot satisfy an expectation.
class ClientServiceFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        // The default configuration is process-wide and stays in force after the suite. The copy
        // keeps its other settings, but setCaCertificates() replaces the whole list, so the test
        // authority becomes the sole default root. It has to be in place before a controller or a
        // socket reads the default.
        auto configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(
            { QSslCertificate(QByteArray::fromStdString(authority()->certificatePem()), QSsl::Pem) });
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    ClientServiceFixture()
        : server(authority())
    {
        // A gRPC server takes its services before it starts, so all six fakes are added ahead of
        // start().
        for (grpc::Service* s :
            std::initializer_list<grpc::Service*> { &auth, &companies, &settings, &client, &rooms, &errors })
            server.addService(s);
        server.start();
        // With these defaults a password sign-in lands in company-1 and neither room asks for a
        // passcode. A test overrides just the reply it is about, before the call that reads it.
        replyToPassword("access-1");
        replyToRoomList({ { "room-1", false }, { "room-2", false } });
        companyService::CompanyListReply companyReply;
        for (const char* id : { "company-1", "company-2" })
            (*companyReply.mutable_companies())[id].set_displayname(std::string("name of ") + id);
        companies.setReply("companyList", companyReply);
        // Drops what the set-up itself logged, so that tests which count or search log records see
        // their own.
        LogCapture::instance().clear();
    }

    // Runs while every member is still alive, so the controller can finish against working
    // servers. If the test has already called requestShutdown(), the flag turns that part into a
    // no-op and just the destruction is left.
    ~ClientServiceFixture() override { shutdown(); }

    // The controller; |realRoomChannel| makes the room channel with the real
    // channel factory (the platform channel, to the API host, still goes to
    // the test server).
    ClientService& make(bool realRoomChannel = false)
    {
        // The factory captures the fixture, which therefore has to outlive the controller. Each
        // request is noted before the target is chosen, so |channelRequests| also lists the ones
        // that go to the real factory. The host decides: with |realRoomChannel| set, a room URL
        // that uses the platform's own hostname still ends at the test server.
        ClientService::ChannelFactory factory
            = [this, realRoomChannel](const QString& host, int port, const QByteArray& pem) {
                  channelRequests.push_back({ host, port });
                  lastPem = pem;
                  if (realRoomChannel && host != PlatformEnv().hostname())
                      return ClientService::createGrpcChannel(host, port, pem);
                  return server.createChannel();
              };
        service = std::make_unique<ClientService>(shutdownHandler.registry(), PlatformEnv(), &userModel,
            CredentialsManager::PersistorFactory {}, nullptr, std::move(factory));
        // Recording starts after construction, so signals emitted by the constructor are not in
        // |emitted|. Qt calls receivers in the order they were connected, hence receivers the
        // controller connected in its constructor run before the recorder does.
        watch();
        return *service;
    }

    // Ends the controller the way the application does: the shutdown
    // sequence first, then its destruction.
    void shutdown()
    {
        requestShutdown();
        service.reset();
        // Delivers events that were queued during the teardown while the fixture's members still
        // exist.
        QCoreApplication::processEvents();
    }

    // Runs the shutdown sequence to its end; the controller stays.
    void requestShutdown()
    {
        if (shutdownDone)
            return;
        // Set before the sequence starts, so that the wait below, which runs the event loop,
        // cannot lead to a second run.
        shutdownDone = true;
        bool completed = false;
        // Connected before shutdown() is called, because a completion emitted from within that
        // call would otherwise be missed and the wait would time out.
        QObject::connect(&shutdownHandler, &ShutdownHandler::shutdownCompleted, [&completed] { completed = true; });
        shutdownHandler.shutdown();
        EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 15000));
    }

    // The company in the token attributes is the one the user is signed in to; the two accessible
    // ids are merely the choice on offer. signIn() waits for company-1, so a test that passes
    // another |companyId| has to do its own waiting.
    void replyToPassword(const std::string& accessToken, const std::string& companyId = "company-1")
    {
        authService::v2::AuthenticateUsernamePasswordReply reply;
        auto* result = reply.mutable_authenticationresult();
        result->set_accesstoken(accessToken);
        result->set_refreshtoken("refresh-1");
        result->add_accessiblecompanyids("company-1");
        result->add_accessiblecompanyids("company-2");
        result->mutable_accesstokenattributes()->set_companyid(companyId);
        result->mutable_accesstokenattributes()->set_userid("user-1");
        auth.setReply("AuthenticateUsernamePassword", reply);
    }

    // The room records that the room-information reads answer with.
    void replyToRoomList(const std::vector<std::pair<std::string, bool>>& roomsAndPasscodes)
    {
        roomService::RoomListReply reply;
        for (const auto& [id, passcode] : roomsAndPasscodes) {
            // The map is keyed by room id, so a repeated id ends as one record. The passcode flag
            // is set but not reset: { "a", true } followed by { "a", false } still leaves room "a"
            // asking for a passcode.
            auto& room = (*reply.mutable_rooms())[id];
            room.set_displayname("Room " + id);
            room.set_type(common::ROOM_TYPE_ROOM);
            room.mutable_mypermissions()->set_join(true);
            if (passcode)
                room.set_requirespasscode(true);
        }
        rooms.setReply("List", reply);
    }

    // Enables the controller and signs in with a password.
    void signIn()
    {
        service->setEnabled(true);
        // The signal is emitted from outside, standing in for the user interface, so it shows up
        // among the recorded entries as well.
        emit service->requestAuthentication("alice", "secret");
        // Signed in once the sign-in has reported its outcome and the company.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // All three conditions are needed, as they become true at different moments. The
                // last recorded code counts, so an earlier intermediate code does not matter. A
                // failed ASSERT leaves just this helper; the calling test carries on with its next
                // line.
                const auto codes = recorded("authCode:");
                return service->loggedIn() && service->companyId() == "company-1" && !codes.empty()
                    && codes.back() == "authCode:NoError";
            },
            10000))
            << emittedText();
    }

    static clientService::UserStreamReply participant(const std::string& id, bool self, qint64 stage = 0)
    {
        clientService::UserStreamReply reply;
        reply.set_userid(id);
        reply.set_displayname("Name of " + id);
        reply.set_self(self);
        reply.set_stageappearancetime(stage);
        return reply;
    }

    // The welcome and the self user's record: the session counts as connected.
    static SignallingTestPeer::Script selfJoinScript(qint64 stage = 0)
    {
        // The id "user-1" matches the user id in the sign-in reply. Two user records are sent,
        // which is why tests wait for a model size of 2 after connecting.
        return { SignallingTestPeer::Action::send(SignallingTestPeer::welcome(true, true)),
            SignallingTestPeer::Action::send(SignallingTestPeer::userUpdate(participant("user-1", true, stage))),
            SignallingTestPeer::Action::send(SignallingTestPeer::userUpdate(participant("user-2", false))) };
    }

    // A pinned signalling peer whose address the host look-up answers with.
    SignallingTestPeer& startPeer(std::vector<SignallingTestPeer::Script> scripts = { selfJoinScript() })
    {
        // The order matters: the pin needs the peer's certificate, and the look-up reply needs its
        // port. The scripts are in place before the look-up can send a client here, provided the
        // test has not joined a room yet. One script is enough for tests that reconnect, as later
        // connections are served too.
        peer = std::make_unique<SignallingTestPeer>(authority()->issue());
        testsupport::pinPublicKeyOf(peer->certificate());
        answerLookUp(false);
        peer->setScripts(std::move(scripts));
        return *peer;
    }

    // The signalling host look-up answers with the peer and the room's record.
    void answerLookUp(bool requiresPasscode)
    {
        clientService::RoomInfoReply reply;
        // Needs a started peer, since its port goes into the reply. The passcode flag also exists
        // in the room list, so a test for a passcode room has to set both; joinPasscodeRoom() does
        // that.
        reply.set_tcphost("127.0.0.1:" + std::to_string(peer->port()));
        reply.mutable_room()->set_displayname("Room");
        reply.mutable_room()->set_type(common::ROOM_TYPE_ROOM);
        reply.mutable_room()->mutable_mypermissions()->set_join(true);
        if (requiresPasscode)
            reply.mutable_room()->set_requirespasscode(true);
        client.setReply("RoomInfo", reply);
    }

    // Signs in, allows joining and joins |roomId|, until the session is connected.
    void joinAndConnect(const QString& roomId = "room-1")
    {
        // Starts a peer or signs in only if the test has not done so, which lets a test bring its
        // own scripts or look at the signed-in state first.
        if (!peer)
            startPeer();
        if (!service->loggedIn())
            signIn();
        service->setJoinAllowed(true);
        service->joinRoom(roomId);
        ASSERT_TRUE(waitForState(ClientService::Connected)) << describe(LogCapture::instance().records());
    }

    bool waitForState(ClientService::State state, int timeoutMs = 15000)
    {
        // Looks at the current state between rounds of the event loop. It returns at once if the
        // state already holds, and a state that is passed through quickly can go unseen. After a
        // dropped connection the old Connected may still be showing, so tests check the peer's
        // connection count along with it; for short-lived states they use the recorded entries.
        return QTest::qWaitFor([&] { return service->state() == state; }, timeoutMs);
    }

    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // The recorded entries that start with |prefix|, in order.
    std::vector<std::string> recorded(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& entry : emitted) {
            // rfind() with position 0 can match only at the start. The colon belongs in the
            // prefix: "roomId" alone would also find "roomIdAboutToChange".
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        }
        return found;
    }
    bool wasEmitted(const std::string& entry) const
    {
        return std::find(emitted.begin(), emitted.end(), entry) != emitted.end();
    }
    // |entries| appear in this order among the recorded ones (others may lie between).
    bool inOrder(const std::vector<std::string>& entries) const
    {
        auto it = emitted.begin();
        for (const auto& entry : entries) {
            it = std::find(it, emitted.end(), entry);
            if (it == emitted.end())
                return false;
            // Steps past the match, so an entry listed twice needs two occurrences. With A, B, A
            // recorded, { B, A } and { A, A } are in order, while { B, B } is not. An empty list
            // counts as in order.
            ++it;
        }
        return true;
    }
    std::string emittedText() const
    {
        std::string text;
        for (const auto& entry : emitted)
            text += "\n  " + entry;
        return text;
    }

    // Every captured log line, as written.
    std::string logText() const
    {
        std::string text;
        for (const auto& record : LogCapture::instance().records())
            text += record.text + "\n";
        return text;
    }

    size_t connectionsOfPeer() const { return peer ? static_cast<size_t>(peer->connections()) : 0; }
    // The close messages the peer has received so far. They travel over the network, so a test
    // waits for one to arrive before reading its reason. Requires a started peer.
    std::vector<SignallingTestPeer::Received> closes() const
    {
        return peer->received([](const clientService::TCPClientEvent& e) { return e.has_userstreamclose(); });
    }

    ShutdownHandler shutdownHandler;
    UserModel userModel;
    // Checks the model's row and signal contract during every test. In Fatal mode a violation
    // aborts the whole process at the point where it occurs, instead of failing one expectation.
    QAbstractItemModelTester modelTester { &userModel, QAbstractItemModelTester::FailureReportingMode::Fatal };
    testsupport::FakeAuthService auth;
    testsupport::FakeCompanyService companies;
    testsupport::FakeSettingsService settings;
    testsupport::FakeClientService client;
    testsupport::FakeRoomService rooms;
    testsupport::FakeErrorService errors;
    // Declared after the fakes because members are destroyed in reverse order: the server holds
    // plain pointers to them and has to go first.
    testsupport::GrpcTestServer server;
    std::unique_ptr<SignallingTestPeer> peer;
    std::unique_ptr<ClientService> service;
    // In order of request, platform and room channels mixed; back() is the latest. The count shows
    // whether a step asked for a channel at all.
    std::vector<std::pair<QString, int>> channelRequests;
    QByteArray lastPem;
    // Declared after |service|, so it would be destroyed before it. The destructor's call of
    // shutdown() resets the controller first, which keeps this list valid for signals emitted
    // during its destruction.
    std::vector<std::string> emitted;
    bool shutdownDone = false;

private:
    static std::string text(const QString& value) { return value.toStdString(); }
    static std::string channelText(const GrpcSharedChannel& channel) { return channel ? "set" : "null"; }

    void watch()
    {
        using S = ClientService;
        ClientService* s = service.get();
        // The controller is also the context object, so the connections end with it and the
        // recording runs on its thread. For a signal emitted there the entry is added during the
        // emission, which makes the list show the true order. A formatter has to accept exactly
        // the signal's arguments.
        auto on = [this, s](auto signal, auto format) {
            QObject::connect(s, signal, s, [this, format](auto... args) { emitted.push_back(format(args...)); });
        };
        on(&S::roomIdAboutToChange, [] { return std::string("roomIdAboutToChange"); });
        on(&S::roomIdChanged, [](const QString& id) { return "roomId:" + text(id); });
        on(&S::subroomIdChanged, [](const QString& id) { return "subroomId:" + text(id); });
        on(&S::joinTokenChanged, [](const QByteArray& t) { return "joinToken:" + t.toStdString(); });
        on(&S::serviceUrlChanged, [](const QString& url) { return "serviceUrl:" + text(url); });
        on(&S::grpcChannelChanged, [](const GrpcSharedChannel& c) { return "roomChannel:" + channelText(c); });
        on(&S::platformChannelChanged, [](const GrpcSharedChannel& c) { return "platformChannel:" + channelText(c); });
        // The signal brings no value, so the formatter reads the property at the moment of
        // emission. The entry thus also proves that the state was updated before the signal went
        // out.
        on(&S::stateChanged, [s] { return "state:" + enumKey(s->state()); });
        on(&S::errorCodeChanged, [](ServiceError::Code c) { return "errorCode:" + enumKey(c); });
        on(&S::tokenError, [](ServiceError::Code c) { return "tokenError:" + enumKey(c); });
        on(&S::commandUrlReceived, [](const QString& c) { return "command:" + text(c); });
        on(&S::urlUsernameChanged, [s] { return "urlUsername:" + text(s->urlUsername()); });
        // The second argument, the password, is dropped, so it does not appear in the text printed
        // by failed expectations.
        on(&S::requestAuthentication,
            [](const QString& u, const QString&) { return "requestAuthentication:" + text(u); });
        on(&S::requestSwitchCompany, [](const QString& id) { return "requestSwitchCompany:" + text(id); });
        on(&S::newMagicToken, [](const QByteArray& t) { return "newMagicToken:" + t.toStdString(); });
        on(&S::magicTokenLoginConfirmationRequested, [] { return std::string("magicTokenConfirmationRequested"); });
        on(&S::directLinkJoinConfirmationRequested, [](const QString& c, const QString& r, const QString& sub) {
            return "joinLinkConfirmationRequested:" + text(c) + "/" + text(r) + "/" + text(sub);
        });
        on(&S::pendingDirectLinkJoinChanged,
            [s] { return std::string("pendingDirectLinkJoin:") + (s->hasPendingDirectLinkJoin() ? "yes" : "no"); });
        on(&S::visitExitUrl, [](const QUrl& url) { return "visitExitUrl:" + url.toString().toStdString(); });
        on(&S::vanitySubdomainChanged, [s] { return "vanity:" + text(s->vanitySubdomain()); });
        on(&S::isMagicLoginTokenChanged,
            [](bool on) { return std::string("isMagicLoginToken:") + (on ? "yes" : "no"); });
        on(&S::validServiceChanged, [s] { return std::string("validService:") + (s->validService() ? "yes" : "no"); });
        on(&S::serviceConnected, [] { return std::string("serviceConnected"); });
        on(&S::serviceDisconnected, [] { return std::string("serviceDisconnected"); });
        on(&S::passcodeBackoffActiveChanged,
            [](bool on) { return std::string("backoffActive:") + (on ? "yes" : "no"); });
        on(&S::passcodeBackoffRemainingMsChanged, [](int ms) { return "backoffRemaining:" + std::to_string(ms); });
        on(&S::loginTokenChanged, [](const QByteArray& t) { return "loginToken:" + t.toStdString(); });
        on(&S::authenticationCodeChanged,
            [](AuthenticationService::AuthenticationCode c) { return "authCode:" + enumKey(c); });
        on(&S::loggedInChanged, [](bool on) { return std::string("loggedIn:") + (on ? "yes" : "no"); });
    }
};

} // namespace client_service_test
