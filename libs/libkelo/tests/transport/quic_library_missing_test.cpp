// A QUIC layer's library that cannot be opened (a file of that name that is
// no library): no QUIC instance is made, a QUIC socket stays unconnected
// without a crash, and a media stream does what it does whenever QUIC cannot
// be set up: it falls back to TLS after the QUIC timer, or ends in the error
// of QUIC-only mode. The library's error is logged once, with path and reason.
#include "core/feature_library_checks.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/msquic_socket.h"
#include "transport/network_stream.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using featurelibrarychecks::writeNotALibrary;

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

namespace {

NetworkStream* openStream(const MediaServerTestPeer& peer)
{
    MediaStreamInfo info;
    info.url = peer.url();
    info.content = StreamContent::Audio;
    info.dir = StreamDir::Upstream;
    info.streamAccessKey = "sak";
    return new NetworkStream(info, "join-token", QStringLiteral("room-1"), QStringLiteral("lobby"));
}

TEST(QuicLibraryMissing, SocketsAndStreamsGoOnAsWithoutQuicAndTheErrorIsLoggedOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("libkelo_quic.so"));
    ASSERT_TRUE(writeNotALibrary(path));
    MsQuicInstance::setLibraryPathForTesting(path);
    testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    LogCapture log;

    // The socket: no instance, and a connect that goes nowhere, twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MsQuicSocket socket;
        QSignalSpy states(&socket, &MsQuicSocket::stateChanged);
        QSignalSpy errors(&socket, &MsQuicSocket::errorOccurred);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), 443);
        QTest::qWait(50);
        EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
        EXPECT_EQ(states.count(), 0);
        EXPECT_EQ(errors.count(), 0);
        EXPECT_EQ(socket.writeReliable("bytes"), -1);
    }
    EXPECT_EQ(MsQuicInstance::get(), nullptr);
    EXPECT_TRUE(MsQuicInstance::libraryError().contains(QStringLiteral("invalid ELF header")))
        << MsQuicInstance::libraryError().toStdString();
    EXPECT_EQ(log.count("Failed to acquire MsQuic instance"), 2u);

    // A media stream, against a server that speaks QUIC and TLS on one port.
    const struct {
        const char* name;
        NetworkStream::ConnectionMode mode;
        bool fallsBack;
    } rows[] = {
        { "dynamic: on over TLS", NetworkStream::Dynamic, true },
        { "QUIC only: the error of a QUIC set-up that timed out", NetworkStream::QuicOnly, false },
    };
    // The QUIC timer short, and nothing else waited for longer than needed.
    NetworkStreamTiming timing;
    timing.connectDelayMin = timing.connectDelayMax = 10ms;
    timing.quicFallback = 300ms;
    timing.deleteDelayMin = timing.deleteDelayMax = 100ms;
    NetworkStream::setTiming(timing);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NetworkStream::setConnectionMode(row.mode);
        MediaServerTestPeer peer(testsupport::programAuthority().issue(), {});
        testsupport::pinPublicKeyOf(peer.certificate());
        QPointer<NetworkStream> stream = openStream(peer);
        QSignalSpy fallbacks(stream.data(), &NetworkStream::fallbackAttempted);
        QSignalSpy errors(stream.data(), &NetworkStream::serviceError);
        if (row.fallsBack) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return stream && stream->status() == NetworkStream::Live; }, 10000));
            EXPECT_EQ(stream->transportType(), NetworkStream::TCP);
            ASSERT_EQ(fallbacks.count(), 1);
            EXPECT_EQ(fallbacks[0][0].toString(), "timeout");
            EXPECT_EQ(fallbacks[0][2].toString(), "QUIC connection timed out");
            EXPECT_EQ(peer.tcpHandshakes(), 1);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return stream && stream->status() == NetworkStream::Error; }, 10000));
            ASSERT_EQ(errors.count(), 1);
            EXPECT_EQ(errors[0][0].value<ErrorInfo>().error, "QUIC connection timed out with TCP fallback disabled");
            EXPECT_EQ(fallbacks.count(), 0);
            EXPECT_EQ(peer.tcpHandshakes(), 0);
        }
        EXPECT_EQ(peer.quicHandshakes(), 0);
        delete stream.data();
        testsupport::clearTestPins();
    }
    NetworkStream::setConnectionMode(NetworkStream::Dynamic);
    NetworkStream::setTiming(NetworkStreamTiming());

    // Tried once, remembered: one record of the library's error for all of them.
    const auto refused = log.withMessage("the QUIC layer's library cannot be opened: no media connection over QUIC");
    ASSERT_EQ(refused.size(), 1u) << describe(log.records());
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_EQ(refused[0].field("path"), QFile::encodeName(path).toStdString());
    EXPECT_NE(refused[0].field("error").find("invalid ELF header"), std::string::npos) << refused[0].field("error");
    EXPECT_EQ(log.count("opened the QUIC layer's library"), 0u);
}

} // namespace
