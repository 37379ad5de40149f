// The QUIC socket against the QUIC echo server on loopback.
#include "log_capture.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"
#include "transport/msquic_socket.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <tuple>

using testsupport::QuicEchoServer;
using testsupport::TestCertificateAuthority;

namespace {

class MsQuicSocketTest : public ::testing::Test {
protected:
    static TestCertificateAuthority& authority()
    {
        static TestCertificateAuthority ca;
        return ca;
    }
    void SetUp() override
    {
        // The client trusts the roots of the default TLS configuration: the test authority here.
        auto configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(
            { QSslCertificate(QByteArray::fromStdString(authority().certificatePem()), QSsl::Pem) });
        QSslConfiguration::setDefaultConfiguration(configuration);
        MsQuicInstance::setOptions({});
    }
    void TearDown() override { MsQuicInstance::setOptions({}); }

    // Records the socket's signals in order, as names.
    struct Recorder {
        QStringList signalNames;
        QList<QAbstractSocket::SocketState> states;
        QList<QAbstractSocket::SocketError> errors;
        QThread* connectedThread = nullptr;
        QHostAddress addressAtConnected;
        QSslCertificate certificateAtConnected;
        explicit Recorder(MsQuicSocket& socket)
        {
            QObject::connect(&socket, &MsQuicSocket::stateChanged, &socket, [this](auto state) {
                signalNames << QStringLiteral("stateChanged");
                states << state;
            });
            QObject::connect(&socket, &MsQuicSocket::connected, &socket, [this, &socket] {
                signalNames << QStringLiteral("connected");
                connectedThread = QThread::currentThread();
                addressAtConnected = socket.peerAddress();
                certificateAtConnected = socket.peerCertificate();
            });
            QObject::connect(
                &socket, &MsQuicSocket::encrypted, &socket, [this] { signalNames << QStringLiteral("encrypted"); });
            QObject::connect(&socket, &MsQuicSocket::disconnected, &socket,
                [this] { signalNames << QStringLiteral("disconnected"); });
            QObject::connect(&socket, &MsQuicSocket::errorOccurred, &socket, [this](auto error) {
                signalNames << QStringLiteral("errorOccurred");
                errors << error;
            });
        }
    };

    static bool waitForState(MsQuicSocket& socket, QAbstractSocket::SocketState state, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return socket.state() == state; }, ms);
    }
};

} // namespace

TEST_F(MsQuicSocketTest, ConnectsWithCertificateAndAddressSetBeforeConnected)
{
    const auto certificate = authority().issue();
    QuicEchoServer server(certificate);
    MsQuicSocket socket;
    Recorder recorder(socket);
    LogCapture log;
    EXPECT_EQ(socket.writeReliable("early"), -1);
    EXPECT_EQ(log.count("writeReliable called in invalid state"), 1u);

    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    EXPECT_EQ(log.count("connectToHostEncrypted called in invalid state"), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("encrypted"); }, 10000));

    EXPECT_EQ(recorder.signalNames, QStringList({ "stateChanged", "stateChanged", "connected", "encrypted" }));
    EXPECT_EQ(recorder.states,
        QList<QAbstractSocket::SocketState>({ QAbstractSocket::ConnectingState, QAbstractSocket::ConnectedState }));
    EXPECT_EQ(recorder.connectedThread, QThread::currentThread());
    EXPECT_EQ(recorder.addressAtConnected, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(recorder.certificateAtConnected.toPem(), QByteArray::fromStdString(certificate.certificatePem));
    EXPECT_EQ(socket.peerName(), QStringLiteral("127.0.0.1"));
}

TEST_F(MsQuicSocketTest, StreamBytesAndDatagramsAreReadApart)
{
    QuicEchoServer server(authority().issue());
    MsQuicSocket socket;
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
    ASSERT_TRUE(socket.datagramSendEnabled());
    EXPECT_EQ(socket.writeReliable("control-1"), 9);
    EXPECT_EQ(socket.writeUnreliable("media"), 5);
    EXPECT_EQ(socket.writeReliable("control-2"), 9);
    QByteArray stream;
    QList<QByteArray> datagrams;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            socket.readAll(stream);
            socket.readDatagrams(datagrams);
            return stream.size() >= 18 && !datagrams.isEmpty();
        },
        10000));
    EXPECT_EQ(stream, QByteArray("control-1control-2"));
    EXPECT_EQ(datagrams, QList<QByteArray>({ "media" }));
    QByteArray nothing("kept");
    EXPECT_EQ(socket.readAll(nothing), 0);
    EXPECT_EQ(nothing, QByteArray("kept"));

    // A stream the server opens lands in the stream bytes too.
    server.sendOnNewStream("pushed", true);
    stream.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            socket.readAll(stream);
            return stream == "pushed";
        },
        10000));

    // Path-MTU discovery raises the limit past its 1200-byte-packet start in a few
    // steps, one round trip each; the check at the limit waits until it has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.maxDatagramSendLength() > 1200; }, 10000));
    for (int previous = 0; previous != socket.maxDatagramSendLength();) {
        previous = socket.maxDatagramSendLength();
        QTest::qWait(300);
    }
    LogCapture log;
    const int max = socket.maxDatagramSendLength();
    EXPECT_EQ(socket.writeUnreliable(QByteArray(max, 'm')), max);
    EXPECT_EQ(socket.writeUnreliable(QByteArray(max + 1, 'm')), -1);
    ASSERT_EQ(log.count("datagram too large"), 1u);
    EXPECT_EQ(log.withMessage("datagram too large").front().field("maxLength"), std::to_string(max));
}

TEST_F(MsQuicSocketTest, DatagramsOffAtTheServerGoOnTheStream)
{
    QuicEchoServer::Options options;
    options.datagrams = false;
    QuicEchoServer server(authority().issue(), options);
    MsQuicSocket socket;
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
    LogCapture log;
    EXPECT_EQ(socket.writeUnreliable("fallback"), 8);
    EXPECT_EQ(log.count("datagrams not enabled, falling back to reliable"), 1u);
    QByteArray stream;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            socket.readAll(stream);
            return stream == "fallback";
        },
        10000));
}

TEST_F(MsQuicSocketTest, FailedHandshakeEndsInErrorThenDisconnected)
{
    TestCertificateAuthority other("Other Test CA");
    QuicEchoServer server(other.issue());
    MsQuicSocket socket;
    Recorder recorder(socket);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("disconnected"); }, 10000));
    EXPECT_EQ(recorder.signalNames,
        QStringList({ "stateChanged", "stateChanged", "errorOccurred", "stateChanged", "disconnected" }));
    EXPECT_EQ(recorder.states,
        QList<QAbstractSocket::SocketState>(
            { QAbstractSocket::ConnectingState, QAbstractSocket::ClosingState, QAbstractSocket::UnconnectedState }));
    EXPECT_EQ(recorder.errors, QList<QAbstractSocket::SocketError>({ QAbstractSocket::NetworkError }));
    EXPECT_TRUE(socket.peerCertificate().isNull());
}

TEST_F(MsQuicSocketTest, IdleTimeOutReportsTransportError)
{
    MsQuicInstance::Options options;
    options.idleTimeoutMs = 500;
    MsQuicInstance::setOptions(options);
    QuicEchoServer server(authority().issue());
    MsQuicSocket socket;
    Recorder recorder(socket);
    LogCapture log;
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("disconnected"); }, 10000));
    EXPECT_EQ(recorder.errors, QList<QAbstractSocket::SocketError>({ QAbstractSocket::NetworkError }));
    const auto errors = log.withMessage("socket error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().field("message"),
        "Transport error: " + std::to_string(QUIC_STATUS_CONNECTION_IDLE) + " (QUIC_STATUS_CONNECTION_IDLE)");
    EXPECT_EQ(errors.front().field("error"), "NetworkError");
}

TEST_F(MsQuicSocketTest, PeerCloseWarnsWithErrorAndReasonWithoutError)
{
    QuicEchoServer server(authority().issue());
    MsQuicSocket socket;
    Recorder recorder(socket);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    LogCapture log;
    server.closeConnections(7, "room closed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("disconnected"); }, 10000));
    const auto warnings = log.withMessage("QUIC connection shutdown by peer");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front().field("error"), "7");
    EXPECT_EQ(warnings.front().field("reason"), "room closed");
    EXPECT_TRUE(recorder.errors.isEmpty());
    EXPECT_EQ(recorder.states.mid(2),
        QList<QAbstractSocket::SocketState>({ QAbstractSocket::ClosingState, QAbstractSocket::UnconnectedState }));
}

TEST_F(MsQuicSocketTest, CloseAndAbort)
{
    QuicEchoServer server(authority().issue());
    {
        MsQuicSocket socket;
        Recorder recorder(socket);
        LogCapture log;
        socket.close();
        EXPECT_TRUE(log.records().empty());
        socket.abort();
        EXPECT_EQ(log.count("aborting MsQuic connection"), 1u);
        EXPECT_TRUE(recorder.signalNames.isEmpty());
    }
    {
        MsQuicSocket socket;
        Recorder recorder(socket);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
        // The connect signals arrive queued, on a busy machine well after the state changed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("encrypted"); }, 10000));
        recorder.signalNames.clear();
        socket.close();
        EXPECT_EQ(socket.state(), QAbstractSocket::ClosingState);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("disconnected"); }, 10000));
        EXPECT_EQ(recorder.signalNames, QStringList({ "stateChanged", "stateChanged", "disconnected" }));
    }
    {
        MsQuicSocket socket;
        Recorder recorder(socket);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
        // The connect signals arrive queued, on a busy machine well after the state changed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("encrypted"); }, 10000));
        recorder.signalNames.clear();
        socket.abort();
        EXPECT_EQ(recorder.signalNames, QStringList({ "stateChanged", "disconnected" }));
        QTest::qWait(50);
        EXPECT_EQ(recorder.signalNames, QStringList({ "stateChanged", "disconnected" }));
    }
}

TEST_F(MsQuicSocketTest, SendPoolExhaustsWhileTheServerStallsAndRecovers)
{
    QuicEchoServer server(authority().issue());
    MsQuicSocket socket;
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(waitForState(socket, QAbstractSocket::ConnectedState));
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    server.setStalled(true);
    LogCapture log;
    for (int i = 0; i < MsQuicSocket::kSendSlots; ++i)
        ASSERT_EQ(socket.writeReliable(QByteArray(100, 'p')), 100) << i;
    EXPECT_EQ(socket.writeReliable("one more"), -1);
    EXPECT_EQ(socket.writeUnreliable("one more"), -1);
    EXPECT_EQ(log.count("Send buffer pool exhausted"), 2u);
    server.setStalled(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.writeReliable("again") == 5; }, 10000));
}

TEST_F(MsQuicSocketTest, InstanceOpensAgainAfterTheLastSocket)
{
    LogCapture log;
    {
        MsQuicSocket first;
        MsQuicSocket second;
    }
    {
        MsQuicSocket third;
    }
    EXPECT_EQ(log.count("MsQuicInstance created"), 2u);
    EXPECT_EQ(log.count("MsQuicInstance destroyed"), 2u);
}

TEST_F(MsQuicSocketTest, UnknownHostAndClosedPortReportErrors)
{
    struct Case {
        QString host;
        QAbstractSocket::SocketError error;
    };
    // A port nobody listens on: bind one and give it back.
    quint16 freePort;
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        freePort = probe.localPort();
    }
    for (const auto& [host, port, error] :
        { std::tuple { QStringLiteral("no-such-host.invalid"), quint16(4433), QAbstractSocket::HostNotFoundError },
            std::tuple { QStringLiteral("127.0.0.1"), freePort, QAbstractSocket::NetworkError } }) {
        SCOPED_TRACE(host.toStdString());
        MsQuicSocket socket;
        Recorder recorder(socket);
        socket.connectToHostEncrypted(host, port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.signalNames.contains("disconnected"); }, 10000));
        EXPECT_EQ(recorder.errors, QList<QAbstractSocket::SocketError>({ error }));
    }
}
