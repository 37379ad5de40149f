// The QUIC layer as the client reaches it: the program starts without the
// layer, ngtcp2 or GnuTLS (it links none of them, as the client does not), the
// first QUIC socket opens the layer's library beside the core library's code,
// and the socket carries stream bytes and datagrams through it to an echo
// server that runs on the table of that same library.
#include "core/feature_library_checks.h"
#include "log_capture.h"
#include "quic_echo_server.h"
#include "test_certificate_authority.h"
#include "transport/msquic_socket.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using featurelibrarychecks::mappedFiles;

namespace {

// Before main: what the program's own start loaded.
const std::string mappedAtStart = mappedFiles();

TEST(QuicLibrary, TheFirstSocketOpensTheLibraryAndConnectsThroughIt)
{
    const std::string library = QFile::encodeName(MsQuicInstance::libraryPath()).toStdString();
    ASSERT_FALSE(library.empty());
    for (const std::string& part : { library, std::string("libngtcp2"), std::string("libgnutls") })
        EXPECT_EQ(mappedAtStart.find(part), std::string::npos) << part;
    testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    LogCapture log;

    MsQuicSocket socket;
    const auto opened = log.withMessage("opened the QUIC layer's library");
    ASSERT_EQ(opened.size(), 1u) << describe(log.records());
    EXPECT_EQ(opened[0].field("path"), library);
    EXPECT_TRUE(MsQuicInstance::libraryError().isEmpty()) << MsQuicInstance::libraryError().toStdString();
    const std::string mapped = mappedFiles();
    for (const std::string& part : { library, std::string("libngtcp2"), std::string("libgnutls") })
        EXPECT_NE(mapped.find(part), std::string::npos) << part;

    // The socket's instance, shared: the server runs on the layer it opened.
    const auto instance = MsQuicInstance::get();
    ASSERT_TRUE(instance && instance->isUsable());
    testsupport::QuicEchoServer server(instance->api, testsupport::programAuthority().issue(), {});
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000))
        << describe(log.records());
    ASSERT_TRUE(socket.datagramSendEnabled());
    // Both of the connection's ways through the layer: the stream and datagrams.
    EXPECT_EQ(socket.writeReliable("control"), 7);
    QByteArray echoed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.readAll(echoed) >= 0 && echoed == "control"; }, 10000));
    EXPECT_EQ(socket.writeUnreliable("media"), 5);
    QList<QByteArray> datagrams;
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.readDatagrams(datagrams) >= 0 && !datagrams.isEmpty(); }, 10000));
    EXPECT_EQ(datagrams, QList<QByteArray>({ "media" }));
    EXPECT_EQ(server.handshakes(), 1);

    // A second socket shares the open library: nothing is opened again.
    MsQuicSocket second;
    second.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QAbstractSocket::ConnectedState; }, 10000));
    EXPECT_EQ(log.count("opened the QUIC layer's library"), 1u);
    EXPECT_EQ(log.count("the QUIC layer's library cannot be opened: no media connection over QUIC"), 0u);
    second.abort();
    socket.abort();
}

} // namespace
