// Media-service streams against a loopback media server: QUIC with and
// without datagrams, the TLS twin on the same port, the fallback between them
// and the server's scripted misbehaviour.
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/network_stream.h"
#include "transport/network_transport.h"
#include "video/video_frame_data.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

namespace {

// The base timing for this suite. Tests that need another value take a copy, change one field and
// call setTiming() again before they open a stream. The watchdog and the upstream verification
// stay at 10 s, so neither fires in a test that is about something else, while pings come often
// enough to be answered within a test.
NetworkStreamTiming shortTiming()
{
    NetworkStreamTiming timing;
    timing.connectDelayMin = 10ms;
    timing.connectDelayMax = 30ms;
    timing.watchdog = 10s;
    timing.ping = 200ms;
    timing.upstreamVerification = 10s;
    timing.deleteDelayMin = 100ms;
    timing.deleteDelayMax = 200ms;
    return timing;
}

// What a stream reported, and whether it is still there.
struct Watch {
    // The spies attach to the constructor's parameter, which hides the member of the same name.
    // They record from here on, so a Watch has to be made right after the stream, before the event
    // loop runs; signals from inside the stream's own constructor are missed.
    explicit Watch(NetworkStream* stream)
        : stream(stream)
        , statuses(stream, &NetworkStream::statusChanged)
        , ids(stream, &NetworkStream::streamIdChanged)
        , errors(stream, &NetworkStream::serviceError)
        , types(stream, &NetworkStream::transportTypeChanged)
        , fallbacks(stream, &NetworkStream::fallbackAttempted)
        , audio(stream, &NetworkStream::audioDataOut)
        , video(stream, &NetworkStream::videoDataOut)
        , pongs(stream, &NetworkStream::pongReceived)
        , codecs(stream, &NetworkStream::codecListChanged)
    {
    }

    // Searches the whole history of status changes, so a state the stream passed through between
    // two polls still counts. A status the stream had from the start, without a signal, does not.
    bool seen(NetworkStream::StreamStatus status) const
    {
        for (const auto& args : statuses) {
            if (args[0].value<NetworkStream::StreamStatus>() == status)
                return true;
        }
        return false;
    }

    // Becomes null when the stream is deleted, while the spies below keep what they recorded. That
    // is why tests can still check errors and statuses after waitGone().
    QPointer<NetworkStream> stream;
    QSignalSpy statuses;
    QSignalSpy ids;
    QSignalSpy errors;
    QSignalSpy types;
    QSignalSpy fallbacks;
    QSignalSpy audio;
    QSignalSpy video;
    QSignalSpy pongs;
    QSignalSpy codecs;
};

// Holds any number of streams against the current peer. A test sets mode and timing first, then
// calls startPeer(), then open(), because the settings are read from static state and the URL
// comes from the peer.
class NetworkStreamPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    void SetUp() override
    {
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        NetworkStream::setTiming(shortTiming());
    }

    // Streams that are still alive are deleted first, then their records, then the peer they were
    // connected to. The static mode and timing go back to their defaults last, when no stream of
    // this test is left to use them.
    void TearDown() override
    {
        for (auto& watch : watches) {
            if (watch->stream)
                delete watch->stream.data();
        }
        watches.clear();
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    // Replaces the current peer, so streams opened earlier in the same test lose their server.
    // With pin set to false the new key is not pinned, which the pin mismatch test relies on; the
    // certificate itself still comes from the trusted authority.
    MediaServerTestPeer& startPeer(MediaServerTestPeer::Options options = {}, bool pin = true)
    {
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue(), options);
        if (pin)
            testsupport::pinPublicKeyOf(peer->certificate());
        return *peer;
    }

    // The reference stays valid when later calls grow the vector, because each Watch lives on the
    // heap behind its own pointer. Room and subroom are passed for upstreams and left empty for
    // downstreams.
    Watch& open(StreamDir::Type dir, StreamContent::Type content, const QString& streamId = QString())
    {
        MediaStreamInfo info;
        info.url = peer->url(streamId);
        info.content = content;
        info.dir = dir;
        info.streamAccessKey = "sak";
        const QString room = dir == StreamDir::Upstream ? QStringLiteral("room-1") : QString();
        const QString subroom = dir == StreamDir::Upstream ? QStringLiteral("lobby") : QString();
        watches.push_back(std::make_unique<Watch>(new NetworkStream(info, "join-token", room, subroom)));
        return *watches.back();
    }

    // Gives up after the timeout and returns false. A stream that is deleted before it goes live
    // also ends that way, since the null check keeps status() from being called on it.
    static bool waitLive(Watch& watch, std::chrono::milliseconds timeout = 10s)
    {
        return QTest::qWaitFor([&] { return watch.stream && watch.stream->status() == NetworkStream::Live; },
            static_cast<int>(timeout.count()));
    }

    // Waits for the deletion itself, not for a closing status, so once this returns true the
    // stream can emit nothing more and the spies hold their final counts.
    static bool waitGone(Watch& watch, std::chrono::milliseconds timeout = 10s)
    {
        return QTest::qWaitFor([&] { return watch.stream.isNull(); }, static_cast<int>(timeout.count()));
    }

    std::unique_ptr<MediaServerTestPeer> peer;
    std::vector<std::unique_ptr<Watch>> watches;
};

// One row of the parameterised test: the mode and the peer's datagram support go in, the transport
// type the streams must report comes out. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct Carriage {
    const char* name;
    NetworkStream::ConnectionMode mode;
    bool datagrams;
    NetworkStream::TransportType expected;
};

class NetworkStreamCarriageTest : public NetworkStreamPeerTest, public ::testing::WithParamInterface<Carriage> { };

} // namespace

// Sends audio and video up, lets the peer route them and compares what the two downstreams emit.
// The upstreams must be live first, because the downstreams are opened with the stream ids the
// server gave them.
TEST_P(NetworkStreamCarriageTest, MediaGoesUpstreamThroughThePeerToTheDownstream)
{
    const Carriage& c = GetParam();
    NetworkStream::setConnectionMode(c.mode);
    MediaServerTestPeer::Options options;
    options.datagrams = c.datagrams;
    startPeer(options);

    Watch& audioUp = open(StreamDir::Upstream, StreamContent::Audio);
    Watch& videoUp = open(StreamDir::Upstream, StreamContent::VideoFace);
    ASSERT_TRUE(waitLive(audioUp));
    ASSERT_TRUE(waitLive(videoUp));
    EXPECT_EQ(audioUp.stream->transportType(), c.expected);
    // Exactly one id may have been reported, since the downstream below is opened with it.
    ASSERT_EQ(audioUp.ids.count(), 1);
    Watch& audioDown = open(StreamDir::Downstream, StreamContent::Audio, audioUp.stream->streamId());
    Watch& videoDown = open(StreamDir::Downstream, StreamContent::VideoFace, videoUp.stream->streamId());
    ASSERT_TRUE(waitLive(audioDown));
    ASSERT_TRUE(waitLive(videoDown));
    EXPECT_EQ(audioDown.stream->streamId(), audioUp.stream->streamId());
    EXPECT_EQ(videoDown.stream->transportType(), c.expected);
    ASSERT_EQ(audioUp.types.count(), 1);
    EXPECT_EQ(audioUp.types[0][0].value<NetworkStream::TransportType>(), c.expected);

    // Each payload is sent once its predecessor arrived: datagrams may be lost, loopback rarely does.
    for (int i = 0; i < 5; ++i) {
        // Every block differs from the others, so a repeated or swapped payload fails the
        // comparison. Block 2, for example, is the byte 2 followed by 199 times 'c'.
        QByteArray block(200, static_cast<char>('a' + i));
        block[0] = static_cast<char>(i);
        audioUp.stream->audioDataIn(block);
        // The spy's count doubles as the index: after block i arrived there are i + 1 rows, and
        // row i is the one just sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return audioDown.audio.count() == i + 1; }, 5000)) << i;
        EXPECT_EQ(audioDown.audio[i][0].toByteArray(), block);
    }
    for (uint8_t layer = 0; layer < 3; ++layer) {
        // Layer 0 is the keyframe with timestamp 7; layers 1 and 2 follow with 90007 and 180007
        // and are no keyframes. Each field thus has a value of its own to be compared after the
        // trip.
        const VideoFrameData frame(
            VideoCodec::VP9, 90000u * layer + 7, layer == 0, QByteArray(600, 'A' + layer), layer);
        videoUp.stream->videoDataIn(frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return videoDown.video.count() == layer + 1; }, 5000)) << int(layer);
        const auto received = videoDown.video[layer][0].value<VideoFrameData>();
        EXPECT_EQ(received.videoData, frame.videoData);
        EXPECT_EQ(received.codec, VideoCodec::VP9);
        EXPECT_EQ(received.timestamp, frame.timestamp);
        EXPECT_EQ(received.keyframe, frame.keyframe);
        EXPECT_EQ(received.temporalLayer, frame.temporalLayer);
    }
    // Five audio blocks and three video frames; a higher number would mean that something was sent
    // or routed twice.
    EXPECT_EQ(peer->payloadsRouted(), 8);

    // Pings every 200 ms here; the peer's pongs give a plausible round trip.
    ASSERT_TRUE(audioUp.pongs.count() > 0 || audioUp.pongs.wait(5000));
    EXPECT_GE(audioUp.pongs[0][0].toInt(), 0);
    EXPECT_LT(audioUp.pongs[0][0].toInt(), 2000);
    EXPECT_EQ(audioUp.pongs[0][1].toInt(), 7);
    EXPECT_EQ(audioUp.pongs[0][2].toInt(), 9);
    EXPECT_EQ(audioUp.errors.count(), 0);
    EXPECT_EQ(audioUp.fallbacks.count(), 0);
}

// The Tcp row leaves the peer's datagram support on, so it is the mode alone that decides for TCP
// there. The last argument names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Carriages, NetworkStreamCarriageTest,
    ::testing::Values(Carriage { "QuicDatagrams", NetworkStream::Dynamic, true, NetworkStream::QUIC },
        Carriage { "QuicStreamOnly", NetworkStream::Dynamic, false, NetworkStream::QUIC },
        Carriage { "Tcp", NetworkStream::TcpOnly, true, NetworkStream::TCP }),
    [](const auto& info) { return std::string(info.param.name); });

// The peer does not answer QUIC but accepts TLS, so the stream has to switch by itself and still
// go live. The switch must be reported once and must not look like a disconnect.
TEST_F(NetworkStreamPeerTest, SilentQuicFallsBackToTlsOnTheSamePort)
{
    MediaServerTestPeer::Options options;
    options.quicSilent = true;
    startPeer(options);
    QElapsedTimer clock;
    clock.start();
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    // Waiting for a fresh signal is enough here: the event loop has not run since the stream was
    // created, so the time-out cannot have fired yet.
    ASSERT_TRUE(up.fallbacks.wait(10000));
    EXPECT_GE(clock.elapsed(), 1900); // a coarse timer may fire up to 5 % early
    EXPECT_EQ(up.fallbacks[0][0].toString(), "timeout");
    EXPECT_EQ(up.fallbacks[0][1].toInt(), 0);
    EXPECT_EQ(up.fallbacks[0][2].toString(), "QUIC connection timed out");
    ASSERT_TRUE(waitLive(up));
    EXPECT_EQ(up.stream->transportType(), NetworkStream::TCP);
    // The first type reported is already TCP, because a transport is announced once it is
    // connected and QUIC did not get that far.
    ASSERT_GE(up.types.count(), 1);
    EXPECT_EQ(up.types[0][0].value<NetworkStream::TransportType>(), NetworkStream::TCP);
    EXPECT_FALSE(up.seen(NetworkStream::Disconnected));
    EXPECT_EQ(peer->tcpHandshakes(), 1);
    EXPECT_EQ(peer->quicHandshakes(), 0);

    // A failure after the fallback ends the stream; it does not fall back again.
    peer->closeAll();
    ASSERT_TRUE(waitGone(up));
    EXPECT_EQ(up.fallbacks.count(), 1);
    EXPECT_EQ(peer->tcpHandshakes(), 1);
}

// The same silent peer as in the fallback test, but with the fallback switched off: the time-out
// becomes an error and the TLS side must see no handshake.
TEST_F(NetworkStreamPeerTest, QuicOnlyNeverFallsBack)
{
    NetworkStream::setConnectionMode(NetworkStream::QuicOnly);
    MediaServerTestPeer::Options options;
    options.quicSilent = true;
    startPeer(options);
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    // Looks through the recorded statuses instead of asking the stream, which may have moved on
    // from Error or been deleted by the next poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return up.seen(NetworkStream::Error); }, 10000));
    ASSERT_EQ(up.errors.count(), 1);
    const auto info = up.errors[0][0].value<ErrorInfo>();
    EXPECT_EQ(info.method, "socketError");
    EXPECT_EQ(info.status, "connection timeout");
    EXPECT_EQ(info.error, "QUIC connection timed out with TCP fallback disabled");
    EXPECT_EQ(info.endpoint, "127.0.0.1");
    ASSERT_TRUE(waitGone(up));
    EXPECT_EQ(up.fallbacks.count(), 0);
    // Checked again after the deletion, so that closing the stream adds no second error to the
    // first.
    EXPECT_EQ(up.errors.count(), 1);
    EXPECT_EQ(peer->tcpHandshakes(), 0);
}

TEST_F(NetworkStreamPeerTest, TcpOnlyStartsOnTcpWithoutAQuicTimer)
{
    NetworkStream::setConnectionMode(NetworkStream::TcpOnly);
    MediaServerTestPeer::Options options;
    options.quicSilent = true;
    startPeer(options);
    Watch& up = open(StreamDir::Upstream, StreamContent::VideoScreen);
    // Read before the event loop runs, so the type is settled on construction and not by a
    // connection attempt.
    EXPECT_EQ(up.stream->transportType(), NetworkStream::TCP);
    ASSERT_TRUE(waitLive(up));
    EXPECT_EQ(peer->tcpHandshakes(), 1);
    // Long past the QUIC time-out: still live, nothing fell back.
    QTest::qWait(2300);
    EXPECT_EQ(up.stream->status(), NetworkStream::Live);
    EXPECT_EQ(up.fallbacks.count(), 0);
    // What the peer received shows the request as it went over the wire: sent once, over TLS, with
    // the content type, room, subroom and token given to open().
    const auto requests = peer->received([](const auto& msg) { return msg.has_upstreamrequest(); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].quic);
    EXPECT_EQ(requests[0].msg.upstreamrequest().streamcontenttype(), common::VIDEO_SCREEN);
    EXPECT_EQ(requests[0].msg.upstreamrequest().roomid(), "room-1");
    EXPECT_EQ(requests[0].msg.upstreamrequest().subroomid(), "lobby");
    EXPECT_EQ(requests[0].msg.upstreamrequest().accesstoken(), "join-token");
}

// Runs several server replies through one loop. A row names the status to wait for and whether the
// stream survives; the rows that do not survive must end without going live and without a
// fallback.
TEST_F(NetworkStreamPeerTest, ServerScripts)
{
    struct Case {
        const char* name;
        MediaServerTestPeer::Options options;
        bool live;
        NetworkStream::StreamStatus seen;
    };
    MediaServerTestPeer::Options error1000;
    error1000.replyStatus = 1000;
    MediaServerTestPeer::Options warning750;
    warning750.welcomeStatus = 750;
    MediaServerTestPeer::Options version2;
    version2.wireVersion = 2;
    const Case cases[] = {
        { "1000 on the reply", error1000, false, NetworkStream::Error },
        { "750 on the welcome", warning750, true, NetworkStream::Live },
        { "wire version 2", version2, false, NetworkStream::Closing },
    };
    for (const Case& c : cases) {
        // Each row starts with an empty log, so the check after the loop sees the records of the
        // last row alone. The wire version row therefore has to stay last.
        LogCapture::instance().clear();
        startPeer(c.options);
        Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return up.seen(c.seen); }, 10000)) << c.name;
        // A surviving stream is left open here. The next round replaces its peer, and TearDown()
        // deletes the stream if it still exists by then.
        if (c.live) {
            EXPECT_EQ(LogCapture::instance().count("received a warning"), 1u) << c.name;
            continue;
        }
        ASSERT_TRUE(waitGone(up)) << c.name;
        EXPECT_FALSE(up.seen(NetworkStream::Live)) << c.name;
        EXPECT_EQ(up.fallbacks.count(), 0) << c.name;
    }
    EXPECT_EQ(LogCapture::instance().count("wire version reported by server is not supported by this client"), 1u);
}

TEST_F(NetworkStreamPeerTest, GoAwayWhileLiveSendsADisconnectAndEnds)
{
    startPeer();
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    ASSERT_TRUE(waitLive(up));
    peer->sendToAll(MediaServerTestPeer::status(502));
    ASSERT_TRUE(waitGone(up));
    // The stream may be gone before the peer has read its last message, so the disconnect is
    // waited for separately.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !peer->received([](const auto& msg) { return msg.has_disconnect(); }).empty(); }, 5000));
    const auto disconnects = peer->received([](const auto& msg) { return msg.has_disconnect(); });
    EXPECT_EQ(disconnects[0].msg.disconnect().reason(), mediaService::DONE);
}

// Covers both transports, since each has its own handshake. The peer's record is read after the
// stream is gone, when nothing more can be sent, so an empty record means the join token did not
// leave the client.
TEST_F(NetworkStreamPeerTest, PinMismatchClosesBeforeAnythingIsSent)
{
    for (const auto mode : { NetworkStream::Dynamic, NetworkStream::TcpOnly }) {
        NetworkStream::setConnectionMode(mode);
        startPeer({}, false);
        Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return up.seen(NetworkStream::Closing); }, 10000));
        ASSERT_TRUE(waitGone(up));
        EXPECT_TRUE(peer->received().empty());
        EXPECT_EQ(up.fallbacks.count(), 0);
        EXPECT_FALSE(up.seen(NetworkStream::Live));
    }
}

// Two upstreams differ in one point: the confirmed one gets its own id back through
// setVerifiedUpstreamId(), the other does not. With the limit at 400 ms the second must end while
// the first stays live.
TEST_F(NetworkStreamPeerTest, UpstreamVerification)
{
    NetworkStreamTiming timing = shortTiming();
    timing.upstreamVerification = 400ms;
    NetworkStream::setTiming(timing);
    startPeer();
    Watch& unconfirmed = open(StreamDir::Upstream, StreamContent::Audio);
    Watch& confirmed = open(StreamDir::Upstream, StreamContent::Audio);
    // Connected before the event loop runs, so the id cannot be missed. The stream is also the
    // context object, so the connection ends with it.
    QObject::connect(confirmed.stream, &NetworkStream::streamIdChanged, confirmed.stream,
        [&](const QString& id) { confirmed.stream->setVerifiedUpstreamId(id); });
    ASSERT_TRUE(waitLive(unconfirmed));
    ASSERT_TRUE(waitLive(confirmed));
    ASSERT_TRUE(waitGone(unconfirmed, 5s));
    EXPECT_EQ(LogCapture::instance().count("upstream verification timed out"), 1u);
    // Longer than the 400 ms limit, so a verification timer still running on the confirmed stream
    // would have fired by now.
    QTest::qWait(600);
    ASSERT_FALSE(confirmed.stream.isNull());
    EXPECT_EQ(confirmed.stream->status(), NetworkStream::Live);
    // An empty confirmation after a real one: the engine removed the upstream.
    confirmed.stream->setVerifiedUpstreamId(QString());
    ASSERT_TRUE(waitGone(confirmed));
}

TEST_F(NetworkStreamPeerTest, UnexpectedDisconnectDeletesAfterTheDelayAndNothingReconnects)
{
    for (const auto mode : { NetworkStream::Dynamic, NetworkStream::TcpOnly }) {
        NetworkStream::setConnectionMode(mode);
        startPeer();
        Watch& down = open(StreamDir::Downstream, StreamContent::Audio, "some-stream");
        ASSERT_TRUE(waitLive(down));
        // The total over both transports, so a reconnect shows up whichever one it would use.
        const int handshakes = peer->quicHandshakes() + peer->tcpHandshakes();
        QElapsedTimer clock;
        peer->closeAll();
        ASSERT_TRUE(QTest::qWaitFor([&] { return down.seen(NetworkStream::Disconnected); }, 10000));
        // Started when the disconnect is noticed, which can be slightly after it happened. The
        // check below therefore asks for 90 ms and not for the full 100 ms of the shortest delete
        // delay.
        clock.start();
        ASSERT_TRUE(waitGone(down));
        EXPECT_GE(clock.elapsed(), 90);
        EXPECT_EQ(down.fallbacks.count(), 0);
        // A connection attempt starts within 30 ms at most with this timing, so 200 ms are enough
        // to notice one.
        QTest::qWait(200);
        EXPECT_EQ(peer->quicHandshakes() + peer->tcpHandshakes(), handshakes);
    }
}

// The connection itself succeeds, so neither the QUIC time-out nor a fallback can end the wait;
// the watchdog has to. It is cut to 600 ms here, and its error must be the one reported.
TEST_F(NetworkStreamPeerTest, ServerThatNeverWelcomesMeetsTheWatchdog)
{
    NetworkStreamTiming timing = shortTiming();
    timing.watchdog = 600ms;
    NetworkStream::setTiming(timing);
    MediaServerTestPeer::Options options;
    options.sendWelcome = false;
    startPeer(options);
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    ASSERT_TRUE(waitGone(up));
    ASSERT_EQ(up.errors.count(), 1);
    const auto info = up.errors[0][0].value<ErrorInfo>();
    EXPECT_EQ(info.method, "mediaServer");
    EXPECT_EQ(info.status, "watchdog_timeout");
    EXPECT_EQ(info.endpoint, "127.0.0.1");
    EXPECT_EQ(info.endpointIP, "127.0.0.1");
    EXPECT_FALSE(up.seen(NetworkStream::Live));
}

// A control frame that arrives in pieces must be put together even though payloads arrive between
// the pieces, and those payloads must come out whole and in order.
TEST_F(NetworkStreamPeerTest, LargeControlFrameSplitWithDatagramsBetween)
{
    // No pings: the peer's pongs would land between the pieces on the stream.
    NetworkStreamTiming timing = shortTiming();
    timing.ping = 600s;
    NetworkStream::setTiming(timing);
    startPeer();
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    ASSERT_TRUE(waitLive(up));
    mediaService::ControlMsgFromServer list;
    // Makes the message large: 30000 entries of each of two codecs. The check below expects them
    // to come out as one signal with the two codecs.
    for (int i = 0; i < 60000; ++i)
        list.mutable_updatecodeclist()->add_codecs(i % 2 ? mediaService::VP8 : mediaService::OPUS);
    std::vector<QByteArray> payloads;
    for (int i = 0; i < 3; ++i)
        payloads.push_back(MediaServerTestPeer::payloadFrame(QByteArray(100, static_cast<char>('p' + i))));
    peer->sendSplitToAll(list, payloads, 150ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return up.codecs.count() == 1; }, 10000));
    EXPECT_EQ(up.codecs[0][0].value<MediaCodecs>(), (MediaCodecs { Media::Codec::VP8, Media::Codec::Opus }));
    // The stream is an upstream, yet payloads the server sends to it are still emitted as audio,
    // so one stream is enough for this test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return up.audio.count() == 3; }, 5000));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(up.audio[i][0].toByteArray(), QByteArray(100, static_cast<char>('p' + i)));
    EXPECT_EQ(up.stream->status(), NetworkStream::Live);
    EXPECT_EQ(up.stream->droppedDatagrams(), 0u);
}

// Checks on both sides of the current limit which channel a payload takes, and that it arrives
// unchanged either way. The limit is measured at run time, because it depends on how far path
// discovery got.
TEST_F(NetworkStreamPeerTest, PayloadsAboveTheDatagramLimitTakeTheStreamAndTheLimitGrows)
{
    startPeer();
    Watch& up = open(StreamDir::Upstream, StreamContent::Audio);
    ASSERT_TRUE(waitLive(up));
    ASSERT_EQ(up.stream->transportType(), NetworkStream::QUIC);
    Watch& down = open(StreamDir::Downstream, StreamContent::Audio, up.stream->streamId());
    ASSERT_TRUE(waitLive(down));

    // Path-MTU discovery on loopback lifts the limit above what a 1200-byte packet
    // carries, a step per round trip; the rows at the limit wait until it settled.
    NetworkTransport* transport = up.stream->transport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->datagramLimit() > 1200; }, 10000));
    // Ends once the limit stayed the same over a 300 ms wait. If it reads 1300, then 1400, then
    // 1400 again, the loop waits twice and stops.
    for (qint64 previous = 0; previous != transport->datagramLimit();) {
        previous = transport->datagramLimit();
        QTest::qWait(300);
    }
    const qint64 limit = transport->datagramLimit();
    EXPECT_LT(limit, 1452);

    // Bodies of 126 to 8189 bytes take a 2-byte header.
    struct Row {
        qsizetype frameSize;
        bool datagram;
    } const rows[] = {
        { static_cast<qsizetype>(limit), true },
        { static_cast<qsizetype>(limit + 1), false },
        { 1200, true }, // above the starting limit
        { 8000, false },
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // A copy, while the counters after the call are bound by reference. With a reference here
        // as well, both could show the same values and the differences would be 0.
        const NetworkStream::PayloadCounters before = up.stream->payloadCounters();
        // The row gives the size of the whole frame, so the 2 header bytes come off: 1200 means a
        // body of 1198 bytes, and 8000 one of 7998, still within the range of that header.
        QByteArray block(rows[i].frameSize - 2, static_cast<char>('a' + i));
        up.stream->audioDataIn(block);
        const NetworkStream::PayloadCounters& after = up.stream->payloadCounters();
        // Read right after audioDataIn() without waiting, so the choice between datagram and
        // stream has to be counted within the call itself.
        EXPECT_EQ(after.datagrams - before.datagrams, rows[i].datagram ? 1u : 0u) << i;
        EXPECT_EQ(after.aboveDatagramLimit - before.aboveDatagramLimit, rows[i].datagram ? 0u : 1u) << i;
        // Whole, byte for byte, whichever channels carried it up and down.
        ASSERT_TRUE(QTest::qWaitFor([&] { return down.audio.count() == static_cast<int>(i) + 1; }, 5000)) << i;
        EXPECT_EQ(down.audio[static_cast<qsizetype>(i)][0].toByteArray(), block) << i;
    }
    // Asks for one datagram at least and not for a fixed number, because the counters above
    // already prove the client's choice for each row.
    EXPECT_GE(peer->datagramsRouted(), 1);
    EXPECT_EQ(up.errors.count(), 0);
}
