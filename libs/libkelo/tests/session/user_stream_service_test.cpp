// The signalling connection against real loopback peers: the gRPC test server
// answers the host look-up, a TLS signalling peer plays the server's side. The
// service runs on its own thread and is reached only through queued calls.
#include "buildinfo.h"
#include "clientService/clientService.pb.h"
#include "fake_client_service.h"
#include "flood_measures.h"
#include "grpc_test_server.h"
#include "log_capture.h"
#include "session/user_stream_service.h"
#include "signalling_test_peer.h"
#include "stalled_listener.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "tls_test_server.h"
#include "utils.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace std::chrono_literals;
using testsupport::SignallingTestPeer;
using Action = SignallingTestPeer::Action;
using clientService::TCPClientEvent;

namespace {

// The full gRPC method path, under which the test server keeps its record of calls and its
// scripts.
const char kRoomInfo[] = "/clientService.clientService/RoomInfo";

// The self flag tells the service that the record describes its own user. The subroom of such a
// record becomes the current one, which joinSubroom later compares with. An empty subroom means
// the lobby.
clientService::UserStreamReply participant(const std::string& id, bool self, const std::string& subroom = "")
{
    clientService::UserStreamReply reply;
    reply.set_userid(id);
    reply.set_displayname("Name of " + id);
    reply.set_self(self);
    reply.set_subroomid(subroom);
    return reply;
}

// What the service told the test thread, received through queued connections.
class Recorder : public QObject {
public:
    // The recorder stays on the test's thread while the service moves to another. Qt chooses the
    // kind of connection when a signal is emitted, so these arrive queued and change the fields
    // only while the test thread runs its event loop. That is why the fields need no lock, and why
    // a test has to wait with waitFor before it reads them.
    explicit Recorder(UserStreamService* service)
    {
        connect(service, &UserStreamService::statusChanged, this, [this](bool on) { status.push_back(on); });
        // serviceError has two overloads that are recorded apart: a bare code, and an ErrorInfo
        // with details. A failure may raise one, both or neither, as FailureTable shows.
        connect(service, qOverload<ServiceError::Code>(&UserStreamService::serviceError), this,
            [this](ServiceError::Code code) { codes.push_back(code); });
        connect(service, qOverload<ErrorInfo>(&UserStreamService::serviceError), this,
            [this](const ErrorInfo& info) { errors.push_back(info); });
        connect(service, &UserStreamService::connectionLost, this,
            [this](const QString& reason) { lost.push_back(reason); });
        connect(service, &UserStreamService::roomsUpdated, this,
            [this](const QList<RoomInfo>& infos) { rooms.push_back(infos); });
        connect(service, &UserStreamService::userUpdate, this,
            [this](const UserInfo& info, const QList<MediaStreamInfo>&) { users.push_back(info); });
        connect(service, &UserStreamService::selfUserDowngraded, this, [this] { ++downgraded; });
        connect(service, &UserStreamService::subroomChangeRequestedByUser, this, [this] { ++subroomRequests; });
        connect(service, &UserStreamService::socketReconnected, this,
            [this](qlonglong duration) { reconnected.push_back(duration); });
        connect(service, &QObject::destroyed, this, [this] { destroyed = true; });
        // This one is direct, so it runs inside the service's destructor and notes the thread that
        // deletes it. A queued call would only ever see the test's thread.
        connect(
            service, &QObject::destroyed, service,
            [this] { destroyedOnThread = QThread::currentThread()->objectName(); }, Qt::DirectConnection);
    }

    std::vector<bool> status;
    std::vector<ServiceError::Code> codes;
    std::vector<ErrorInfo> errors;
    std::vector<QString> lost;
    std::vector<QList<RoomInfo>> rooms;
    std::vector<UserInfo> users;
    std::vector<qlonglong> reconnected;
    int downgraded = 0;
    int subroomRequests = 0;
    bool destroyed = false;
    // Written on the service's thread, unlike the other fields. A test must wait for that thread
    // to end before it reads this.
    QString destroyedOnThread;
};

// A test first sets up the peer or the host answer, then calls startService, waits for what the
// recorder, the peer or the log shows, and ends with stop. The service finds its peer only through
// the RoomInfo answer, so that answer has to be in place before the service starts. Tests that
// loop over rows call stop and drop the peer themselves.
class UserStreamServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        // Done once, before the first test. Peers whose certificate comes from the program's
        // authority pass the TLS check from here on, and the row with another authority relies on
        // its certificate being refused.
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    UserStreamServiceTest()
        : grpcServer(std::make_shared<testsupport::TestCertificateAuthority>("gRPC test CA"))
    {
        // gRPC takes services only while a server is being built, so the fake has to be added
        // before start.
        grpcServer.addService(&fakeClientService);
        grpcServer.start();
        channel = grpcServer.createConnectedChannel();
    }

    // A failed ASSERT leaves the test body early, so the thread is ended here as well. Destroying
    // a QThread that is still running would abort the program.
    ~UserStreamServiceTest() override { stop(); }

    // A pinned signalling peer on loopback, and the look-up answering with its address.
    SignallingTestPeer& startPeer()
    {
        const auto certificate = testsupport::programAuthority().issue();
        peer = std::make_unique<SignallingTestPeer>(certificate);
        // The service checks the peer's public key in addition to the certificate chain. Without
        // this pin it would drop the connection before sending anything, as the pin mismatch row
        // shows.
        testsupport::pinPublicKeyOf(peer->certificate());
        // The port is known only once the peer listens, so the answer is prepared after the peer
        // was made.
        answerWithHost("127.0.0.1:" + std::to_string(peer->port()));
        return *peer;
    }

    void answerWithHost(const std::string& host)
    {
        clientService::RoomInfoReply reply;
        // The text goes to the service as it is, so a test can also pass an empty, overlong or
        // portless host. The answer holds for later look-ups too, which lets a retry find the same
        // peer.
        reply.set_tcphost(host);
        reply.mutable_room()->set_displayname("Lecture hall");
        reply.mutable_room()->set_type(common::ROOM_TYPE_ROOM);
        fakeClientService.setReply("RoomInfo", reply);
    }

    // Makes the service, configures it directly, then moves it to its thread.
    void startService(UserStreamService::Timing timing, bool requiresPasscode = false,
        const std::function<void(UserStreamService&)>& configure = {})
    {
        // The pointer does not own the service. doShutdown makes the service delete itself on its
        // own thread, so nothing in the fixture deletes it.
        service = new UserStreamService(channel, token, "room-1", requiresPasscode, 4242, timing);
        // The service still belongs to the test's thread at this point, so a direct call is
        // allowed. After the move it may be reached only through post or another queued call.
        if (configure)
            configure(*service);
        // Connected before the thread starts, so that not even the first signals are missed.
        recorder = std::make_unique<Recorder>(service);
        thread = std::make_unique<QThread>();
        thread->setObjectName("userService");
        service->moveToThread(thread.get());
        // The connection has to be direct. The QThread object itself belongs to the test's thread,
        // and stop blocks that thread in wait; a queued quit would not be delivered there, and the
        // wait would run into its time-out.
        QObject::connect(service, &QObject::destroyed, thread.get(), &QThread::quit, Qt::DirectConnection);
        thread->start();
    }

    // Runs |call| on the service's thread, queued.
    void post(std::function<void(UserStreamService*)> call)
    {
        // The pointer is copied because the lambda runs later. Calls posted one after another keep
        // their order on the service's thread.
        UserStreamService* target = service;
        QMetaObject::invokeMethod(
            service, [target, call] { call(target); }, Qt::QueuedConnection);
    }

    UserStreamService::RetryState retryState()
    {
        UserStreamService::RetryState state;
        // The blocking call is what makes the reference to a local variable valid until the lambda
        // has filled it. It needs a running service with a live thread, so it must not be used
        // after shutdown.
        QMetaObject::invokeMethod(
            service, [this, &state] { state = service->retryState(); }, Qt::BlockingQueuedConnection);
        return state;
    }

    // Shuts the service down and waits for its thread to end.
    void stop()
    {
        // Tests may call stop themselves and the destructor calls it again, so a second call finds
        // no thread and does nothing.
        if (!thread)
            return;
        // A test that shut the service down has already waited for this flag. The service no
        // longer exists then, and posting to it would use a dangling pointer.
        if (!recorder->destroyed)
            post([](UserStreamService* s) { s->doShutdown(ShutdownReason::Quitting); });
        // This blocks without running events, so the end of the thread must not depend on anything
        // that the test's thread still has to deliver.
        const bool ended = thread->wait(10000);
        EXPECT_TRUE(ended);
        if (!ended) {
            auto records = LogCapture::instance().records();
            // On a time-out, the last 40 log records go into the failure message to show where the
            // shutdown got stuck.
            if (records.size() > 40)
                records.erase(records.begin(), records.end() - 40);
            ADD_FAILURE() << describe(records);
        }
        // Delivers the signals that were queued for this thread while it was blocked in wait,
        // before the recorder that takes them is deleted.
        QCoreApplication::processEvents();
        thread.reset();
        recorder.reset();
        service = nullptr;
    }

    // Each connection attempt starts with one look-up, so this number also counts the attempts,
    // retries included.
    size_t roomInfoCalls() const { return grpcServer.calls(kRoomInfo).size(); }

    // The argument is one of the generated has_ methods, such as has_pingrequest. It picks the
    // envelopes with that content from all that the peer received, in order of arrival.
    std::vector<SignallingTestPeer::Received> sent(bool (TCPClientEvent::*has)() const) const
    {
        return peer->received([has](const TCPClientEvent& event) { return (event.*has)(); });
    }

    // qWaitFor runs the event loop while it waits, and only that lets the recorder's queued
    // signals arrive. A plain sleep would leave its fields unchanged.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
    {
        return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
    }

    const QByteArray token = "join-token-bytes";
    // Members are destroyed in reverse order, so the fake declared here outlives the server that
    // holds a pointer to it.
    testsupport::FakeClientService fakeClientService;
    testsupport::GrpcTestServer grpcServer;
    std::shared_ptr<grpc::Channel> channel;
    std::unique_ptr<SignallingTestPeer> peer;
    UserStreamService* service = nullptr;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<QThread> thread;
};

// Short intervals, except the keep-alive, which would otherwise crowd the records.
UserStreamService::Timing shortTiming()
{
    // The fields not set below keep their defaults, among them maxRetry with 60000 ms and
    // firstPing with 1 ms.
    UserStreamService::Timing timing;
    timing.watchdog = 10s;
    timing.connectTimeout = 1000ms;
    timing.retry = 1000ms;
    timing.ping = 2000ms;
    timing.reactionClear = 600ms;
    return timing;
}

} // namespace

// Most other tests shorten these values, so the real ones are held here. With 2000 ms between
// pings and 10000 ms for the watchdog, several answers may go missing before a connection is given
// up.
TEST_F(UserStreamServiceTest, DefaultTiming)
{
    const UserStreamService::Timing timing;
    EXPECT_EQ(timing.watchdog, 10000ms);
    EXPECT_EQ(timing.connectTimeout, 15000ms);
    EXPECT_EQ(timing.retry, 2000ms);
    EXPECT_EQ(timing.maxRetry, 60000ms);
    EXPECT_EQ(timing.firstPing, 1ms);
    EXPECT_EQ(timing.ping, 2000ms);
    EXPECT_EQ(timing.reactionClear, 10000ms);
}

// Follows one connection from the look-up through hello, join and the first records to the
// keep-alive. It checks both what the server gets and what the application is told.
TEST_F(UserStreamServiceTest, RoadToASession)
{
    startPeer().setScripts({ { Action::send(SignallingTestPeer::welcome(true, true, 77)),
        Action::send(SignallingTestPeer::userUpdate(participant("self-1", true, "sub-1"))),
        Action::send(SignallingTestPeer::userUpdate(participant("other-2", false))) } });
    LogCapture log;
    // The default timing is used because the distance between two pings is measured at the end.
    // The deploy channel is set through the hook, before the service moves to its thread.
    startService(
        UserStreamService::Timing {}, false, [](UserStreamService& s) { s.setDeployChannel(DeployChannel::Beta); });

    ASSERT_TRUE(waitFor([&] { return recorder->users.size() == 2; })) << describe(log.records());
    // The second ping follows only 2000 ms later, so exactly one is expected at this moment.
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_pingrequest).size() == 1; }));
    const auto firstPing = sent(&TCPClientEvent::has_pingrequest).front();

    // The look-up went out once with the token and the room, and its room became a record.
    ASSERT_EQ(roomInfoCalls(), 1u);
    const auto request = grpcServer.lastCall(kRoomInfo)->request<clientService::RoomInfoRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.clientversion(), buildinfo::buildNumber());
    ASSERT_EQ(recorder->rooms.size(), 1u);
    ASSERT_EQ(recorder->rooms[0].size(), 1);
    EXPECT_EQ(recorder->rooms[0][0].id, "room-1");
    EXPECT_EQ(recorder->rooms[0][0].name, "Lecture hall");
    const auto connecting = log.withMessage("connecting to user stream service");
    ASSERT_EQ(connecting.size(), 1u);
    EXPECT_EQ(connecting[0].field("hostname"), "127.0.0.1");
    EXPECT_EQ(connecting[0].field("port"), std::to_string(peer->port()));

    // Hello, join, user state and stage capture (the welcome allowed it), then the keep-alive.
    const auto envelopes = peer->received();
    // Further pings may arrive before the list is read, hence at least five. The first five
    // positions are fixed.
    ASSERT_GE(envelopes.size(), 5u);
    EXPECT_TRUE(envelopes[0].event.has_hello());
    EXPECT_TRUE(envelopes[1].event.has_userstreamrequest());
    EXPECT_TRUE(envelopes[2].event.has_userstateupdate());
    EXPECT_TRUE(envelopes[3].event.has_stagecaptureupdate());
    EXPECT_TRUE(envelopes[4].event.has_pingrequest());
    // A set keeps each id once, so its size equals the number of envelopes only if no id was used
    // twice.
    std::set<std::string> requestIds;
    for (const auto& envelope : envelopes) {
        EXPECT_EQ(envelope.connection, 0);
        EXPECT_EQ(QByteArray::fromStdString(envelope.event.accessinfo().accesstoken()), token);
        EXPECT_FALSE(envelope.event.accessinfo().requestid().empty());
        requestIds.insert(envelope.event.accessinfo().requestid());
    }
    EXPECT_EQ(requestIds.size(), envelopes.size()) << "a fresh request id per envelope";

    const auto& hello = envelopes[0].event.hello();
    EXPECT_EQ(hello.clientversion(), buildinfo::buildNumber());
    EXPECT_FALSE(hello.capabilities().mediaservervideo());
    EXPECT_TRUE(hello.capabilities().supportslocalstagecapture());
    EXPECT_TRUE(hello.capabilities().supportsroompasscode());
    EXPECT_EQ(hello.ostype(), "linux");
    EXPECT_EQ(QString::fromStdString(hello.osname()), utils::osInfo().first);
    EXPECT_EQ(QString::fromStdString(hello.osversion()), utils::osInfo().second);
    // A special deploy channel of the build wins over the one set at run time. Otherwise the
    // environment's name gets the suffix "-Beta" from the setDeployChannel call above.
    const QString channelText = buildinfo::specialDeployChannel().isEmpty() ? buildinfo::environment() + "-Beta"
                                                                            : buildinfo::specialDeployChannel();
    EXPECT_EQ(QString::fromStdString(hello.deploychannel()), channelText);
    EXPECT_TRUE(hello.browsertype().empty());

    const auto& join = envelopes[1].event.userstreamrequest();
    EXPECT_EQ(join.roomid(), "room-1");
    EXPECT_EQ(join.subroomid(), "");
    // startService gives 4242 to the constructor as the stage appearance time, and the join must
    // pass it on unchanged.
    EXPECT_EQ(join.stageappearancetime(), 4242);
    EXPECT_TRUE(join.roompasscodehash().empty());

    EXPECT_EQ(envelopes[2].event.userstateupdate().state(), common::CONNECTED);
    EXPECT_EQ(envelopes[2].event.userstateupdate().bandwidthmode(), clientService::NORMAL);
    EXPECT_TRUE(envelopes[2].event.userstateupdate().userid().empty());
    EXPECT_EQ(envelopes[3].event.stagecaptureupdate().localrecordingstate(), clientService::INACTIVE);
    EXPECT_TRUE(envelopes[3].event.stagecaptureupdate().has_locallivestreamingstate());

    // Established once; the user state left before the first record was handed on.
    EXPECT_EQ(recorder->status, std::vector<bool>({ true }));
    EXPECT_EQ(recorder->codes, std::vector<ServiceError::Code>({ ServiceError::NoError }));
    EXPECT_TRUE(recorder->errors.empty());
    EXPECT_EQ(recorder->users[0].id, "self-1");
    EXPECT_EQ(recorder->users[1].id, "other-2");
    const auto records = log.records();
    // Gives the position of the first record with this message, or the number of records if there
    // is none. A missing first message therefore fails the comparisons below, as its position is
    // not smaller than any other.
    const auto index = [&](const std::string& message) {
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].message == message)
                return i;
        }
        return records.size();
    };
    EXPECT_LT(index("received welcome msg from engine"), index("processing first user stream msg"));
    EXPECT_LT(index("sending userStateUpdate msg"), index("received user update"));
    // The 77 comes from the third argument of the welcome in the script.
    EXPECT_EQ(log.withMessage("processing serverHello message").at(0).field("serverVersion"), "77");

    // The keep-alive goes out at once, then every 2000 ms.
    EXPECT_LT(firstPing.at - envelopes[1].at, 1500ms);
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_pingrequest).size() == 2; }, 5s));
    // The first ping must follow the join within 1500 ms, less than one interval, so it cannot be
    // the regular timer's. For the second, 5 % of 2000 ms is 100 ms, which gives 1900 ms; the
    // bound of 1750 ms leaves some slack beyond that.
    const auto secondPing = sent(&TCPClientEvent::has_pingrequest).back();
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(secondPing.at - firstPing.at, 1750ms);
    EXPECT_TRUE(recorder->lost.empty());
}

// A PONG leaves no log record and raises no signal, but it has to count as a sign of life.
// Otherwise a quiet room would lose its connection after each watchdog interval.
TEST_F(UserStreamServiceTest, PongsKeepTheWatchdogQuiet)
{
    auto timing = shortTiming();
    // Four pings fit into one watchdog interval. Twelve pings span about 11 times 200 ms, that is
    // 2200 ms and more than two intervals of 800 ms, so a watchdog that ignored PONGs would have
    // fired by then.
    timing.watchdog = 800ms;
    timing.ping = 200ms;
    // This welcome does not allow stage capture, so the session starts without the stage capture
    // update that RoadToASession sees.
    startPeer().setScripts({ { Action::send(SignallingTestPeer::welcome(false, false)),
        Action::send(SignallingTestPeer::userUpdate(participant("self-1", true))) } });
    LogCapture log;
    startService(timing);
    ASSERT_TRUE(waitFor([&] { return recorder->status.size() == 1; }));
    // Only PONGs arrive from here on, for several watchdog intervals.
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_pingrequest).size() >= 12; }));
    // Leaves time for signals and log records that are still on their way before their absence is
    // checked.
    QTest::qWait(100);
    EXPECT_EQ(log.count("disconnecting because no message received in a long time"), 0u);
    EXPECT_TRUE(recorder->lost.empty());
    EXPECT_EQ(recorder->status, std::vector<bool>({ true }));
    EXPECT_EQ(peer->connections(), 1);
    // The stage capture state waits for a server that allows it.
    EXPECT_TRUE(sent(&TCPClientEvent::has_stagecaptureupdate).empty());
}

// Each row breaks the connection in one way and states everything that must follow: log record,
// error details, codes, reported loss and whether a retry comes. A row gets a new service and,
// where it needs one, a new peer, so no failure influences the next.
TEST_F(UserStreamServiceTest, FailureTable)
{
    // The kinds of peer differ in the one step that fails. OtherAuthority has its key pinned but
    // an untrusted certificate, and Unpinned has a trusted certificate but no pin. Stalled does
    // not complete the connection, and with BareHost the look-up's answer lacks a port.
    enum class Peer { Pinned, OtherAuthority, Unpinned, Stalled, BareHost };
    struct Row {
        const char* name;
        Peer peer;
        SignallingTestPeer::Script script;
        std::optional<std::string> roomInfoStatus; // backend reply status of the look-up
        // Must appear in exactly one log record of the attempt. Its arrival is also the sign that
        // the failure has happened.
        const char* message;
        flog::level level;
        std::optional<std::pair<std::string, std::string>> errorInfo; // method, status
        std::vector<ServiceError::Code> codes; // after NoError when the session was established
        // The reason given by connectionLost. In this table only the watchdog raises that signal;
        // the other failures must leave it silent.
        std::optional<QString> lost;
        bool retry;
        // A welcome alone does not establish a session; the first participant record does, even
        // one with status 503. An established session adds NoError in front of codes and makes the
        // status go to true and back to false.
        bool established;
    };
    const auto welcome = Action::send(SignallingTestPeer::welcome(true, true));
    const auto self = Action::send(SignallingTestPeer::userUpdate(participant("self-1", true)));
    QByteArray oversized("\x00\x90\x00\x00", 4); // 9 MiB announced
    // Only 16 bytes follow the announced length, so the service has to refuse the prefix itself
    // instead of waiting for the rest.
    oversized.append(QByteArray(16, 'x'));
    const Row rows[] = {
        { "certificate from another authority", Peer::OtherAuthority, {}, std::nullopt, "socket ssl error", flog::ERRO,
            std::make_pair(std::string("socketError"), std::string("SslHandshakeFailedError")), {}, std::nullopt, true,
            false },
        { "pin mismatch", Peer::Unpinned, {}, std::nullopt, "certificate failed pin test", flog::ERRO,
            std::make_pair(std::string("connectionError"), std::string("certificatePinning")),
            { ServiceError::InternalError }, std::nullopt, true, false },
        { "connect time-out", Peer::Stalled, {}, std::nullopt, "user stream service connection timed out", flog::WARN,
            std::make_pair(std::string("connectionError"), std::string("timeout")), {}, std::nullopt, true, false },
        { "watchdog", Peer::Pinned, { welcome, self }, std::nullopt,
            "disconnecting because no message received in a long time", flog::ERRO,
            std::make_pair(std::string("connectionError"), std::string("watchdogTimeout")), {},
            QString("WatchdogTimeout"), true, true },
        { "unparsable frame", Peer::Pinned, { welcome, Action::sendRaw(QByteArray("\x00\x00\x00\x03\xff\xff\xff", 7)) },
            std::nullopt, "exception from extractMsg", flog::ERRO, std::nullopt, {}, std::nullopt, true, false },
        { "oversized length", Peer::Pinned, { welcome, Action::sendRaw(oversized) }, std::nullopt,
            "exception from extractMsg", flog::ERRO, std::nullopt, {}, std::nullopt, true, false },
        { "passcode invalid", Peer::Pinned, { Action::send(SignallingTestPeer::status(1024)) }, std::nullopt,
            "user stream error", flog::WARN, std::nullopt, { ServiceError::RoomPasscodeInvalid }, std::nullopt, false,
            false },
        { "token outdated", Peer::Pinned, { Action::send(SignallingTestPeer::status(1049)) }, std::nullopt,
            "user stream error", flog::WARN, std::nullopt, { ServiceError::TokenOutdated }, std::nullopt, true, false },
        { "downgraded", Peer::Pinned, { welcome, Action::send(SignallingTestPeer::status(503)) }, std::nullopt,
            "downgraded because participant limit is reached", flog::DEBU, std::nullopt, {}, std::nullopt, false,
            false },
        { "503 on a participant record", Peer::Pinned,
            { welcome, Action::send(SignallingTestPeer::userUpdate(participant("self-1", true), 503)) }, std::nullopt,
            "unexpected user stream reply code", flog::ERRO, std::nullopt, { ServiceError::InternalError },
            std::nullopt, true, true },
        { "bare host", Peer::BareHost, {}, std::nullopt, "RoomInfo returned a url with no port", flog::ERRO,
            std::nullopt, { ServiceError::InternalError }, std::nullopt, true, false },
        { "version outdated", Peer::Pinned, {}, std::string("1042"), "client version is outdated", flog::WARN,
            std::nullopt, { ServiceError::VersionOutdated }, std::nullopt, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one gRPC server. Without clearing, the number of look-ups and the
        // scripted status of an earlier row would leak into this one.
        grpcServer.clearCalls();
        grpcServer.clearScripts();
        std::unique_ptr<testsupport::StalledListener> stalled;
        switch (row.peer) {
        case Peer::Pinned:
            startPeer().setScripts({ row.script });
            break;
        case Peer::OtherAuthority: {
            testsupport::TestCertificateAuthority other("Other CA");
            peer = std::make_unique<SignallingTestPeer>(other.issue());
            // The key is pinned although the certificate is not trusted, so the handshake failure
            // cannot be blamed on the pin.
            testsupport::pinPublicKeyOf(peer->certificate());
            answerWithHost("127.0.0.1:" + std::to_string(peer->port()));
            break;
        }
        case Peer::Unpinned:
            // Trusted by its authority but not pinned, so the TLS handshake succeeds and only the
            // pin test can fail.
            peer = std::make_unique<SignallingTestPeer>(testsupport::programAuthority().issue());
            answerWithHost("127.0.0.1:" + std::to_string(peer->port()));
            break;
        case Peer::Stalled:
            // Held outside the switch, so that the listener stays open until the service has been
            // stopped at the end of the iteration.
            stalled = std::make_unique<testsupport::StalledListener>();
            answerWithHost("127.0.0.1:" + std::to_string(stalled->port()));
            break;
        case Peer::BareHost:
            answerWithHost("localhost");
            break;
        }
        if (row.roomInfoStatus) {
            testsupport::CallScript script;
            // The backend's own status travels in the trailing metadata of the gRPC call. The
            // service turns 1042 into VersionOutdated, and a new attempt would not help there, so
            // none is scheduled.
            script.trailingMetadata.emplace("corvane.status", *row.roomInfoStatus);
            grpcServer.setScript(kRoomInfo, script);
        }
        // With pings unanswered, the server falls silent after its script, which lets the watchdog
        // run out. The check for a peer covers rows that have none.
        if (row.established && peer)
            peer->setAnswerPings(false);

        LogCapture log;
        auto timing = shortTiming();
        // Only the watchdog row sets lost. The others keep the 10 s watchdog, so it cannot
        // interfere with the failure they are about.
        if (row.lost)
            timing.watchdog = 1000ms;
        startService(timing);
        ASSERT_TRUE(waitFor([&] { return log.count(row.message) > 0; })) << describe(log.records());
        const auto found = log.withMessage(row.message);
        // Waiting ended with the first such record, so exactly one shows that the failure was not
        // reported twice.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].level, row.level);
        if (row.peer == Peer::OtherAuthority) {
            EXPECT_NE(found[0].field("errors"), "[]");
        }

        std::vector<ServiceError::Code> codes;
        if (row.established)
            codes.push_back(ServiceError::NoError);
        codes.insert(codes.end(), row.codes.begin(), row.codes.end());
        // Waits for at least the expected number. The exact comparison comes after the settling
        // time, so that a surplus code is noticed as well.
        ASSERT_TRUE(waitFor([&] { return recorder->codes.size() >= codes.size(); }));
        if (row.errorInfo) {
            ASSERT_TRUE(waitFor([&] { return !recorder->errors.empty(); }));
        }
        if (row.lost) {
            ASSERT_TRUE(waitFor([&] { return !recorder->lost.empty(); }));
        }
        if (row.retry) {
            // The start counter is watched instead of the pending flag, because it does not fall
            // back when the retry timer fires.
            ASSERT_TRUE(waitFor([&] { return retryState().starts > 0; }, 5s));
        }
        // Settle: nothing more may start or restart the retry meanwhile.
        QTest::qWait(200);
        EXPECT_EQ(recorder->codes, codes);
        if (row.errorInfo) {
            ASSERT_EQ(recorder->errors.size(), 1u);
            const ErrorInfo& info = recorder->errors[0];
            EXPECT_EQ(info.service, "userStream");
            EXPECT_EQ(info.method, row.errorInfo->first);
            EXPECT_EQ(info.status, row.errorInfo->second);
            EXPECT_TRUE(info.requestId.empty());
            // The endpoint is the host without its port. The request id stays empty because these
            // errors come from the connection and not from a single request.
            EXPECT_EQ(info.endpoint, "127.0.0.1");
            EXPECT_GT(info.timestamp, 0);
        } else if (row.peer != Peer::Stalled) {
            EXPECT_TRUE(recorder->errors.empty());
        }
        EXPECT_EQ(recorder->lost, row.lost ? std::vector<QString>({ *row.lost }) : std::vector<QString>());
        // Without an established session the status does not change at all, so not even a false is
        // expected.
        EXPECT_EQ(recorder->status, row.established ? std::vector<bool>({ true, false }) : std::vector<bool>());

        const auto retry = retryState();
        EXPECT_EQ(retry.pending, row.retry);
        EXPECT_EQ(retry.starts, row.retry ? 1 : 0) << "one retry, never restarted";
        if (row.retry) {
            // The retry comes once, at its pace.
            ASSERT_TRUE(waitFor([&] { return roomInfoCalls() == 2; }, 5s));
            const auto calls = grpcServer.calls(kRoomInfo);
            // The deadlines stand in for the start times: as long as each look-up gets the same
            // time-out, their difference is the distance between the attempts. The bound of 900 ms
            // is the 1000 ms retry less some timer tolerance.
            EXPECT_GE(calls[1].deadline - calls[0].deadline, 900ms);
        } else {
            // One and a half retry intervals: a retry scheduled at the usual pace would have
            // caused a second look-up by now.
            QTest::qWait(1500);
            EXPECT_EQ(roomInfoCalls(), 1u);
        }
        if (row.peer == Peer::Unpinned) {
            EXPECT_TRUE(peer->received().empty()) << "nothing is sent to a peer that fails the pin";
        }
        if (row.peer == Peer::Pinned
            && row.codes == std::vector<ServiceError::Code>({ ServiceError::RoomPasscodeInvalid })) {
            // A hash resumes the attempts; the join carries it.
            post([](UserStreamService* s) { s->setRoomPasscodeHash("passcode-hash"); });
            // The first join went out without a hash and was refused; the second must come without
            // any retry timer, as this row has none.
            ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_userstreamrequest).size() == 2; }));
            EXPECT_EQ(sent(&TCPClientEvent::has_userstreamrequest)[1].event.userstreamrequest().roompasscodehash(),
                "passcode-hash");
        }
        // The name is a C string, so it is compared through std::string to get its content and not
        // its address. A downgraded user loses the place but not the connection, which stays open.
        if (row.peer == Peer::Pinned && row.name == std::string("downgraded")) {
            EXPECT_EQ(recorder->downgraded, 1);
            EXPECT_EQ(peer->disconnections(), 0);
        }
        // The service goes first. Dropping the peer under a running service would look like a lost
        // connection and start another attempt.
        stop();
        peer.reset();
    }
}

// A service that needs a passcode must not even look up the host before it has the hash. Setting
// the hash is what starts the first attempt.
TEST_F(UserStreamServiceTest, PasscodeRequiredWaitsForTheHash)
{
    startPeer();
    startService(shortTiming(), true);
    // Half a second is ample for a look-up that is not held back, since it would go out soon after
    // the start.
    QTest::qWait(500);
    EXPECT_EQ(roomInfoCalls(), 0u);
    post([](UserStreamService* s) { s->setRoomPasscodeHash("hash-1"); });
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_userstreamrequest).size() == 1; }));
    EXPECT_EQ(sent(&TCPClientEvent::has_userstreamrequest)[0].event.userstreamrequest().roompasscodehash(), "hash-1");
}

// A new hash always asks for a connection attempt. During a session that attempt must be dropped
// without harm to the open connection, while the hash is kept for the next join.
TEST_F(UserStreamServiceTest, PasscodeDuringASessionWaitsForTheNextJoin)
{
    startPeer().setScripts({ { Action::send(SignallingTestPeer::welcome(true, true)),
        Action::send(SignallingTestPeer::userUpdate(participant("self-1", true))) } });
    LogCapture log;
    startService(shortTiming());
    ASSERT_TRUE(waitFor([&] { return recorder->status.size() == 1; }));

    post([](UserStreamService* s) { s->setRoomPasscodeHash("late-hash"); });
    // The log record is the only sign that the call has been handled, since nothing goes out to
    // the peer.
    ASSERT_TRUE(waitFor([&] { return log.count("connection attempt ignored while the socket is in use") == 1; }));
    QTest::qWait(200);
    EXPECT_EQ(peer->connections(), 1);
    EXPECT_EQ(peer->disconnections(), 0);
    EXPECT_EQ(roomInfoCalls(), 1u);
    EXPECT_EQ(recorder->status, std::vector<bool>({ true }));

    // The server drops the connection: the next attempt joins with the hash, and reports the gap.
    peer->closeClient();
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_userstreamrequest).size() == 2; }));
    const auto joins = sent(&TCPClientEvent::has_userstreamrequest);
    // Connections are counted from zero, so 1 means that the join came over the second one.
    EXPECT_EQ(joins[1].connection, 1);
    EXPECT_EQ(joins[1].event.userstreamrequest().roompasscodehash(), "late-hash");
    ASSERT_TRUE(waitFor([&] { return recorder->reconnected.size() == 1; }));
    // The reported gap is in milliseconds and contains the 1000 ms retry wait; the bound allows
    // for a timer that fires early.
    EXPECT_GE(recorder->reconnected[0], 900);
    EXPECT_EQ(log.count("socket reconnected"), 1u);
}

// The shutdown reason becomes the close reason of a single goodbye. After it the service closes
// the connection and deletes itself on its own thread, and that in turn ends the thread.
TEST_F(UserStreamServiceTest, ShutdownSaysGoodbyeOnceAndDeletesOnItsThread)
{
    const std::pair<ShutdownReason, clientService::CloseReason> reasons[] = {
        { ShutdownReason::ChangingRoom, clientService::LEAVING_ROOM },
        { ShutdownReason::Quitting, clientService::QUITTING },
        { ShutdownReason::Updating, clientService::CLIENT_UPDATING },
        { ShutdownReason::None, clientService::INVALID },
    };
    for (const auto& [reason, closeReason] : reasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        // The peer and the service are new for each reason, but the gRPC server is shared, so its
        // calls are cleared to let the single look-up be checked.
        grpcServer.clearCalls();
        startPeer().setScripts({ { Action::send(SignallingTestPeer::welcome(true, true)),
            Action::send(SignallingTestPeer::userUpdate(participant("self-1", true))) } });
        LogCapture log;
        startService(shortTiming());
        ASSERT_TRUE(waitFor([&] { return recorder->status.size() == 1; }));

        const ShutdownReason r = reason;
        // All three calls sit in one posted function, so the second shutdown and the reconnect
        // reach a service that is closing but still exists. Posted one by one, they could come
        // after its deletion and be dropped unseen.
        post([r](UserStreamService* s) {
            s->doShutdown(r);
            s->doShutdown(r);
            s->reconnect();
        });
        ASSERT_TRUE(waitFor([&] { return recorder->destroyed; }));
        EXPECT_TRUE(thread->wait(5000));
        EXPECT_EQ(recorder->destroyedOnThread, "userService");
        // The peer sees the end of the connection after the last envelope, so the list of goodbyes
        // is complete once this holds.
        ASSERT_TRUE(waitFor([&] { return peer->disconnections() == 1; }));

        const auto goodbyes = sent(&TCPClientEvent::has_userstreamclose);
        ASSERT_EQ(goodbyes.size(), 1u);
        EXPECT_EQ(goodbyes[0].event.userstreamclose().reason(), closeReason);
        EXPECT_TRUE(peer->received().back().event.has_userstreamclose()) << "the goodbye is the last envelope";
        EXPECT_EQ(log.count("user service shutdown initiated"), 1u);
        EXPECT_EQ(log.count("reconnect ignored as UserStreamService is shutting down"), 1u);
        EXPECT_EQ(log.count("destroying user stream service"), 1u);
        EXPECT_EQ(roomInfoCalls(), 1u);
        // The recorder already knows that the service is gone, so this only cleans up for the next
        // row and posts nothing.
        stop();
        peer.reset();
    }
}

// Before the encrypted channel stands there is nobody to say goodbye to. The service must abort at
// once instead of waiting for the socket, the handshake or the connect time-out.
TEST_F(UserStreamServiceTest, ShutdownBeforeTheSecureChannelAborts)
{
    // A connect that stays pending, and a TCP connection whose TLS handshake never ends.
    testsupport::StalledListener stalled;
    testsupport::TlsTestServer stalling(
        testsupport::programAuthority().issue(), testsupport::TlsTestServer::Mode::Stall);
    // Each port is paired with the socket state in which the connection gets stuck: one before TCP
    // is up, the other after it but before TLS is.
    const std::pair<quint16, const char*> rows[] = {
        { stalled.port(), "ConnectingState" },
        { stalling.port(), "ConnectedState" },
    };
    for (const auto& [port, state] : rows) {
        SCOPED_TRACE(state);
        answerWithHost("127.0.0.1:" + std::to_string(port));
        LogCapture log;
        auto timing = shortTiming();
        // Much longer than the test needs, so the time-out cannot be what ends the attempt.
        timing.connectTimeout = 10s;
        startService(timing);
        // Shutdown must hit exactly this state, and the service logs each state it enters, so the
        // log is searched for the wanted one.
        ASSERT_TRUE(waitFor([&] {
            for (const auto& record : log.withMessage("user stream socket state")) {
                if (record.field("state") == state)
                    return true;
            }
            return false;
        }));
        post([](UserStreamService* s) { s->doShutdown(ShutdownReason::Quitting); });
        ASSERT_TRUE(waitFor([&] { return recorder->destroyed; }));
        // The shutdown record repeats the state, which proves that the socket had not moved on in
        // the meantime.
        EXPECT_EQ(log.withMessage("user service shutdown initiated").at(0).field("state"), state);
        EXPECT_EQ(log.count("sending graceful d/c message"), 0u);
        EXPECT_EQ(log.count("user stream service connection timed out"), 0u);
        stop();
    }
}

// Covers the calls that send something during a session. Common to them is that a call without
// effect sends nothing, so the expected number of envelopes is smaller than the number of calls.
TEST_F(UserStreamServiceTest, OutgoingRequests)
{
    // No welcome yet: the server has not allowed stage capture or reactions.
    startPeer().setScripts({ { Action::send(SignallingTestPeer::userUpdate(participant("self-1", true, "sub-1"))) } });
    LogCapture log;
    startService(shortTiming());
    // The session starts without a welcome; the user state is sent all the same, while the stage
    // capture state has to wait for permission.
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_userstateupdate).size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return recorder->users.size() == 1; }));
    EXPECT_TRUE(sent(&TCPClientEvent::has_stagecaptureupdate).empty());
    // Reactions also depend on the welcome. This one is skipped and not stored, so it does not
    // turn up later.
    post([](UserStreamService* s) { s->sendReaction("wave"); });
    ASSERT_TRUE(waitFor([&] { return log.count("server does not support reactions, skipping send") == 1; }));

    // The welcome alone sends nothing; the next recording change does.
    peer->sendToClient(SignallingTestPeer::welcome(true, true));
    ASSERT_TRUE(waitFor([&] { return log.count("processing serverHello message") == 1; }));
    EXPECT_TRUE(sent(&TCPClientEvent::has_stagecaptureupdate).empty());
    // Three calls give two envelopes, since the second call repeats the current state. Each
    // envelope carries both states, which is why the first shows recording as ACTIVE and streaming
    // still as INACTIVE.
    post([](UserStreamService* s) {
        s->setLocalRecordingState(QMediaRecorder::RecordingState);
        s->setLocalRecordingState(QMediaRecorder::RecordingState);
        s->setLiveStreamingState(QMediaRecorder::PausedState);
    });
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_stagecaptureupdate).size() == 2; }));
    {
        const auto updates = sent(&TCPClientEvent::has_stagecaptureupdate);
        EXPECT_EQ(updates[0].event.stagecaptureupdate().localrecordingstate(), clientService::ACTIVE);
        EXPECT_EQ(updates[0].event.stagecaptureupdate().locallivestreamingstate(), clientService::INACTIVE);
        EXPECT_EQ(updates[1].event.stagecaptureupdate().locallivestreamingstate(), clientService::PAUSED);
    }

    // User state: coffee break and bandwidth mode, each change once.
    post([](UserStreamService* s) {
        // Four calls give three envelopes, as the repeated coffee break changes nothing. With the
        // one sent at the start of the session that makes four. The Invalid mode goes out as
        // NORMAL.
        s->setCoffeeBreak(true);
        s->setCoffeeBreak(true);
        s->setBandwidthMode(BandwidthManager::Minimum);
        s->setBandwidthMode(BandwidthManager::Invalid);
    });
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_userstateupdate).size() == 4; }));
    {
        const auto updates = sent(&TCPClientEvent::has_userstateupdate);
        EXPECT_EQ(updates[1].event.userstateupdate().state(), common::ON_BREAK);
        EXPECT_EQ(updates[1].event.userstateupdate().bandwidthmode(), clientService::NORMAL);
        EXPECT_EQ(updates[2].event.userstateupdate().bandwidthmode(), clientService::MINIMUM);
        EXPECT_EQ(updates[3].event.userstateupdate().bandwidthmode(), clientService::NORMAL);
        EXPECT_EQ(log.withMessage("bandwidth mode changed").at(0).field("new"), "Minimum");
    }

    // Subroom joins: not for the current subroom, nor for an empty id.
    post([](UserStreamService* s) {
        // The self record put the user into sub-1, so a join to that subroom is needless. The
        // empty id is dropped too, and only sub-2 is sent.
        s->joinSubroom("sub-1");
        s->joinSubroom("");
        s->joinSubroom("sub-2");
        s->sendMediaServerListsRequest();
    });
    // The list request was made last and travels over the same ordered connection. Once it has
    // arrived, any join sent before it has arrived as well, so their number can be checked without
    // another wait.
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_mediaserverlistrequest).size() == 1; }));
    {
        const auto joins = sent(&TCPClientEvent::has_subroomjoin);
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].event.subroomjoin().subroomid(), "sub-2");
        EXPECT_EQ(log.count("already in subroom, will not send join message"), 1u);
        ASSERT_TRUE(waitFor([&] { return recorder->subroomRequests == 1; }));
        const auto request = sent(&TCPClientEvent::has_mediaserverlistrequest)[0].event.mediaserverlistrequest();
        EXPECT_TRUE(request.audio());
        EXPECT_TRUE(request.video());
    }

    // A reaction: withdrawal, then the reaction under its own request id;
    // a second reaction restarts the automatic withdrawal.
    peer->clearReceived();
    // The received envelopes were cleared just before, so counting starts at zero. One reaction
    // makes two envelopes: an empty one that withdraws the last reaction, and the new one.
    post([](UserStreamService* s) { s->sendReaction("wave"); });
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_reactionupdate).size() == 2; }));
    // Half of the 600 ms after which a reaction is withdrawn. If the second reaction did not
    // restart that timer, the withdrawal would come about 300 ms after it.
    QTest::qWait(300);
    post([](UserStreamService* s) { s->sendReaction("clap"); });
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_reactionupdate).size() == 5; }, 5s));
    {
        const auto reactions = sent(&TCPClientEvent::has_reactionupdate);
        // Two envelopes for each of the two reactions and one automatic withdrawal at the end make
        // five. The first reaction gets no automatic withdrawal, because its timer was restarted.
        const std::string expected[] = { "", "wave", "", "clap", "" };
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(reactions[i].event.reactionupdate().reaction(), expected[i]) << i;
        EXPECT_NE(reactions[0].event.accessinfo().requestid(), reactions[1].event.accessinfo().requestid());
        EXPECT_NE(reactions[2].event.accessinfo().requestid(), reactions[3].event.accessinfo().requestid());
        // The full interval is 600 ms; 5 % timer tolerance gives 570 ms, and the bound lies a
        // little below.
        EXPECT_GE(reactions[4].at - reactions[3].at, 550ms) << "withdrawn a full interval after the second reaction";
        EXPECT_EQ(log.count("auto-clearing reaction"), 1u);
    }

    // A self record still carrying a reaction while none is pending: one withdrawal.
    auto leftover = participant("self-1", true, "sub-1");
    // The automatic withdrawal has already ended "clap", so a reaction in the self record can only
    // be left from before. The service answers it with an empty reaction.
    leftover.mutable_reaction()->set_reaction("old");
    peer->sendToClient(SignallingTestPeer::userUpdate(leftover));
    ASSERT_TRUE(waitFor([&] { return sent(&TCPClientEvent::has_reactionupdate).size() == 6; }));
    EXPECT_TRUE(sent(&TCPClientEvent::has_reactionupdate).back().event.reactionupdate().reaction().empty());
    EXPECT_EQ(log.count("clearing reaction from previous connection"), 1u);
    QTest::qWait(200);
    // One leftover must not start a series of withdrawals, so the number has to stay at six.
    EXPECT_EQ(sent(&TCPClientEvent::has_reactionupdate).size(), 6u);
}

// Every host form leads to exactly one scheduled retry, whether it is refused by the parser or
// fails only when connecting.
TEST_F(UserStreamServiceTest, HostLookUpAnswers)
{
    // Host forms that connect, and the empty and overlong ones that do not.
    struct Row {
        std::string host;
        const char* message;
    };
    // The overlong host does have a port, so it is refused for its length. In "[::1]" the colons
    // belong to the address and must not be taken for a port, while "[::1]:9" has one and goes on
    // to connect.
    const Row rows[] = {
        { "", "RoomInfo returned an invalid host url" },
        { std::string(5000, 'h') + ".example:443", "RoomInfo returned an invalid host url" },
        { "[::1]", "RoomInfo returned a url with no port" },
        { "[::1]:9", "connecting to user stream service" },
    };
    for (const Row& row : rows) {
        // Cuts the name to 20 characters, so that the host of 5000 letters does not fill the test
        // output.
        SCOPED_TRACE(row.host.substr(0, 20));
        grpcServer.clearCalls();
        answerWithHost(row.host);
        LogCapture log;
        startService(shortTiming());
        ASSERT_TRUE(waitFor([&] { return log.count(row.message) == 1; }));
        ASSERT_TRUE(waitFor([&] { return retryState().starts == 1; }));
        EXPECT_TRUE(retryState().pending);
        stop();
    }
}

// Repeated failures must not hit the server at a constant pace: the wait doubles from attempt to
// attempt until it reaches maxRetry.
TEST_F(UserStreamServiceTest, RetriesAfterPinFailuresBackOffUpToTheirBound)
{
    // The peer is made without startPeer, and so without a pin. Each attempt therefore gets
    // through the look-up and fails at the pin test.
    peer = std::make_unique<SignallingTestPeer>(testsupport::programAuthority().issue());
    answerWithHost("127.0.0.1:" + std::to_string(peer->port()));
    auto timing = shortTiming();
    timing.retry = 100ms;
    timing.maxRetry = 400ms;
    startService(timing);
    ASSERT_TRUE(waitFor([&] { return roomInfoCalls() >= 5; }, 10s));
    // Copied first, because stop deletes the recorder.
    const std::vector<ServiceError::Code> codes = recorder->codes;
    stop();
    // Read after the service has ended, so no further look-up can change the list. Five calls give
    // the four gaps.
    const auto calls = grpcServer.calls(kRoomInfo);
    std::vector<std::chrono::milliseconds> gaps;
    for (size_t i = 1; i < 5; ++i)
        gaps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(calls[i].deadline - calls[i - 1].deadline));
    // 100, 200, 400, 400 ms and the time of each attempt.
    EXPECT_GE(gaps[0], 90ms);
    // Doubling gives 100, 200 and 400 ms; the next step would be 800 ms and is held at 400. Each
    // lower bound is 10 ms less than the wait itself. An attempt adds its own time to the gap, so
    // only the last one has an upper bound, and a wide one.
    EXPECT_GE(gaps[1], 190ms);
    EXPECT_GE(gaps[2], 390ms);
    EXPECT_GE(gaps[3], 390ms);
    EXPECT_LT(gaps[3], 1000ms);
    // The fifth look-up can start only after four failed attempts, and each of them reports one
    // code.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes[0], ServiceError::InternalError);
}

// A peer that sends endless useless envelopes must neither fill the log nor block the service's
// thread, and in the end the connection has to be closed.
TEST_F(UserStreamServiceTest, AFloodOfEmptyEnvelopesIsLoggedAFewTimesASecondAndCutOffAtTheBound)
{
    const auto welcome = Action::send(SignallingTestPeer::welcome(true, true));
    const auto self = Action::send(SignallingTestPeer::userUpdate(participant("self-1", true)));
    startPeer().setScripts({ { welcome, self } });
    LogCapture log;
    startService(shortTiming());
    ASSERT_TRUE(waitFor([&] { return !recorder->status.empty() && recorder->status.back(); }));
    // Created, read and deleted on the service's thread, because it measures how long that
    // thread's event loop stands still. The pointer is filled through a blocking call, so it is
    // set before the test goes on.
    testsupport::StallMeter* stalls = nullptr;
    QMetaObject::invokeMethod(
        service, [&stalls] { stalls = new testsupport::StallMeter; }, Qt::BlockingQueuedConnection);
    // Removes the records of the session's start, so that the limits on size and number below
    // apply to the flood alone.
    log.clear();

    // Empty envelopes: a length prefix of zero.
    const QByteArray batch(4 * 2000, '\0');
    // Each batch is 8000 zero bytes, which make 2000 envelopes of length zero. The timer lives on
    // the test's thread and fires only while waitFor runs the event loop.
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] { peer->sendRawToClient(batch); });
    flood.start(2);
    const std::string cutOff = "too many envelopes the client cannot use, closing the connection";
    ASSERT_TRUE(waitFor([&] { return log.count(cutOff) > 0; }, 10s)) << describe(log.records());
    flood.stop();
    // The closing may show up as a lost connection or as a status change; either one tells that
    // the session has ended.
    ASSERT_TRUE(waitFor([&] { return !recorder->lost.empty() || recorder->status.back() == false; }, 5s));
    qint64 longestStall = 0;
    QMetaObject::invokeMethod(
        service, [&] { longestStall = stalls->longestMs(); delete stalls; }, Qt::BlockingQueuedConnection);
    size_t bytes = 0;
    for (const auto& rec : log.records())
        bytes += rec.text.size();
    // The total text of all records is limited too, so that a few very long records would fail
    // just like many short ones.
    EXPECT_LT(bytes, 1'000'000u);
    // The service got thousands of envelopes but may write this record only a few times, so the
    // record must not be written once per envelope.
    EXPECT_LE(log.count("received message is unprocessed by the client"), 6u);
    EXPECT_EQ(log.count(cutOff), 1u);
    // The longest pause of the event loop in milliseconds. A large batch handled in one go without
    // a break would show here.
    EXPECT_LT(longestStall, 100);
    ASSERT_FALSE(recorder->errors.empty());
    // The last error is looked at, as it is the one that belongs to the cut-off.
    EXPECT_EQ(recorder->errors.back().status, "invalidMessages");
}
