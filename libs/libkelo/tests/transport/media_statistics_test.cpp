// Statistics of one media stream: the figures it derives from a stream's
// counters and a decoder's ticks, and its binding to real network streams,
// alone and against a loopback media server.
#include "audio/audio_decoder.h"
#include "backend/error_info.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/media_statistics.h"
#include "transport/network_stream.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

namespace {

// The names of the signals a statistics object emits, in emission order.
struct SignalLog {
    explicit SignalLog(MediaStatistics* stats)
    {
        watch(stats, &MediaStatistics::streamUrlChanged, "streamUrl");
        watch(stats, &MediaStatistics::streamIdChanged, "streamId");
        watch(stats, &MediaStatistics::serverVersionChanged, "serverVersion");
        watch(stats, &MediaStatistics::isUpstreamChanged, "isUpstream");
        watch(stats, &MediaStatistics::bitrateSentChanged, "bitrateSent");
        watch(stats, &MediaStatistics::bitrateReceivedChanged, "bitrateReceived");
        watch(stats, &MediaStatistics::totalBytesSentChanged, "totalBytesSent");
        watch(stats, &MediaStatistics::totalBytesReceivedChanged, "totalBytesReceived");
        watch(stats, &MediaStatistics::roundTripTimeChanged, "roundTripTime");
        watch(stats, &MediaStatistics::serverRoundTripTimeChanged, "serverRoundTripTime");
        watch(stats, &MediaStatistics::upstreamRoundTripTimeChanged, "upstreamRoundTripTime");
        watch(stats, &MediaStatistics::packetLossChanged, "packetLoss");
        watch(stats, &MediaStatistics::jitterBufferDepthChanged, "jitterBufferDepth");
        watch(stats, &MediaStatistics::lastErrorChanged, "lastError");
        watch(stats, &MediaStatistics::totalLostFramesChanged, "totalLostFrames");
        watch(stats, &MediaStatistics::transportTypeChanged, "transportType");
    }

    template <class Signal> void watch(MediaStatistics* stats, Signal signal, const char* name)
    {
        QObject::connect(stats, signal, stats, [this, name](auto&&...) { names << QString::fromLatin1(name); });
    }

    // The names emitted since the last call.
    QStringList take() { return std::exchange(names, {}); }

    QStringList names;
};

// A stream whose connect delay never ends: only what a test emits on it happens.
class MediaStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = 1h;
        timing.connectDelayMax = 1h + 1ms;
        NetworkStream::setTiming(timing);
    }

    void TearDown() override { NetworkStream::setTiming(NetworkStreamTiming()); }

    static std::unique_ptr<NetworkStream> idleStream(
        const QString& id, StreamDir::Type dir, const QString& url = QStringLiteral("https://media.example:4433/s"))
    {
        MediaStreamInfo info;
        info.id = id;
        info.url = QUrl(url);
        info.dir = dir;
        info.content = StreamContent::Audio;
        return std::make_unique<NetworkStream>(info, "join-token", QString(), QString());
    }
};

} // namespace

TEST_F(MediaStatisticsTest, UnboundStaysZeroAndQuiet)
{
    MediaStatistics stats;
    SignalLog log(&stats);
    EXPECT_FALSE(stats.updateTimer().isActive());
    EXPECT_EQ(stats.updateTimer().interval(), 1000);
    QTest::qWait(50);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(stats.streamUrl(), QString());
    EXPECT_EQ(stats.streamId(), QString());
    EXPECT_EQ(stats.lastError(), QString());
    EXPECT_FALSE(stats.isUpstream());
    EXPECT_EQ(stats.serverVersion(), 0);
    EXPECT_EQ(stats.bitrateSent(), 0.0);
    EXPECT_EQ(stats.bitrateReceived(), 0.0);
    EXPECT_EQ(stats.totalBytesSent(), 0);
    EXPECT_EQ(stats.totalBytesReceived(), 0);
    EXPECT_EQ(stats.roundTripTime(), 0);
    EXPECT_EQ(stats.packetLoss(), 0.0);
    EXPECT_EQ(stats.jitterBufferDepth(), 0.0);
    EXPECT_EQ(stats.totalLostFrames(), 0u);
    EXPECT_EQ(stats.transportType(), NetworkStream::Unknown);
}

TEST_F(MediaStatisticsTest, BitratesSmoothTheLastSecond)
{
    MediaStatistics stats;
    SignalLog log(&stats);
    stats.onBytesSent(600);
    stats.onBytesSent(400);
    stats.onBytesReceived(250);
    EXPECT_TRUE(log.take().isEmpty()) << "byte reports publish nothing by themselves";

    const struct {
        float sent;
        float received;
    } steps[] = { { 7200.f, 1800.f }, { 720.f, 180.f }, { 72.f, 18.f } };
    for (const auto& step : steps) {
        stats.onUpdateStatistics();
        EXPECT_FLOAT_EQ(stats.bitrateSent(), step.sent);
        EXPECT_FLOAT_EQ(stats.bitrateReceived(), step.received);
        EXPECT_EQ(stats.totalBytesSent(), 1000);
        EXPECT_EQ(stats.totalBytesReceived(), 250);
        // Every update announces all four figures, whether they changed or not.
        EXPECT_EQ(
            log.take(), QStringList({ "bitrateSent", "bitrateReceived", "totalBytesSent", "totalBytesReceived" }));
    }
}

TEST_F(MediaStatisticsTest, ByteTotalsWrapWhileRatesStayRight)
{
    MediaStatistics stats;
    stats.onBytesSent(INT_MAX);
    stats.onBytesSent(1);
    stats.onBytesReceived(INT_MAX);
    stats.onBytesReceived(INT_MAX);
    stats.onBytesReceived(2);
    stats.onUpdateStatistics();
    EXPECT_EQ(stats.totalBytesSent(), INT_MIN);
    EXPECT_EQ(stats.totalBytesReceived(), 0);
    EXPECT_FLOAT_EQ(stats.bitrateSent(), 0.9f * 2147483648.f * 8.f);
    EXPECT_FLOAT_EQ(stats.bitrateReceived(), 0.9f * 4294967296.f * 8.f);

    stats.onBytesSent(100);
    stats.onUpdateStatistics();
    EXPECT_EQ(stats.totalBytesSent(), INT_MIN + 100);
    EXPECT_FLOAT_EQ(stats.bitrateSent(), 0.9f * 800.f + 0.1f * (0.9f * 2147483648.f * 8.f));
}

TEST_F(MediaStatisticsTest, PongsAnnounceOnlyChangedRoundTrips)
{
    MediaStatistics stats;
    SignalLog log(&stats);
    const struct {
        int rtt, server, upstream;
        QStringList expected;
    } cases[] = {
        { 30, 10, 5, { "roundTripTime", "serverRoundTripTime", "upstreamRoundTripTime" } },
        { 30, 10, 5, {} },
        { 30, 12, 5, { "serverRoundTripTime" } },
        { 31, 12, 0, { "roundTripTime", "upstreamRoundTripTime" } },
    };
    for (const auto& c : cases) {
        stats.onPongReceived(c.rtt, c.server, c.upstream);
        EXPECT_EQ(log.take(), c.expected) << c.rtt << "/" << c.server << "/" << c.upstream;
        EXPECT_EQ(stats.roundTripTime(), c.rtt);
        EXPECT_EQ(stats.serverRoundTripTime(), c.server);
        EXPECT_EQ(stats.upstreamRoundTripTime(), c.upstream);
    }
}

TEST_F(MediaStatisticsTest, TicksFillAWindowOfHundred)
{
    MediaStatistics stats;
    SignalLog log(&stats);
    stats.onJitterBufferTick(false, 30);
    EXPECT_FLOAT_EQ(stats.jitterBufferDepth(), 0.3f);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 0.f);
    EXPECT_EQ(stats.totalLostFrames(), 0u);
    EXPECT_EQ(log.take(), QStringList({ "jitterBufferDepth", "packetLoss", "totalLostFrames" }));

    // Once 100 ticks of depth 4 have pushed the first one out, the mean is 4.
    for (int i = 0; i < 100; ++i)
        stats.onJitterBufferTick(false, 4);
    EXPECT_FLOAT_EQ(stats.jitterBufferDepth(), 4.f);
}

TEST_F(MediaStatisticsTest, ALostFrameCountsOnceAndLeavesTheWindowAfterHundredTicks)
{
    MediaStatistics stats;
    stats.onJitterBufferTick(true, 0);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 1.f);
    EXPECT_EQ(stats.totalLostFrames(), 1u);
    for (int i = 0; i < 99; ++i) {
        stats.onJitterBufferTick(false, 0);
        ASSERT_FLOAT_EQ(stats.packetLoss(), 1.f) << "tick " << i + 2;
    }
    EXPECT_EQ(stats.totalLostFrames(), 1u);
    stats.onJitterBufferTick(false, 0);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 0.f);
    EXPECT_EQ(stats.totalLostFrames(), 1u);

    // Lost frames add up one by one; the loss is the share in the window.
    for (int i = 0; i < 25; ++i)
        stats.onJitterBufferTick(i % 5 == 0, 2);
    EXPECT_EQ(stats.totalLostFrames(), 6u);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 5.f);
    EXPECT_FLOAT_EQ(stats.jitterBufferDepth(), 0.5f);
}

TEST_F(MediaStatisticsTest, ResetZeroesFiguresSilentlyAndKeepsTheStream)
{
    MediaStatistics stats;
    auto stream = idleStream("up-1", StreamDir::Upstream);
    stats.setNetworkStream(stream.get());
    stats.setServerVersion(12);
    stats.onBytesSent(5000);
    stats.onBytesReceived(700);
    stats.onUpdateStatistics();
    stats.onPongReceived(1, 2, 3);
    stats.onJitterBufferTick(true, 8);

    SignalLog log(&stats);
    stats.reset();
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(stats.bitrateSent(), 0.0);
    EXPECT_EQ(stats.bitrateReceived(), 0.0);
    EXPECT_EQ(stats.totalBytesSent(), 0);
    EXPECT_EQ(stats.totalBytesReceived(), 0);
    EXPECT_EQ(stats.roundTripTime(), 0);
    EXPECT_EQ(stats.serverRoundTripTime(), 0);
    EXPECT_EQ(stats.upstreamRoundTripTime(), 0);
    EXPECT_EQ(stats.packetLoss(), 0.0);
    EXPECT_EQ(stats.jitterBufferDepth(), 0.0);
    EXPECT_EQ(stats.totalLostFrames(), 0u);
    EXPECT_EQ(stats.streamId(), "up-1");
    EXPECT_EQ(stats.streamUrl(), "https://media.example:4433/s");
    EXPECT_TRUE(stats.isUpstream());
    EXPECT_EQ(stats.serverVersion(), 12);
    EXPECT_TRUE(stats.updateTimer().isActive());

    // The marks were reset too: the next second counts from zero.
    stats.onBytesSent(10);
    stats.onUpdateStatistics();
    EXPECT_FLOAT_EQ(stats.bitrateSent(), 72.f);
    // A tick after the reset sees a clean window.
    stats.onJitterBufferTick(false, 0);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 0.f);
}

TEST_F(MediaStatisticsTest, BindingTakesTheStreamsFiguresAndStartsTheUpdate)
{
    MediaStatistics stats;
    SignalLog log(&stats);
    stats.setNetworkStream(nullptr);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_FALSE(stats.updateTimer().isActive());

    auto down = idleStream("down-1", StreamDir::Downstream, "https://media.example/a b");
    stats.setNetworkStream(down.get());
    EXPECT_EQ(log.take(), QStringList({ "streamUrl", "isUpstream", "transportType", "streamId" }));
    EXPECT_EQ(stats.streamUrl(), "https://media.example/a b");
    EXPECT_FALSE(stats.isUpstream());
    EXPECT_EQ(stats.streamId(), "down-1");
    EXPECT_EQ(stats.transportType(), down->transportType());
    EXPECT_TRUE(stats.updateTimer().isActive());

    // The stream's own signals feed the figures.
    emit down->bytesReceived(300);
    emit down->bytesSent(-1); // a failed write is reported with its negative result
    emit down->bytesSent(41);
    emit down->serverVersionReceived(4711);
    emit down->serverVersionReceived(4711);
    emit down->streamIdChanged("down-1b");
    emit down->transportTypeChanged(NetworkStream::TCP);
    emit down->transportTypeChanged(NetworkStream::TCP);
    emit down->pongReceived(20, 7, 9);
    EXPECT_EQ(log.take(),
        QStringList({ "serverVersion", "streamId", "transportType", "roundTripTime", "serverRoundTripTime",
            "upstreamRoundTripTime" }));
    stats.onUpdateStatistics();
    EXPECT_EQ(stats.totalBytesReceived(), 300);
    EXPECT_EQ(stats.totalBytesSent(), 40);
    EXPECT_EQ(stats.serverVersion(), 4711);
    EXPECT_EQ(stats.transportType(), NetworkStream::TCP);
    log.take();

    // A second stream with the same id: no id signal, the rest all the same.
    auto up = idleStream("down-1b", StreamDir::Upstream);
    stats.setNetworkStream(up.get());
    EXPECT_EQ(log.take(), QStringList({ "streamUrl", "isUpstream", "transportType" }));
    EXPECT_TRUE(stats.isUpstream());
    EXPECT_EQ(stats.transportType(), up->transportType());

    // Both streams feed the same counters until the first one goes.
    emit down->bytesReceived(10);
    emit up->bytesReceived(20);
    down.reset();
    emit up->bytesReceived(5);
    stats.onUpdateStatistics();
    EXPECT_EQ(stats.totalBytesReceived(), 335);
}

TEST_F(MediaStatisticsTest, EveryServiceErrorIsAnnouncedWithTimeStatusAndPeer)
{
    MediaStatistics stats;
    auto stream = idleStream("s", StreamDir::Downstream);
    stats.setNetworkStream(stream.get());
    SignalLog log(&stats);

    ErrorInfo info;
    info.status = "connection refused";
    info.endpointIP = "127.0.0.1";
    info.endpoint = "media.example";
    info.method = "media server socket error";
    emit stream->serviceError(info);
    emit stream->serviceError(info);
    EXPECT_EQ(log.take(), QStringList({ "lastError", "lastError" }));
    const QRegularExpression form(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d: connection refused ip:127\\.0\\.0\\.1 url:media\\.example$"));
    EXPECT_TRUE(form.match(stats.lastError()).hasMatch()) << stats.lastError().toStdString();

    info.endpointIP.clear();
    emit stream->serviceError(info);
    EXPECT_TRUE(stats.lastError().endsWith(QStringLiteral(": connection refused ip: url:media.example")))
        << stats.lastError().toStdString();
}

TEST_F(MediaStatisticsTest, DecoderTicksArriveThroughTheBinding)
{
    MediaStatistics stats;
    stats.setAudioDecoder(nullptr);
    AudioDecoder decoder(false);
    stats.setAudioDecoder(&decoder);
    emit decoder.jitterBufferTick(true, 50);
    EXPECT_FLOAT_EQ(stats.packetLoss(), 1.f);
    EXPECT_FLOAT_EQ(stats.jitterBufferDepth(), 0.5f);
    EXPECT_EQ(stats.totalLostFrames(), 1u);
}

// A real stream to a loopback media server feeds the figures end to end.
class MediaStatisticsPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    void SetUp() override
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.ping = 100ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        NetworkStream::setTiming(timing);
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue());
        testsupport::pinPublicKeyOf(peer->certificate());
    }

    void TearDown() override
    {
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
    }

    std::unique_ptr<MediaServerTestPeer> peer;
};

TEST_F(MediaStatisticsPeerTest, ALiveDownstreamReportsServerTransportRoundTripsAndTraffic)
{
    MediaStreamInfo info;
    info.id = QStringLiteral("stream-7");
    info.url = peer->url(info.id);
    info.content = StreamContent::Audio;
    info.dir = StreamDir::Downstream;
    info.streamAccessKey = "sak";
    // The stream deletes itself after a failure.
    QPointer<NetworkStream> stream = new NetworkStream(info, "join-token", QString(), QString());
    auto cleanup = qScopeGuard([&] { delete stream.data(); });

    MediaStatistics stats;
    stats.setNetworkStream(stream);
    EXPECT_EQ(stats.streamUrl(), peer->url(info.id).toString());
    EXPECT_FALSE(stats.isUpstream());

    ASSERT_TRUE(QTest::qWaitFor([&] { return stream->status() == NetworkStream::Live; }, 10000));
    EXPECT_EQ(stats.serverVersion(), 4711);
    EXPECT_EQ(stats.transportType(), NetworkStream::QUIC);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats.serverRoundTripTime() == 7; }, 10000));
    EXPECT_EQ(stats.upstreamRoundTripTime(), 9);
    EXPECT_GE(stats.roundTripTime(), 0);

    // The one-second update publishes what went both ways by then.
    QSignalSpy updates(&stats, &MediaStatistics::totalBytesReceivedChanged);
    ASSERT_TRUE(updates.wait(3000));
    EXPECT_GT(stats.totalBytesSent(), 0);
    EXPECT_GT(stats.totalBytesReceived(), 0);
    EXPECT_GT(stats.bitrateSent(), 0.0);
    EXPECT_GT(stats.bitrateReceived(), 0.0);

    // A failure the server reports ends up as the last error, with its address.
    QSignalSpy errors(&stats, &MediaStatistics::lastErrorChanged);
    peer->sendToAll(MediaServerTestPeer::status(1000));
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_TRUE(stats.lastError().contains(QStringLiteral(" ip:127.0.0.1 url:127.0.0.1")))
        << stats.lastError().toStdString();
}
