// The QUIC layer against Debian's own ngtcp2 example programs on loopback:
// our client against its HTTP/3 server, its HTTP/3 client against our server.
// Both programs share the ngtcp2 library with the layer, so this shows how the
// layer drives it: packet I/O, timers, TLS set-up, transport parameters and
// streams the peer opens. A missing program fails the test.
#include "quic_client_harness.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gnutls/gnutls.h>
#include <gtest/gtest.h>
#include <thread>

using testsupport::QuicEchoServer;
using testsupport::TestCertificateAuthority;

namespace {

TestCertificateAuthority& authority()
{
    static TestCertificateAuthority ca;
    return ca;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

std::string derOfPem(const std::string& pem)
{
    gnutls_datum_t in { reinterpret_cast<unsigned char*>(const_cast<char*>(pem.data())),
        static_cast<unsigned>(pem.size()) };
    gnutls_datum_t out {};
    gnutls_pem_base64_decode2("CERTIFICATE", &in, &out);
    std::string der(reinterpret_cast<const char*>(out.data), out.size);
    gnutls_free(out.data);
    return der;
}

struct ProcessGuard {
    QProcess& process;
    ~ProcessGuard()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

TEST(QuicInteropTest, OurClientAgainstTheExampleServer)
{
    ASSERT_TRUE(QFileInfo(CORVANE_GTLSSERVER).isExecutable()) << CORVANE_GTLSSERVER << " is missing";
    const auto certificate = authority().issue();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile key(dir.filePath("key.pem"));
    QFile cert(dir.filePath("cert.pem"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly) && cert.open(QIODevice::WriteOnly));
    key.write(QByteArray::fromStdString(certificate.privateKeyPem));
    cert.write(QByteArray::fromStdString(certificate.certificatePem));
    key.close();
    cert.close();

    const quint16 port = freeUdpPort();
    QProcess server;
    ProcessGuard guard { server };
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setWorkingDirectory(dir.path());
    server.start(CORVANE_GTLSSERVER,
        { "-q", "127.0.0.1", QString::number(port), key.fileName(), cert.fileName() });
    ASSERT_TRUE(server.waitForStarted(5000));

    QuicClientOptions options;
    options.alpn = "h3";
    options.caPem = authority().certificatePem();
    options.peerUnidiStreams = 3; // control and the two QPACK streams of HTTP/3
    // The server may need a moment to bind: a refused attempt ends at once and is tried again.
    std::unique_ptr<QuicClientHarness> client;
    for (int attempt = 0; attempt < 50; ++attempt) {
        client = std::make_unique<QuicClientHarness>(options);
        ASSERT_EQ(client->connect("127.0.0.1", port, false), QUIC_STATUS_SUCCESS);
        ASSERT_TRUE(client->waitFor([&] {
            return client->has(QUIC_CONNECTION_EVENT_CONNECTED) || client->has(QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE);
        }));
        if (client->hasNow(QUIC_CONNECTION_EVENT_CONNECTED))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(client->hasNow(QUIC_CONNECTION_EVENT_CONNECTED)) << server.readAll().toStdString();
    ASSERT_TRUE(client->waitFor([&] {
        for (const auto& [stream, bytes] : client->peerStreams)
            if (client->peerStreamIds[stream] == 3 && !bytes.empty())
                return true;
        return false;
    }));
    std::lock_guard lock(client->mutex);
    EXPECT_EQ(client->certificateDer, derOfPem(certificate.certificatePem));
    EXPECT_FALSE(client->sendEnabled);
    for (const auto& [stream, bytes] : client->peerStreams) {
        if (client->peerStreamIds[stream] == 3)
            EXPECT_EQ(bytes.front(), '\0'); // the control stream's type
    }
}

TEST(QuicInteropTest, TheExampleClientAgainstOurServer)
{
    ASSERT_TRUE(QFileInfo(CORVANE_GTLSCLIENT).isExecutable()) << CORVANE_GTLSCLIENT << " is missing";
    QuicEchoServer::Options options;
    options.alpn = "h3";
    options.echo = false;
    options.datagrams = false;
    options.peerBidiStreams = 4;
    options.peerUnidiStreams = 4;
    QuicEchoServer server(authority().issue(), options);
    const QString url = QStringLiteral("https://127.0.0.1:%1/").arg(server.port());

    QProcess client;
    ProcessGuard guard { client };
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(CORVANE_GTLSCLIENT,
        { "--exit-on-all-streams-close", "--timeout=5s", "127.0.0.1", QString::number(server.port()), url });
    ASSERT_TRUE(client.waitForStarted(5000));
    QByteArray output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.bidiStreamBytesReceived() == 0 && std::chrono::steady_clock::now() < deadline) {
        client.waitForReadyRead(50);
        output += client.readAll();
    }
    EXPECT_GT(server.bidiStreamBytesReceived(), 0u);
    // The request may come in the packet that completes the handshake, before the server reports it.
    ASSERT_TRUE(server.waitForHandshakes(1, 5000));
    EXPECT_EQ(server.lastAlpn(), "h3");
    server.closeConnections(0x100, "done"); // H3_NO_ERROR
    ASSERT_TRUE(client.waitForFinished(10000));
    output += client.readAll();
    EXPECT_NE(output.indexOf("Negotiated ALPN is h3"), -1);
}
