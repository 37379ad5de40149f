// The application core's two inputs of the session controller, through
// connectSessionInputs: a link handed over by a later start of the client
// reaches the controller's service URL, and a proxy applied by the proxy
// manager makes the controller rebuild both channels, whose next call goes
// through the proxy.
#include "core/shutdown_handler.h"
#include "fake_client_service.h"
#include "fake_room_service.h"
#include "grpc_test_server.h"
#include "http_connect_proxy.h"
#include "launch_url_handler.h"
#include "launch_url_server.h"
#include "log_capture.h"
#include "netcheck/proxy_manager.h"
#include "proxy_environment.h"
#include "room/user_model.h"
#include "roomService/roomService.pb.h"
#include "session/client_service.h"
#include "session_inputs.h"
#include "shell/command_line_options.h"

#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QTest>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Runs a real launch-URL handler, proxy manager and controller against an in-process TLS gRPC
// server. The constructor sets up the server and the trust in its authority, builds the three
// objects and joins them with connectSessionInputs. Each test then feeds one input and waits with
// qWaitFor, which also runs the event loop that the signals need. The default TLS configuration,
// application proxy and proxy environment belong to the whole process, so the destructor clears
// the proxy again after the shutdown has completed.
class SessionInputsTest : public ::testing::Test {
protected:
    SessionInputsTest()
        : server(std::make_shared<testsupport::TestCertificateAuthority>("session inputs CA"))
    {
        // The capture is shared by the process; clearing it keeps an earlier test's records out of
        // this test's failure output.
        LogCapture::instance().clear();
        server.addService(&rooms);
        server.addService(&client);
        server.start();
        roomService::RoomListReply reply;
        auto& room = (*reply.mutable_rooms())["room-1"];
        room.set_displayname("Room");
        room.set_type(common::ROOM_TYPE_ROOM);
        // The proxy test takes the appearance of room-1 as proof that the room channel works, so
        // this reply must hold that id.
        rooms.setReply("List", reply);

        // The controller's channels trust the test server's authority.
        auto configuration = QSslConfiguration::defaultConfiguration();
        // Replaces the authority list instead of adding to it, so certificates from the system's
        // authorities are not accepted by default in this process.
        configuration.setCaCertificates(
            { QSslCertificate(QByteArray::fromStdString(server.certificateAuthority().certificatePem()), QSsl::Pem) });
        QSslConfiguration::setDefaultConfiguration(configuration);

        // The platform channel goes to the test server; the room channel is real.
        ClientService::ChannelFactory factory = [this](const QString& host, int port, const QByteArray& pem) {
            // The service gets an equally default-made PlatformEnv below, so its platform host
            // compares equal here; any other host counts as a room channel.
            if (host == PlatformEnv().hostname())
                return server.createChannel();
            roomChannelPorts.push_back(port);
            return ClientService::createGrpcChannel(host, port, pem);
        };
        service = std::make_unique<ClientService>(shutdown.registry(), PlatformEnv(), &users,
            CredentialsManager::PersistorFactory {}, nullptr, std::move(factory));
        handler = std::make_unique<LaunchUrlHandler>(CommandLineOptions(QStringList { "corvane" }), nullptr);

        ProxySettingsCallbacks callbacks;
        // A fixed answer in no-proxy mode, so no stored proxy enters the test through this
        // callback.
        callbacks.loadSettings = [] { return std::make_tuple(ProxyManager::NoProxyMode, QString(), 0, false); };
        proxyManager = std::make_unique<ProxyManager>(nullptr, nullptr, std::move(callbacks), true, nullptr);
        connectSessionInputs(handler.get(), proxyManager.get(), service.get());
    }

    ~SessionInputsTest() override
    {
        bool completed = false;
        // Connected before shutdown() is called, so a completion signalled within that call is
        // seen too.
        QObject::connect(&shutdown, &ShutdownHandler::shutdownCompleted, [&completed] { completed = true; });
        shutdown.shutdown();
        // A timeout fails the test but lets the teardown below go on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 15000));
        // The two input objects go before the service they feed, and all three before the
        // process-wide proxy is cleared.
        proxyManager.reset();
        handler.reset();
        service.reset();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        exportProxyEnvironment(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    // Members are destroyed in reverse order: the shutdown registry, user model, server and port
    // list must stay above the service, which uses them or whose factory does.
    ShutdownHandler shutdown;
    UserModel users;
    testsupport::FakeRoomService rooms;
    testsupport::FakeClientService client;
    testsupport::GrpcTestServer server;
    std::vector<int> roomChannelPorts;
    std::unique_ptr<ClientService> service;
    std::unique_ptr<LaunchUrlHandler> handler;
    std::unique_ptr<ProxyManager> proxyManager;
};

TEST_F(SessionInputsTest, LinkOfALaterStartReachesTheServiceUrl)
{
    const QString url = "corvane://cmd/login?username=bob";
    // Forwarding runs on another thread because the handler lives on this one, where a blocking
    // call would stop the event loop. If the wait below fails, the future's destructor still waits
    // for that thread.
    auto forwarded = std::async(std::launch::async, [url] {
        return LaunchUrlServer::forwardToRunningClient({ "corvane", "--noupdate", url });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return forwarded.wait_for(0s) == std::future_status::ready; }, 15000));
    EXPECT_TRUE(forwarded.get());
    // A successful forward does not show that the link has reached the service, hence a wait of
    // its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->urlUsername() == "bob"; }, 5000));
}

TEST_F(SessionInputsTest, AppliedProxyRebuildsBothChannelsAndCarriesTheNextCall)
{
    service->setEnabled(true);
    service->setServiceUrl(
        QUrl(QStringLiteral("corvane://127.0.0.1:%1/?roomId=room-1&token=dG9rZW4=").arg(server.port())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->roomModel()->getRoom("room-1") != nullptr; }, 10000))
        << describe(LogCapture::instance().records());
    // One entry: the room channel was made once, for the link's own port.
    ASSERT_EQ(roomChannelPorts, std::vector<int> { server.port() });

    // One list for both signals keeps their relative order; it starts after the first connection,
    // whose signals would upset the comparison.
    std::vector<std::string> channels;
    QObject::connect(service.get(), &ClientService::grpcChannelChanged,
        [&](const GrpcSharedChannel& c) { channels.push_back(c ? "room:set" : "room:null"); });
    QObject::connect(service.get(), &ClientService::platformChannelChanged,
        [&](const GrpcSharedChannel& c) { channels.push_back(c ? "platform:set" : "platform:null"); });

    testsupport::HttpConnectProxy proxy;
    proxyManager->applyManualProxy("127.0.0.1", proxy.port(), QString(), QString(), true);
    // The wait ends at the first entry, so the comparison also requires all four signals to arrive
    // in one go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !channels.empty(); }, 5000));
    EXPECT_EQ(channels, (std::vector<std::string> { "room:null", "platform:null", "platform:set", "room:set" }));
    // The room channel is made for the port the proxy lets through.
    EXPECT_EQ(roomChannelPorts.back(), 443);

    // The next room-information read goes through the proxy (the test's own
    // platform channel, made without arguments, follows http_proxy there too).
    const auto roomChannelConnect = [&] {
        // Looks at the requested target alone, so nothing has to listen on port 443.
        const auto requests = proxy.requests();
        return std::any_of(requests.begin(), requests.end(),
            [](const testsupport::HttpConnectProxy::Request& r) { return r.target == "127.0.0.1:443"; });
    };
    EXPECT_TRUE(QTest::qWaitFor(roomChannelConnect, 10000));
}

} // namespace
