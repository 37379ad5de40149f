// The applied proxy reaches gRPC channels through the channel argument, with
// its credentials, while the process environment carries none.
#include "fake_error_service.h"
#include "grpc_test_server.h"
#include "http_connect_proxy.h"
#include "proxy_environment.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <gtest/gtest.h>

using testsupport::HttpConnectProxy;

namespace {

// Makes a real gRPC call to a loopback server on a channel built from the applied proxy's
// arguments, and judges the result by the call's status and the proxy's own record. The proxy has
// to be applied before call(), which reads the arguments anew each time. The application proxy and
// the environment variable belong to the whole process, so TearDown sets both back to no proxy.
class GrpcProxyArgumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&fake);
        server.start();
    }
    void TearDown() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        exportProxyEnvironment(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    // One call on a channel made with the applied proxy's argument.
    grpc::Status call()
    {
        grpc::ChannelArguments arguments;
        for (const auto& [name, value] : grpcProxyChannelArguments())
            arguments.SetString(name, value);
        grpc::ClientContext context;
        // Bounds the wait, so a proxy that never answers fails the test instead of hanging it.
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        errorService::ReportRequest request;
        errorService::ReportReply reply;
        return errorService::ErrorService::NewStub(server.createChannel(arguments))->Report(&context, request, &reply);
    }

    testsupport::FakeErrorService fake;
    testsupport::GrpcTestServer server;
};

TEST_F(GrpcProxyArgumentTest, CredentialsReachTheProxyAndNotTheEnvironment)
{
    // The passwords and the second user name hold characters with a meaning of their own in a URL,
    // such as ":", "/", "%" and "@", so a missing or doubled encoding would change what the proxy
    // receives.
    const HttpConnectProxy::Credentials cases[] = {
        { "anna", "p:ss/w%rd?#\\" }, // in the proxy URL, percent-encoded
        { "dom\\anna@corp", "p@ss" }, // in a header
    };
    for (const auto& credentials : cases) {
        HttpConnectProxy demanding(HttpConnectProxy::Mode::Tunnel, credentials);
        const QNetworkProxy proxy(
            QNetworkProxy::HttpProxy, "127.0.0.1", demanding.port(), credentials.user, credentials.password);
        QNetworkProxy::setApplicationProxy(proxy);
        exportProxyEnvironment(proxy);

        const grpc::Status status = call();
        EXPECT_TRUE(status.ok()) << status.error_message();
        const auto requests = demanding.requests();
        ASSERT_EQ(requests.size(), 1u) << credentials.user.toStdString();
        EXPECT_EQ(requests[0].status, 200);
        ASSERT_TRUE(requests[0].credentials.has_value());
        EXPECT_EQ(requests[0].credentials->user, credentials.user);
        EXPECT_EQ(requests[0].credentials->password, credentials.password);
        // The exported address has host and port only, without user or password.
        EXPECT_EQ(
            qgetenv(kProxyEnvironmentVariable), QStringLiteral("http://127.0.0.1:%1").arg(demanding.port()).toUtf8());
    }
    EXPECT_EQ(server.calls().size(), 2u);
}

TEST_F(GrpcProxyArgumentTest, NoProxyOverridesTheEnvironment)
{
    // The port is taken and released again, so nothing listens there and a channel that followed
    // the variable would fail.
    quint16 dead = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        dead = closed.serverPort();
    }
    // A proxy variable the channel must not follow once the direct way was chosen.
    qputenv(kProxyEnvironmentVariable, QStringLiteral("http://127.0.0.1:%1").arg(dead).toUtf8());
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    const grpc::Status status = call();
    EXPECT_TRUE(status.ok()) << status.error_message();
}

} // namespace
