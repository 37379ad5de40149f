// Both transports, one table, against a loopback TLS echo and the QUIC echo.
#include "log_capture.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"
#include "tls_test_server.h"
#include "transport/msquic_socket.h"
#include "transport/network_transport.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using testsupport::QuicEchoServer;
using testsupport::TestCertificateAuthority;
using testsupport::TlsTestServer;

namespace {

// Runs each test body once over TLS and once over QUIC through the common NetworkTransport
// interface. SetUp installs the test authority as the trusted root, starts the echo server that
// matches the parameter and makes the transport, so the bodies branch on the parameter just where
// the two differ. The authority is one static object, so the certificates it issues chain to the
// root that SetUp installed. TearDown drops the client before its server.
TestCertificateAuthority& authority()
{
    static TestCertificateAuthority ca;
    return ca;
}

struct Kind {
    const char* name;
    bool quic;
};

// One of the two server pointers stays null, depending on the parameter, so the tests reach their
// server through m_port.
class NetworkTransportTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        auto configuration = QSslConfiguration::defaultConfiguration();
        // Replaces the whole CA list, so a certificate from a system authority would not verify
        // here.
        configuration.setCaCertificates(
            { QSslCertificate(QByteArray::fromStdString(authority().certificatePem()), QSsl::Pem) });
        // The default is process-wide and applies to new connections, so it is set before the
        // transport exists.
        QSslConfiguration::setDefaultConfiguration(configuration);
        const auto certificate = authority().issue();
        if (GetParam().quic) {
            m_quicServer = std::make_unique<QuicEchoServer>(certificate);
            m_port = m_quicServer->port();
            m_transport = std::make_unique<QuicTransport>(nullptr);
        } else {
            m_tlsServer = std::make_unique<TlsTestServer>(certificate, TlsTestServer::Mode::Echo);
            m_port = m_tlsServer->port();
            m_transport = std::make_unique<SslTransport>(nullptr);
        }
    }
    void TearDown() override
    {
        m_transport.reset();
        m_quicServer.reset();
        m_tlsServer.reset();
    }

    std::unique_ptr<QuicEchoServer> m_quicServer;
    std::unique_ptr<TlsTestServer> m_tlsServer;
    std::unique_ptr<NetworkTransport> m_transport;
    quint16 m_port = 0;
};

std::string printed(const NetworkTransport* transport)
{
    std::ostringstream out;
    out << transport;
    return out.str();
}

} // namespace

TEST_P(NetworkTransportTest, ConnectsEncryptedEchoesAndCloses)
{
    NetworkTransport& transport = *m_transport;
    EXPECT_TRUE(transport.peerCertificate().isNull());
    EXPECT_TRUE(transport.supportsPinning());
    QByteArray buffer("kept");
    // With nothing received, readAll must report 0 and leave the buffer as it was; the polling
    // loop below relies on it adding to what is there.
    EXPECT_EQ(transport.readAll(buffer), 0);
    EXPECT_EQ(buffer, QByteArray("kept"));

    bool encryptedAtConnected = false;
    // Samples the state inside the signal, since a check made after the wait could miss a signal
    // that came too early.
    QObject::connect(&transport, &NetworkTransport::connected, &transport,
        [&] { encryptedAtConnected = transport.isEncrypted() && !transport.peerCertificate().isNull(); });
    QSignalSpy connected(&transport, &NetworkTransport::connected);
    QSignalSpy disconnected(&transport, &NetworkTransport::disconnected);
    transport.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(connected.wait(10000));
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(encryptedAtConnected);
    EXPECT_EQ(transport.peerName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(transport.peerAddress(), QHostAddress(QHostAddress::LocalHost));
    transport.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    // Unreliable writes: over TCP on the byte stream, over QUIC as a datagram.
    EXPECT_EQ(transport.writeReliable("reliable-"), 9);
    EXPECT_EQ(transport.writeUnreliable("unreliable"), 10);
    QByteArray stream;
    QList<QByteArray> datagrams;
    // Over TCP both writes join into one 19-byte stream; over QUIC the second leaves the stream
    // and arrives as a datagram.
    const QByteArray expectedStream = GetParam().quic ? QByteArray("reliable-") : QByteArray("reliable-unreliable");
    // Runs the event loop while polling, as an echo may come in pieces that add up in stream.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            transport.readAll(stream);
            transport.readDatagrams(datagrams);
            return stream == expectedStream && (!GetParam().quic || datagrams.size() == 1);
        },
        10000))
        << stream.toStdString() << " datagrams=" << datagrams.size();
    if (GetParam().quic)
        EXPECT_EQ(datagrams.front(), QByteArray("unreliable"));
    else
        EXPECT_TRUE(datagrams.isEmpty());

    transport.close();
    EXPECT_FALSE(transport.isEncrypted());
    // The signal may already have come inside close(); waiting then would look for a second one
    // and time out.
    ASSERT_TRUE(disconnected.count() > 0 || disconnected.wait(10000));
    EXPECT_EQ(transport.state(), QAbstractSocket::UnconnectedState);
}

TEST_P(NetworkTransportTest, PrintsItselfInLogFields)
{
    const std::string text = printed(m_transport.get());
    if (GetParam().quic) {
        auto quic = static_cast<QuicTransport*>(m_transport.get());
        std::ostringstream socket;
        // The expected address is printed by the same stream operator, so the test does not depend
        // on the platform's pointer format.
        socket << static_cast<const void*>(quic->socket());
        EXPECT_EQ(text, "QuicTransport{socket=" + socket.str() + "}");
    } else {
        std::ostringstream self;
        self << static_cast<const void*>(m_transport.get());
        EXPECT_EQ(text, "SslTransport{" + self.str() + "}");
    }
    EXPECT_EQ(printed(nullptr), "NetworkTransport{nullptr}");
    EXPECT_EQ(flog::makeField("transport", m_transport.get()).value, text);
    // The cast gives the null pointer its transport type; a bare nullptr would not say which kind
    // of field to make.
    EXPECT_EQ(flog::makeField("transport", static_cast<NetworkTransport*>(nullptr)).value, "NetworkTransport{nullptr}");
}

// The generator names the cases, so a failure reads as ending in /tls or /quic instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Transports, NetworkTransportTest,
    ::testing::Values(Kind { "tls", false }, Kind { "quic", true }),
    [](const auto& info) { return std::string(info.param.name); });
