// A real video stream through the media server on loopback: a VideoEncoder
// feeds an upstream NetworkStream, the server relays to a downstream whose
// frames a VideoDecoder turns into pictures. Keyframes run to tens of
// kilobytes, far above a QUIC datagram, while most other frames fit one.
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "shell/feature_manager.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "thread_handoff.h"
#include "transport/bandwidth_manager.h"
#include "transport/encoder_profile.h"
#include "transport/encoder_settings.h"
#include "transport/network_stream.h"
#include "transport/network_transport.h"
#include "video/decoder_base.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/video_frame_sink.h"
#include "video/video_frame_source.h"
#include "video/video_thread_manager.h"
#include "video/video_types.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

// Under the thread sanitizer the encoder runs several times slower: fewer frames go out in
// the test's time, and the server's delayed halves no longer reliably let a datagram overtake
// them. Order, completeness and decoding are checked all the same.
#if defined(__SANITIZE_THREAD__)
constexpr size_t kMinimumFramesSent = 20;
constexpr bool kTimingHolds = false;
#else
constexpr size_t kMinimumFramesSent = 60;
constexpr bool kTimingHolds = true;
#endif

namespace {

// Counts the pictures a decoder publishes.
class PictureSink : public VideoFrameSink {
public:
    void onVideoFrameReceived(QVideoFrame frame) override
    {
        if (frame.isValid())
            pictures.push_back(frame.size());
    }
    std::vector<QSize> pictures;
};

// A camera stand-in: a gradient with a box that moves and a band of fine
// texture, at 30 frames a second, each frame stamped with its time in ms.
class MovingPicture {
public:
    explicit MovingPicture(QSize size)
        : m_size(size)
        , m_base(size, QImage::Format_ARGB32)
    {
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_base.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(40 + 160 * x / size.width(), 60 + 120 * y / size.height(),
                    y < size.height() / 6 ? ((x * 7 + y * 13) % 97) * 2 : 120);
        }
    }

    VideoFrameSource source;

    void publish()
    {
        QImage picture = m_base;
        QPainter painter(&picture);
        const int box = m_size.height() / 5;
        painter.fillRect((m_number * 8) % (m_size.width() - box), m_size.height() / 2, box, box, QColor(230, 230, 40));
        painter.end();
        // ARGB32 is BGRA in memory on this machine.
        QVideoFrame frame(QVideoFrameFormat(m_size, QVideoFrameFormat::Format_BGRA8888));
        frame.map(QVideoFrame::WriteOnly);
        for (int y = 0; y < m_size.height(); ++y)
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y), m_size.width() * 4);
        frame.unmap();
        frame.setStartTime(1000 + m_number * 33);
        frame.setEndTime(1000 + (m_number + 1) * 33);
        ++m_number;
        source.setVideoFrame(frame);
    }

private:
    QSize m_size;
    QImage m_base;
    int m_number = 0;
};

int topBitrate(const char* profile)
{
    BandwidthManager manager;
    EncoderProfile* found = manager.encoderProfileByName(QString::fromLatin1(profile));
    EncoderSettings* level = found ? found->levelForBitrate(INT_MAX) : nullptr;
    return level ? level->bitrate() : 0;
}

NetworkStreamTiming shortTiming()
{
    NetworkStreamTiming timing;
    timing.connectDelayMin = 10ms;
    timing.connectDelayMax = 30ms;
    timing.quicFallback = 300ms;
    timing.ping = 200ms;
    timing.deleteDelayMin = 100ms;
    timing.deleteDelayMax = 200ms;
    return timing;
}

struct Row {
    const char* name;
    VideoCodec::Type codec;
    QSize size;
    const char* profile; // whose top level gives the bit rate
    bool quic; // false: the QUIC listener stays silent and the stream falls back to TLS
    // The server lets frames on the QUIC stream arrive this much late, so the datagrams after them overtake them.
    // Longer than several frame gaps even on a busy machine, where the encoder falls well below its rate: with
    // 40 ms a loaded run sent its next frame only after the delayed one had arrived, and nothing was overtaken.
    std::chrono::milliseconds streamDelay { 0 };
};

class NetworkStreamVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        libkelo::registerVideoTypes();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    void SetUp() override
    {
        LogCapture::instance().clear();
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        NetworkStream::setTiming(shortTiming());
        FeatureManager* features = FeatureManager::instance();
        savedKeyframeSettings = features->keyframeOnDemandSettings();
        features->setKeyframeOnDemand(true);
        features->setEnableRandomAdditionalDelay(false);
        features->setKeyframeRequestDelay(100ms);
        features->setRegularKeyframeInterval(2000ms);
    }

    void TearDown() override
    {
        for (auto& stream : streams) {
            if (stream)
                delete stream.data();
        }
        streams.clear();
        encoder.reset();
        decoder.reset();
        peer.reset();
        // The encoder and decoder threads end once their objects are gone.
        QElapsedTimer timer;
        timer.start();
        while (!threads.findChildren<QThread*>().isEmpty() && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(2);
        }
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
        FeatureManager* features = FeatureManager::instance();
        features->setKeyframeOnDemand(savedKeyframeSettings.keyframeOnDemand);
        features->setEnableRandomAdditionalDelay(savedKeyframeSettings.enableRandomAdditionalDelay);
        features->setKeyframeRequestDelay(savedKeyframeSettings.keyframeRequestDelay);
        features->setRegularKeyframeInterval(savedKeyframeSettings.regularKeyframeInterval);
    }

    void startPeer(bool quic, std::chrono::milliseconds streamDelay = {})
    {
        MediaServerTestPeer::Options options;
        options.quicSilent = !quic;
        options.streamPayloadDelay = streamDelay;
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue(), options);
        testsupport::pinPublicKeyOf(peer->certificate());
    }

    NetworkStream* open(StreamDir::Type dir, const QString& streamId = QString())
    {
        MediaStreamInfo info;
        info.url = peer->url(streamId);
        info.content = StreamContent::VideoFace;
        info.dir = dir;
        info.streamAccessKey = "sak";
        const bool up = dir == StreamDir::Upstream;
        auto* stream = new NetworkStream(info, "join-token", up ? "room-1" : "", up ? "lobby" : "");
        streams.push_back(stream);
        return stream;
    }

    static bool waitLive(NetworkStream* stream)
    {
        return QTest::qWaitFor([&] { return stream->status() == NetworkStream::Live; }, 10000);
    }

    // The encoder of |row| on |picture|, feeding |upstream|, which passes the server's keyframe requests to it.
    void startEncoder(const Row& row, MovingPicture& picture, NetworkStream* upstream)
    {
        encoder = std::make_unique<VideoEncoder>();
        encoder->setCodec(row.codec);
        encoder->setBitrate(topBitrate(row.profile));
        encoder->setFps(30);
        encoder->setVideoSource(&picture.source);
        QObject::connect(encoder.get(), &VideoEncoder::outVideoFrameData, upstream, &NetworkStream::videoDataIn);
        QObject::connect(encoder.get(), &VideoEncoder::outVideoFrameData,
            [this](const VideoFrameData& frame) { sent.push_back(frame); });
        QObject::connect(upstream, &NetworkStream::keyframeRequested, encoder.get(), &VideoEncoder::requestKeyframe);
        encoder->setEnabled(true);
    }

    void startDecoder(NetworkStream* downstream)
    {
        decoder = std::make_unique<VideoDecoder>(QStringLiteral("remote"));
        QObject::connect(downstream, &NetworkStream::videoDataOut, decoder.get(), &VideoDecoder::videoDataIn);
        QObject::connect(downstream, &NetworkStream::videoDataOut,
            [this](const VideoFrameData& frame) { received.push_back(frame); });
        sink.setVideoSource(decoder.get());
    }

    // Runs the picture at its pace for |duration|, with |during| called every frame.
    static void run(MovingPicture& picture, std::chrono::milliseconds duration, const std::function<void()>& during = {})
    {
        runUntil(picture, duration, [] { return true; }, during);
    }

    // Runs the picture for at least |duration| and then until |done| holds, 60 s at most: a
    // busy machine encodes fewer frames in the same time.
    static void runUntil(MovingPicture& picture, std::chrono::milliseconds duration, const std::function<bool()>& done,
        const std::function<void()>& during = {})
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < duration.count() || (!done() && timer.elapsed() < 60000)) {
            picture.publish();
            if (during)
                during();
            QTest::qWait(33);
        }
    }

    ShutdownHandler shutdown;
    VideoThreadManager threads { shutdown.registry(), nullptr, 4 };
    KeyframeOnDemandSettings savedKeyframeSettings;
    std::unique_ptr<MediaServerTestPeer> peer;
    std::vector<QPointer<NetworkStream>> streams;
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<VideoDecoder> decoder;
    PictureSink sink;
    std::vector<VideoFrameData> sent;
    std::vector<VideoFrameData> received;
    // Payload bodies in the order the server took them, written on its thread.
    std::mutex arrivalMutex;
    std::vector<QByteArray> arrivals;
};

class NetworkStreamVideoRowTest : public NetworkStreamVideoTest, public ::testing::WithParamInterface<Row> { };

} // namespace

TEST_P(NetworkStreamVideoRowTest, EveryFrameArrivesInOrderAndDecodes)
{
    const Row& row = GetParam();
    ASSERT_GT(topBitrate(row.profile), 0);
    startPeer(row.quic, row.streamDelay);
    NetworkStream* up = open(StreamDir::Upstream);
    ASSERT_TRUE(waitLive(up));
    // No engine here to confirm the upstream; confirmed by hand, or it ends after 10 s.
    up->setVerifiedUpstreamId(up->streamId());
    ASSERT_EQ(up->transportType(), row.quic ? NetworkStream::QUIC : NetworkStream::TCP);
    NetworkStream* down = open(StreamDir::Downstream, up->streamId());
    ASSERT_TRUE(waitLive(down));
    // Room for a busy machine beyond the server's delay.
    if (row.streamDelay.count() > 0)
        down->setReorderWait(row.streamDelay * 10);
    startDecoder(down);
    // The bodies in the order the server took them. The upstream's own QUIC layer may send a datagram
    // ahead of a stream frame still waiting for its congestion window; such a frame reaches the
    // downstream after a later one whatever the server does, and nothing tells the downstream to wait.
    peer->setPayloadCallback([&](const MediaServerTestPeer::UpstreamPayload& payload) {
        std::lock_guard lock(arrivalMutex);
        arrivals.push_back(payload.body);
    });
    MovingPicture picture(row.size);
    startEncoder(row, picture, up);

    // A keyframe at the start, one every 2 s, and one the server asks for on demand.
    QElapsedTimer clock;
    clock.start();
    bool requested = false;
    runUntil(picture, 4500ms, [&] { return sent.size() > kMinimumFramesSent; }, [&] {
        if (!requested && clock.elapsed() > 1000) {
            requested = true;
            mediaService::ControlMsgFromServer request;
            request.mutable_keyframerequest();
            peer->sendToAll(request);
        }
    });
    encoder->setEnabled(false);
    // A keyframe that finds frames still waiting for the decoder (a busy machine) supersedes them: they
    // count as dropped, not as pictures. So do pictures decoded while this thread had not yet taken the
    // ones before them.
    const auto dropped = [&] {
        int count = 0;
        testsupport::runOn(decoder->decoder(),
            [&] { count = decoder->decoder()->droppedFrames() + decoder->decoder()->skippedPictures(); });
        return size_t(count);
    };
    // The frames the server took after a later one; a keyframe among them still passes.
    const auto lateAtServer = [&] {
        std::lock_guard lock(arrivalMutex);
        std::vector<uint32_t> late;
        size_t latestIndex = 0;
        bool any = false;
        for (const QByteArray& body : arrivals) {
            const auto found = std::find_if(sent.begin(), sent.end(), [&](const VideoFrameData& frame) {
                return !frame.videoData.isEmpty() && body.endsWith(frame.videoData);
            });
            if (found == sent.end())
                continue;
            const size_t index = size_t(found - sent.begin());
            if (any && index < latestIndex && !found->keyframe)
                late.push_back(found->timestamp);
            latestIndex = any ? std::max(latestIndex, index) : index;
            any = true;
        }
        return late;
    };
    const auto wasReceived = [&](const VideoFrameData& frame) {
        return std::any_of(received.begin(), received.end(), [&](auto& r) { return r.timestamp == frame.timestamp; });
    };
    // The sent frames the downstream must have handed on: all but those the server took late, which a
    // downstream holding nothing at that moment drops.
    const auto allArrived = [&] {
        const std::vector<uint32_t> late = lateAtServer();
        return std::all_of(sent.begin(), sent.end(), [&](const VideoFrameData& frame) {
            return wasReceived(frame) || std::find(late.begin(), late.end(), frame.timestamp) != late.end();
        });
    };
    const bool complete = QTest::qWaitFor(
        [&] {
            return allArrived() && decoder->decoder() && sink.pictures.size() + dropped() >= received.size();
        },
        20000);
    const std::vector<uint32_t> late = lateAtServer();
    std::vector<const VideoFrameData*> expectedFrames;
    for (const VideoFrameData& frame : sent) {
        if (wasReceived(frame))
            expectedFrames.push_back(&frame);
    }
    std::string missing;
    for (const VideoFrameData& frame : sent) {
        if (!wasReceived(frame))
            missing += " " + std::to_string(frame.timestamp) + (frame.keyframe ? "k" : "") + "/"
                + std::to_string(frame.videoData.size());
    }
    std::string warnings;
    if (!complete) {
        for (const CapturedRecord& record : LogCapture::instance().records()) {
            if (record.level >= flog::WARN)
                warnings += "\n" + record.text;
        }
    }
    const VideoFrameReorder::Counters& reorder = down->reorderCounters();
    ASSERT_TRUE(complete) << sent.size() << " sent, " << received.size() << " received, " << sink.pictures.size()
                          << " pictures; missing (timestamp/bytes):" << missing << "; the server took "
                          << peer->payloadsReceived() << " (" << late.size() << " after a later one) and routed "
                          << peer->payloadsRouted() << "; reorder: " << reorder.held << " held, "
                          << reorder.gapsGivenUp << " waits given up, " << reorder.lateKeyframes << " late keyframes, "
                          << reorder.lateDropped << " late frames dropped" << warnings;

    // Every frame, whole and in its send order, and a picture for each.
    ASSERT_GT(sent.size(), kMinimumFramesSent);
    ASSERT_EQ(received.size(), expectedFrames.size());
    EXPECT_LT(late.size(), sent.size() / 10);
    size_t keyframes = 0;
    qsizetype largest = 0;
    for (size_t i = 0; i < expectedFrames.size(); ++i) {
        const VideoFrameData& frame = *expectedFrames[i];
        EXPECT_EQ(received[i].timestamp, frame.timestamp) << i;
        EXPECT_EQ(received[i].keyframe, frame.keyframe) << i;
        EXPECT_EQ(received[i].videoData, frame.videoData) << i;
        EXPECT_EQ(received[i].codec, row.codec) << i;
        keyframes += frame.keyframe;
        largest = std::max(largest, frame.videoData.size());
    }
    EXPECT_GE(keyframes, 3u);
    EXPECT_EQ(sink.pictures.size() + dropped(), expectedFrames.size());
    EXPECT_LT(dropped(), sent.size() / 10);
    EXPECT_EQ(sink.pictures.back(), row.size);
    EXPECT_EQ(decoder->keyframeCount(), static_cast<int>(keyframes));
    EXPECT_EQ(reorder.lateDropped, sent.size() - expectedFrames.size());
    if (row.streamDelay.count() > 0) {
        if (kTimingHolds) {
            EXPECT_GT(down->reorderCounters().held, 0u);
        }
        EXPECT_EQ(down->reorderCounters().gapsGivenUp, 0u);
    }

    // The channels the frames took.
    const NetworkStream::PayloadCounters& counters = up->payloadCounters();
    EXPECT_EQ(counters.datagrams + counters.reliable, sent.size());
    if (row.quic) {
        EXPECT_GT(counters.datagrams, 0u);
        EXPECT_GE(counters.aboveDatagramLimit, keyframes);
        EXPECT_GT(largest, up->transport()->datagramLimit());
        EXPECT_GT(peer->datagramsRouted(), 0);
        EXPECT_LT(peer->datagramsRouted(), peer->payloadsRouted());
    } else {
        EXPECT_EQ(counters.datagrams, 0u);
        EXPECT_EQ(counters.aboveDatagramLimit, 0u);
        EXPECT_EQ(peer->datagramsRouted(), 0);
    }
    std::cout << row.name << ": " << sent.size() << " frames, " << keyframes << " keyframes, largest " << largest
              << " bytes, " << counters.datagrams << " as datagrams, " << counters.aboveDatagramLimit
              << " above the datagram limit, " << down->reorderCounters().held << " held for order, " << late.size()
              << " taken by the server after a later one\n";
}

INSTANTIATE_TEST_SUITE_P(Streams, NetworkStreamVideoRowTest,
    ::testing::Values(Row { "Vp8At360pOverQuic", VideoCodec::VP8, QSize(640, 360), "webcam.vp8", true },
        Row { "Vp8At720pOverQuic", VideoCodec::VP8, QSize(1280, 720), "actioncam.vp8", true },
        Row { "Vp9At360pOverQuic", VideoCodec::VP9, QSize(640, 360), "webcam.vp9", true },
        Row { "Vp8At360pOverTlsFallback", VideoCodec::VP8, QSize(640, 360), "webcam.vp8", false },
        Row { "Vp8At360pOverQuicOvertaken", VideoCodec::VP8, QSize(640, 360), "webcam.vp8", true, 120ms }),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(NetworkStreamVideoTest, LateJoinerAsksForAKeyframeAndShowsAPicture)
{
    // No regular keyframe comes to help while the test runs.
    FeatureManager::instance()->setRegularKeyframeInterval(60s);
    startPeer(true);
    NetworkStream* up = open(StreamDir::Upstream);
    ASSERT_TRUE(waitLive(up));
    // No engine here to confirm the upstream; confirmed by hand, or it ends after 10 s.
    up->setVerifiedUpstreamId(up->streamId());
    MovingPicture picture(QSize(640, 360));
    const Row row { "late", VideoCodec::VP8, QSize(640, 360), "webcam.vp8", true };
    startEncoder(row, picture, up);
    runUntil(picture, 1500ms, [&] { return sent.size() > 20; });
    ASSERT_GT(sent.size(), 20u);
    const size_t keyframesBefore = std::count_if(sent.begin(), sent.end(), [](auto& f) { return f.keyframe; });
    EXPECT_EQ(keyframesBefore, 1u);

    QElapsedTimer joined;
    joined.start();
    NetworkStream* down = open(StreamDir::Downstream, up->streamId());
    startDecoder(down);
    // No regular keyframe comes, so a picture at all shows the request was made and answered;
    // how soon is a figure of the machine's speed, printed (under 1 s on a machine not busy).
    qint64 firstPicture = -1;
    runUntil(picture, 0ms, [&] { return firstPicture >= 0; }, [&] {
        if (firstPicture < 0 && !sink.pictures.empty())
            firstPicture = joined.elapsed();
    });
    ASSERT_GE(firstPicture, 0) << "no picture";
    std::cout << "late joiner: first picture " << firstPicture << " ms after joining\n";
    EXPECT_GE(peer->keyframeRequestsSent(), 1);
    EXPECT_GE(encoder->keyframeRequestCount(), 1);
    ASSERT_FALSE(received.empty());
    // The pictures start at the keyframe the join asked for.
    const auto firstKeyframe = std::find_if(received.begin(), received.end(), [](auto& f) { return f.keyframe; });
    ASSERT_NE(firstKeyframe, received.end());
    EXPECT_EQ(decoder->keyframeCount(), 1);
}
