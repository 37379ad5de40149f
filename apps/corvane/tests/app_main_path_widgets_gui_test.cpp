// The state machine through the application object, with the tests' own main
// document and real loopback services: the gRPC test server with the fakes
// of the backend, and a TLS signalling peer that plays the room's host. Each
// case runs in a process of its own.
#include "app_fixture.h"

#include "authServiceV2/authService.pb.h"
#include "clientService/clientService.pb.h"
#include "common/replyInfo.pb.h"
#include "companyService/companyService.pb.h"
#include "fake_auth_service.h"
#include "fake_client_service.h"
#include "fake_company_service.h"
#include "fake_directory.h"
#include "fake_error_service.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_settings_service.h"
#include "fake_user_service.h"
#include "grpc_test_server.h"
#include "shell/crash_reporter.h"
#include "signalling_test_peer.h"
#include "test_pinning.h"
#include "utils.h"

#include <QDir>
#include <QFile>

using namespace app_test;
using testsupport::SignallingTestPeer;

namespace {

// Full gRPC method names, as the test server files the calls it receives; signInCalls adds up all
// three ways to sign in.
constexpr char kPassword[] = "/authService.v2.AuthService/AuthenticateUsernamePassword";
constexpr char kRefresh[] = "/authService.v2.AuthService/AuthenticateRefreshToken";
constexpr char kMagic[] = "/authService.v2.AuthService/AuthenticateMagicToken";

clientService::UserStreamReply participant(const std::string& id, bool self)
{
    clientService::UserStreamReply reply;
    reply.set_userid(id);
    reply.set_displayname("Name of " + id);
    reply.set_self(self);
    return reply;
}

// One test server carries the eight fakes, and makeApp routes the App's channels to it. The room's
// host is a separate peer that exists only after startPeer. Each case makes its App itself and
// destroys it at its end, while the server is still there.
class MainPathTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // In the test program's own run the server, directory and peer stay null; the case body
        // returns at IN_OWN_PROCESS before it could use them.
        if (!setUpChild())
            return;
        server = std::make_unique<testsupport::GrpcTestServer>(authority());
        directory = std::make_unique<testsupport::FakeDirectory>(rooms, roomState, users);
        // The services are added before start(), because a gRPC server takes its services while it
        // is being built.
        for (grpc::Service* s : std::initializer_list<grpc::Service*> {
                 &auth, &client, &companies, &settings, &errors, &rooms, &roomState, &users })
            server->addService(s);
        server->start();

        // The canned sign-in gives access to one company. The ids have to agree across the fakes:
        // "company-1" is also the key in the company list below, and "user-1" is the profile set
        // below and the participant that the peer reports as self.
        authService::v2::AuthenticateUsernamePasswordReply reply;
        auto* result = reply.mutable_authenticationresult();
        result->set_accesstoken("access-1");
        result->set_refreshtoken("refresh-1");
        result->add_accessiblecompanyids("company-1");
        result->mutable_accesstokenattributes()->set_companyid("company-1");
        result->mutable_accesstokenattributes()->set_userid("user-1");
        auth.setReply("AuthenticateUsernamePassword", reply);
        companyService::CompanyListReply companyReply;
        (*companyReply.mutable_companies())["company-1"].set_displayname("Company");
        companies.setReply("companyList", companyReply);

        // The room as the directory knows it; startPeer repeats the same name, type and join
        // permission in its RoomInfo reply.
        common::Room room;
        room.set_displayname("Room one");
        room.set_type(common::ROOM_TYPE_ROOM);
        room.mutable_mypermissions()->set_join(true);
        directory->setRoom("room-1", room);
        directory->setProfile("user-1", {});
    }

    void TearDown() override { log.clear(); }

    // The signalling peer, pinned, named by the room look-up.
    void startPeer()
    {
        // The certificate comes from the authority that setUpChild makes Qt trust, so the peer
        // passes the chain check as well as the pin.
        peer = std::make_unique<SignallingTestPeer>(authority()->issue());
        testsupport::pinPublicKeyOf(peer->certificate());
        // A single script: the welcome, then user-1 as the client's own participant. The launch
        // case connects twice (steps 5 and 6) and relies on it both times.
        peer->setScripts({ { SignallingTestPeer::Action::send(SignallingTestPeer::welcome(true, true)),
            SignallingTestPeer::Action::send(SignallingTestPeer::userUpdate(participant("user-1", true))) } });
        clientService::RoomInfoReply reply;
        // The peer must exist by now, since the port it listens on becomes part of the address.
        reply.set_tcphost("127.0.0.1:" + std::to_string(peer->port()));
        reply.mutable_room()->set_displayname("Room one");
        reply.mutable_room()->set_type(common::ROOM_TYPE_ROOM);
        reply.mutable_room()->mutable_mypermissions()->set_join(true);
        client.setReply("RoomInfo", reply);
    }

    // A case that passes its own |arguments| replaces the whole default list, so it has to repeat
    // the switches it still wants; commandLine() adds the program name and the credentials option
    // in either case.
    std::unique_ptr<App> makeApp(QStringList arguments
        = { QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck"), QStringLiteral("--noupdate") })
    {
        App::Options o = options(testDocumentUrl(), commandLine(std::move(arguments)));
        // Whatever host, port and certificate the App asks for, it gets a channel to the test
        // server. The lambda holds |this|, so the App must not outlive the fixture.
        o.core.channelFactory = [this](const QString&, int, const QByteArray&) { return server->createChannel(); };
        return std::make_unique<App>(*qApp, std::move(o));
    }

    size_t signInCalls() const
    {
        return server->calls(kPassword).size() + server->calls(kRefresh).size() + server->calls(kMagic).size();
    }

    // The fakes are declared before the directory and the server that use them. Members are
    // destroyed in reverse order, so the server goes first and never refers to a fake that is
    // gone.
    testsupport::FakeAuthService auth;
    testsupport::FakeClientService client;
    testsupport::FakeCompanyService companies;
    testsupport::FakeSettingsService settings;
    testsupport::FakeErrorService errors;
    testsupport::FakeRoomService rooms;
    testsupport::FakeRoomStateService roomState;
    testsupport::FakeUserService users;
    std::unique_ptr<testsupport::FakeDirectory> directory;
    std::unique_ptr<testsupport::GrpcTestServer> server;
    std::unique_ptr<SignallingTestPeer> peer;
};

// The log's steps from |from| on.
std::vector<std::string> stepsSince(const LogCapture& log, size_t from)
{
    // The clamp keeps the iterator in range: with 3 steps and |from| 5 it starts at begin() + 3,
    // which is the end, and the result is empty.
    const auto all = steps(log);
    return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
}

// One App goes through all the steps, each starting from the state the previous one reached. From
// step 3 on, |mark| is taken before the trigger, so a step logged earlier cannot satisfy a later
// check.
TEST_F(MainPathTest, FromTheLaunchIntoTheRoomAndOut)
{
    IN_OWN_PROCESS();
    // The RoomInfo reply has to be in place before step 4 looks the room up.
    startPeer();
    auto app = makeApp();
    AppState* state = app->appState();
    ClientService* session = app->clientService();
    QObject* window = root(*app);
    ASSERT_TRUE(window);

    // What the proxy manager reports from here on: the network check starts
    // at the first turn of the event loop.
    std::vector<std::string> proxy;
    // Connected without a context object, both lambdas run directly inside the emission. The
    // vector therefore holds the order in which they ran, and a nested report can come before the
    // one that caused it.
    QObject::connect(app->proxyManager(), &ProxyManager::statusCodeChanged,
        [&](ProxyManager::StatusCode code) { proxy.push_back("status:" + std::to_string(code)); });
    QObject::connect(app->proxyManager(), &ProxyManager::stateChanged,
        [&](ProxyManager::State s) { proxy.push_back("state:" + std::to_string(s)); });

    // 1 and 2: the network check, the update check, the login.
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(steps(log),
        { "state:StateNetworkCheck:launch state is done", "state:StateUpdateCheck:network check finished with no error",
            "state:StateLogin:update check finished", "view:Login:not logged in yet" }))
        << joined(steps(log));
    // Reverted (cancelled, then no error), reapplied (the port check starts,
    // state 0, and finishes at once, state 3, reported inside the start's own
    // report), and cancelled when the state machine moved on.
    EXPECT_EQ(proxy, (std::vector<std::string> { "status:1", "status:0", "state:3", "state:0", "status:1" }))
        << joined(proxy);
    EXPECT_TRUE(inOrder(steps(log), { "state:StateNetworkCheck:launch state is done" }));
    EXPECT_EQ(app->proxyManager()->state(), ProxyManager::Finished);
    // Past the login state the session may sign in but not yet join; joinAllowed stays false
    // through the quick setup and turns true in step 5.
    EXPECT_TRUE(session->enabled());
    EXPECT_FALSE(session->joinAllowed());
    // |shown| is the view state followed by the language marker, so equality with the bare number
    // also means that the marker adds no characters.
    EXPECT_EQ(window->property("shown").toString(), QString::number(AppState::Login));

    // 3: the document signs in.
    size_t mark = steps(log).size();
    // Untyped parameters of a QML function are QVariants to the meta-object system; with other
    // argument types the call would not find the function.
    QMetaObject::invokeMethod(window, "signIn", Q_ARG(QVariant, "alice"), Q_ARG(QVariant, "secret"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(stepsSince(log, mark),
        { "state:StatePostLogin:already logged in", "view:Home:no valid service url but already logged in" }))
        << joined(stepsSince(log, mark));

    // 4: a room is chosen.
    mark = steps(log).size();
    // The view passes through Connecting while the room's details are missing, then stops at
    // QuickSetup until the document calls enterRoom.
    session->joinRoom(QStringLiteral("room-1"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(stepsSince(log, mark),
        { "state:StateRoomEnter:service url is valid", "view:Connecting:room enter but missing current room details",
            "view:QuickSetup:user wants to see quick setup and current room details are fetched" }))
        << joined(stepsSince(log, mark));
    EXPECT_FALSE(session->joinAllowed());

    // 5: the user joins.
    mark = steps(log).size();
    QMetaObject::invokeMethod(window, "enterRoom");
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Stage; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(stepsSince(log, mark),
        { "state:StateConnectingRoom:enterRoom was called", "state:StateInRoom:clientService connected",
            "view:Stage:clientService connected" }))
        << joined(stepsSince(log, mark));
    EXPECT_TRUE(session->joinAllowed());

    // 6: the peer drops the connection; the session connects again.
    mark = steps(log).size();
    peer->closeClient();
    // Waiting for the Stage view would prove nothing, as it may still be showing from step 5; the
    // wait is for the whole sequence of loss and reconnection after |mark|.
    ASSERT_TRUE(waitFor([&] {
        return inOrder(stepsSince(log, mark),
            { "state:StateConnectingRoom:connection lost", "state:StateInRoom:clientService connected",
                "view:Stage:clientService connected" });
    })) << joined(stepsSince(log, mark));

    // 7: a fatal status, then the error cleared.
    mark = steps(log).size();
    peer->sendToClient(SignallingTestPeer::status(common::MEETING_ENDED));
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateRoomError; })) << joined(stepsSince(log, mark));
    EXPECT_TRUE(inOrder(stepsSince(log, mark), { "state:StateRoomError:clientService has a fatal error" }));
    // Clearing the error leads to StatePostLogin, not to StateLogin: the end of the room does not
    // undo the sign-in.
    session->clearErrorCode();
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StatePostLogin; })) << joined(stepsSince(log, mark));
    EXPECT_TRUE(inOrder(stepsSince(log, mark), { "state:StatePostLogin:room error cleared" }));

    // 8: the document quits; nothing signs in after the request.
    const size_t signIns = signInCalls();
    mark = steps(log).size();
    // True means that the App's own shutdown ended the loop; after 60 seconds the guard would end
    // it and give false.
    EXPECT_TRUE(runUntilQuit([window] { QMetaObject::invokeMethod(window, "quit"); }));
    EXPECT_TRUE(inOrder(stepsSince(log, mark), { "state:StateQuitting:app is quitting" }));
    EXPECT_EQ(state->state(), AppState::StateQuitting);
    // Gives a late sign-in time to reach the server before the calls are counted again.
    QTest::qWait(200);
    EXPECT_EQ(signInCalls(), signIns);

    CrashReporter* reporter = CrashReporter::instance();
    EXPECT_EQ(reporter->appStateName(), QStringLiteral("StateQuitting"));
    EXPECT_TRUE(reporter->appQuitting());
    EXPECT_EQ(reporter->viewStateName(), AppState::viewStateName(state->viewState()));
    // The shutdown has already run to its end, so plain destroy is enough here; |state| and
    // |session| are not to be used after it.
    destroy(app);
}

// Without the welcome accepted the view is Welcome; accepting it moves on at
// the next turn. A shutdown before the login enables the session (the
// quitting state is past the login) and still signs nothing in.
TEST_F(MainPathTest, TheWelcomeWaitsForAcceptanceAndAnEarlyQuitSignsNothingIn)
{
    IN_OWN_PROCESS();
    auto app = makeApp({ QStringLiteral("--skipportcheck"), QStringLiteral("--noupdate") });
    AppState* state = app->appState();
    ASSERT_FALSE(app->welcomeAccepted());
    // Nothing has run the event loop yet: the first evaluation has to be finished when the App's
    // constructor returns.
    EXPECT_EQ(state->state(), AppState::StateLaunch);
    EXPECT_EQ(state->viewState(), AppState::Welcome);
    EXPECT_TRUE(inOrder(steps(log), { "view:Welcome:welcome not accepted" })) << joined(steps(log));
    EXPECT_EQ(CrashReporter::instance()->viewStateName(), QStringLiteral("Welcome"));

    QMetaObject::invokeMethod(root(*app), "acceptWelcome");
    EXPECT_EQ(state->state(), AppState::StateLaunch) << "evaluated inside the call that changed the input";
    // Delivers only the calls queued for |state|, among them the pending evaluation. A full turn
    // of the loop could carry the state machine past StateNetworkCheck before it is checked.
    QCoreApplication::sendPostedEvents(state, QEvent::MetaCall);
    EXPECT_EQ(state->state(), AppState::StateNetworkCheck);
    EXPECT_TRUE(inOrder(steps(log), { "state:StateNetworkCheck:launch state is done" }));

    app->shutdown();
    // Both conditions are awaited together, because the session may be enabled later than the
    // state changes.
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateQuitting && app->clientService()->enabled(); }))
        << joined(steps(log));
    EXPECT_FALSE(app->clientService()->joinAllowed());
    QTest::qWait(500);
    EXPECT_EQ(signInCalls(), 0u);
    EXPECT_EQ(state->state(), AppState::StateQuitting);
    // Calls shutdown() a second time; the helper also accepts a shutdown that completed before it
    // began to listen.
    shutdownAndDestroy(app);
}

// A crash report left by the last run holds the view at CrashReport until
// the report is cleared.
TEST_F(MainPathTest, AWaitingCrashReportIsShownUntilCleared)
{
    IN_OWN_PROCESS();
    // The path lies in the temporary home that runChild gave this process, so the planted report
    // reaches no other case.
    const QString path = CrashReporter::handOverFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"reason": "test crash"})");
    // Closing writes the buffered text out before the App is made; the report is expected to show
    // as soon as the constructor returns.
    file.close();

    auto app = makeApp();
    AppState* state = app->appState();
    ASSERT_TRUE(CrashReporter::instance()->showCrashReportView());
    EXPECT_EQ(state->viewState(), AppState::CrashReport);
    EXPECT_TRUE(inOrder(steps(log), { "view:CrashReport:showCrashReportView is true" })) << joined(steps(log));
    // The welcome is accepted, so only the waiting report can hold the state at StateLaunch while
    // the event loop runs.
    QTest::qWait(100);
    EXPECT_EQ(state->state(), AppState::StateLaunch);

    CrashReporter::instance()->clearHasCrashReportFlag();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));
    shutdownAndDestroy(app);
}

// The network check is cancelled when the client quits during it.
TEST_F(MainPathTest, QuittingDuringTheNetworkCheckCancelsIt)
{
    IN_OWN_PROCESS();
    // Without --skipportcheck the port check does not finish at once, which leaves time to quit in
    // the middle of it.
    auto app = makeApp({ QStringLiteral("--autoacceptwelcome"), QStringLiteral("--noupdate") });
    AppState* state = app->appState();
    ProxyManager* proxy = app->proxyManager();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::NetworkCheck; })) << joined(steps(log));
    // The check must still be running here, or the Cancelled status below would not show that
    // quitting interrupted it.
    ASSERT_NE(proxy->state(), ProxyManager::Finished);
    app->shutdown();
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateQuitting; })) << joined(steps(log));
    // A cancelled check also ends in Finished, and only the status code tells it from a completed
    // one; it may get there after the state machine has moved to StateQuitting.
    ASSERT_TRUE(waitFor([&] { return proxy->state() == ProxyManager::Finished; })) << joined(steps(log));
    EXPECT_EQ(proxy->statusCode(), ProxyManager::Cancelled);
    shutdownAndDestroy(app);
}

} // namespace
