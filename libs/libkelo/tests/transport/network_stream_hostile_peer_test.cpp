// Media-service streams against media servers that misbehave: a flood of
// frames the client cannot use, and a server that floods pings and never reads
// the answers.
#include "event_waits.h"
#include "flood_measures.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/network_stream.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::loggedBytes;
using testsupport::MediaServerTestPeer;
using testsupport::MemoryPeak;
using testsupport::StallMeter;
using testsupport::waitUntil;

namespace {

// Runs one stream at a time against one peer, with connect and delete delays cut to fractions of a
// second. startPeer() has to come before open(), which takes the URL from the peer.
class NetworkStreamHostilePeerTest : public ::testing::Test {
protected:
    // Runs once for the suite. The authority trusted here is the one that issues the peer's
    // certificate in startPeer(), so the certificate check can succeed.
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    // Connection mode and timing are static settings of NetworkStream, so they are set before
    // open() creates a stream. TearDown() puts the defaults back for later tests in the same
    // process.
    void SetUp() override
    {
        LogCapture::instance().clear();
        NetworkStream::setConnectionMode(NetworkStream::TcpOnly);
        NetworkStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        NetworkStream::setTiming(timing);
    }

    // A stream that outlived the test is deleted while its peer still exists, so it does not react
    // to the peer going away. The pointer is null if the stream was already deleted.
    void TearDown() override
    {
        if (stream)
            delete stream.data();
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    MediaServerTestPeer& startPeer(MediaServerTestPeer::Options options = {})
    {
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue(), options);
        testsupport::pinPublicKeyOf(peer->certificate());
        return *peer;
    }

    // The stream is held through a QPointer, which does not own it: either the stream ends by
    // itself or TearDown() deletes it.
    NetworkStream* open(StreamDir::Type dir, StreamContent::Type content, const QString& streamId = QString())
    {
        MediaStreamInfo info;
        info.url = peer->url(streamId);
        info.content = content;
        info.dir = dir;
        info.streamAccessKey = "sak";
        stream = new NetworkStream(info, "join-token", QStringLiteral("room-1"), QStringLiteral("lobby"));
        return stream;
    }

    // The null check comes first on every poll, because a stream that fails can be deleted during
    // the wait.
    bool waitLive()
    {
        return waitUntil([&] { return stream && stream->status() == NetworkStream::Live; }, 10s);
    }

    std::unique_ptr<MediaServerTestPeer> peer;
    QPointer<NetworkStream> stream;
};

// Takes the latest error, or an empty string while there is none, so a test can poll it before the
// first signal arrives.
std::string statusOf(const QSignalSpy& errors)
{
    return errors.isEmpty() ? std::string() : errors.last()[0].value<ErrorInfo>().status;
}

} // namespace

TEST_F(NetworkStreamHostilePeerTest, AFloodOfUnusableFramesIsCutOffAtTheBoundWithLittleLog)
{
    startPeer();
    open(StreamDir::Downstream, StreamContent::VideoFace, QStringLiteral("stream-9"));
    QSignalSpy errors(stream, &NetworkStream::serviceError);
    ASSERT_TRUE(waitLive());
    // Drops the records of the connection setup, so the counts below cover the flood alone.
    LogCapture::instance().clear();

    // Empty control messages and video payloads too short to hold a frame.
    mediaService::ControlMsgFromServer warning = MediaServerTestPeer::status(600);
    QByteArray batch;
    // Each round adds three pieces, so one batch holds 900 of them, and the timer sends a batch
    // every 2 ms at best.
    for (int i = 0; i < 300; ++i)
        batch += QByteArray(1, '\x01') + MediaServerTestPeer::payloadFrame(QByteArray(1, '\0'))
            + MediaServerTestPeer::frame(warning);
    StallMeter stalls;
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] { peer->sendRawToAll(batch); });
    flood.start(2);

    ASSERT_TRUE(waitUntil([&] { return statusOf(errors) == "invalid_frames"; }, 10s))
        << describe(LogCapture::instance().all());
    flood.stop();
    EXPECT_TRUE(waitUntil([&] { return stream.isNull() || stream->status() != NetworkStream::Live; }, 3s));
    EXPECT_TRUE(waitUntil([&] { return peer->openConnections() == 0; }, 5s));
    EXPECT_EQ(
        LogCapture::instance().count("too many frames from the media server the client cannot use, closing the stream"),
        1u);
    // One batch alone carries 300 warnings, so fewer than 20 records shows that repeated warnings
    // are held back in the log.
    EXPECT_LT(LogCapture::instance().count("received a warning"), 20u);
    EXPECT_LT(loggedBytes(), 1'000'000u);
    EXPECT_LT(stalls.longestMs(), 100);
}

TEST_F(NetworkStreamHostilePeerTest, AServerThatFloodsPingsAndNeverReadsIsCutOffWithoutMemoryGrowth)
{
    MediaServerTestPeer::Options options;
    options.readWhenLive = false;
    startPeer(options);
    open(StreamDir::Upstream, StreamContent::Audio);
    QSignalSpy errors(stream, &NetworkStream::serviceError);
    ASSERT_TRUE(waitLive());

    // The server floods pings from now on; the stream's pongs stay unread.
    MemoryPeak memory;
    QElapsedTimer flooded;
    flooded.start();

    ASSERT_TRUE(waitUntil([&] { return statusOf(errors) == "write_backlog"; }, 25s))
        << describe(LogCapture::instance().all());
    EXPECT_LT(memory.growth(), 20 * 1024 * 1024);
    // Dropping starts again each time the queue drained below a quarter of the bound (the
    // peer's QUIC stack still takes bytes the server never reads); a few warnings a second at most.
    const size_t dropping
        = LogCapture::instance().count("media server does not read what the client sends, dropping pings and media");
    EXPECT_GE(dropping, 1u);
    // Allows three records for each second begun: after 4500 ms that is 3 * (4 + 1) = 15.
    EXPECT_LE(dropping, 3u * static_cast<size_t>(flooded.elapsed() / 1000 + 1)) << flooded.elapsed() << " ms";
    EXPECT_EQ(LogCapture::instance().count("media server left too much unread, closing the connection"), 1u);
    EXPECT_TRUE(waitUntil([&] { return stream.isNull(); }, 5s));
}

TEST_F(NetworkStreamHostilePeerTest, RecordsOfAWholeStreamNeverShowTheUrlsSecrets)
{
    startPeer();
    // A downstream names its upstream's URL in two more records.
    for (StreamDir::Type dir : { StreamDir::Upstream, StreamDir::Downstream }) {
        SCOPED_TRACE(dir == StreamDir::Upstream ? "upstream" : "downstream");
        LogCapture::instance().clear();
        MediaStreamInfo info;
        info.url = peer->url(QStringLiteral("stream-3"));
        info.url.setUserInfo(QStringLiteral("bob:s3cret-P"));
        // The value is spelled with a zero, T0KEN, unlike the key TOKEN, so the search below finds
        // a leaked value but not a logged parameter name. One search covers both the query and the
        // fragment.
        info.url.setQuery(QStringLiteral("TOKEN=T0KEN-Q&x=1"));
        info.url.setFragment(QStringLiteral("/join?password=T0KEN-F"));
        info.content = StreamContent::Audio;
        info.dir = dir;
        stream = new NetworkStream(info, "join-token", QStringLiteral("room-1"), QStringLiteral("lobby"));
        ASSERT_TRUE(waitLive());
        QTest::qWait(200);
        stream->shutdownAndDestroy();
        // The next round overwrites the pointer, so the old stream has to be gone first;
        // TearDown() could no longer reach it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isNull(); }, 5000));
        const auto records = LogCapture::instance().records();
        // Guards against an empty pass: without records the loop below would check nothing.
        ASSERT_GT(records.size(), 5u);
        for (const auto& rec : records) {
            SCOPED_TRACE(rec.text);
            EXPECT_EQ(rec.text.find("s3cret-P"), std::string::npos);
            EXPECT_EQ(rec.text.find("T0KEN"), std::string::npos);
        }
    }
}
