/*
 * Sends a moving test picture through a whole encode and decode chain and checks what comes out.
 * MovingBox publishes stamped NV12 frames to a VideoEncoder built from QML. Its encoded data goes
 * by signal both to a VideoDecoder and to a list, and PictureSink records what the decoder shows.
 * Pictures are then matched to the sent ones by likeness and by time, first for VP8 and again
 * after a switch to VP9 in mid-run. Finally both ends are destroyed and the manager's threads must
 * go away.
 */
#include "test_frames.h"
#include "video/video_data_converter.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/video_frame_sink.h"
#include "video/video_frame_source.h"
#include "video/video_thread_manager.h"
#include "video/video_types.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace testframes;
using namespace std::chrono_literals;

namespace {

// Keeps every decoded picture with the time it arrived.
// Keeps every decoded picture with the codec its decoder front had then.
class PictureSink : public VideoFrameSink {
public:
    // The codec is read on arrival because the decoder's codec changes during the test; asking
    // later would give every picture the last one. Both vectors grow together, so one index serves
    // both.
    void onVideoFrameReceived(QVideoFrame frame) override
    {
        pictures.push_back(frame);
        codecs.push_back(front ? front->codec() : VideoCodec::None);
    }
    // Not owned. It is set before the sink gets its source, so the first picture already finds it;
    // while it is null, pictures are recorded with VideoCodec::None.
    VideoDecoder* front = nullptr;
    std::vector<QVideoFrame> pictures;
    std::vector<VideoCodec::Type> codecs;
};

// A moving-box source: each frame stamped with its start and end time.
struct MovingBox {
    VideoFrameSource source;
    std::map<qint64, QImage> sent; // by start time
    qint64 next = 1000;
    int number = 0;

    // Start times run 1000, 1033, 1066 and so on, close to the encoder's 30 frames a second. At
    // 640 x 360 the box is 72 pixels wide and moves 8 per frame, wrapping at 568, so 71 pictures
    // in a row differ and a decoded one can be told from its neighbours.
    void publish()
    {
        const QImage picture = referencePicture(QSize(640, 360), number++);
        QVideoFrame frame = frameOf(picture, QVideoFrameFormat::Format_NV12);
        frame.setStartTime(next);
        frame.setEndTime(next + 33);
        sent[next] = picture;
        next += 33;
        source.setVideoFrame(frame);
    }
};

} // namespace

TEST(VideoCodecRoundTrip, EncoderToDecoderThroughQml)
{
    libkelo::registerVideoTypes();
    ShutdownHandler handler;
    VideoThreadManager manager(handler.registry(), nullptr, 4);
    MovingBox box;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import ruzazu 1.0
        VideoEncoder {
            required property VideoFrameSource box
            videoSource: box
            codec: VideoCodec.VP8
            bitrate: 500000
            fps: 30
            vpxConfig.cpuUsed: 8
            vpxConfig.sharpness: 1
            vpxConfig.temporalScalabilityEnabled: false
            enabled: true
        })",
        QUrl("qrc:/video/encoder.qml"));
    // The QML declares box as a required property, so it must be given at creation. The caller
    // owns the created object; a null one means the QML failed, and errorString says why.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({ { "box", QVariant::fromValue(&box.source) } }));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* encoder = qobject_cast<VideoEncoder*>(root.get());
    ASSERT_TRUE(encoder);
    EXPECT_EQ(encoder->vpxConfig()->cpuUsed(), 8);
    EXPECT_EQ(encoder->bitrate(), 500000);

    auto decoder = std::make_unique<VideoDecoder>("remote");
    QObject::connect(encoder, &VideoEncoder::outVideoFrameData, decoder.get(), &VideoDecoder::videoDataIn);
    std::vector<VideoFrameData> encoded;
    QObject::connect(encoder, &VideoEncoder::outVideoFrameData, [&](const VideoFrameData& d) { encoded.push_back(d); });
    PictureSink sink;
    sink.front = decoder.get();
    sink.setVideoSource(decoder.get());

    // Runs the source at its pace until |pictures| pictures have arrived.
    auto runUntil = [&](size_t pictures) {
        // Each pass publishes one frame and then spins the event loop for at least 25 ms, so
        // queued signals are delivered. The minute's limit turns a stalled chain into a false
        // result instead of a hang.
        QElapsedTimer timer;
        timer.start();
        while (sink.pictures.size() < pictures && timer.elapsed() < 60000) {
            box.publish();
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::msleep(5);
            }
        }
        return sink.pictures.size() >= pictures;
    };

    // Each picture matches a source frame; one offset between encoded time
    // and source time holds for a whole encoder run.
    auto checkPictures = [&](size_t from, VideoCodec::Type codec) {
        // Taken from the first picture checked. If the frame sent at 1000 is encoded as 0, the
        // offset is 1000 and the frame sent at 1066 must come out as 66; frames dropped in between
        // do not matter.
        std::optional<qint64> offset;
        for (size_t i = from; i < sink.pictures.size(); ++i) {
            const QVideoFrame& picture = sink.pictures[i];
            EXPECT_EQ(sink.codecs[i], codec) << i;
            EXPECT_EQ(picture.size(), QSize(640, 360));
            const qint64 timestamp = picture.startTime();
            EXPECT_TRUE(std::any_of(encoded.begin(), encoded.end(), [&](const VideoFrameData& d) {
                return qint64(d.timestamp) == timestamp && d.codec == codec;
            })) << i;
            const QImage image = VideoDataConverter(picture, {}).toImage();
            double best = 0;
            qint64 bestStart = 0;
            for (const auto& [start, sent] : box.sent) {
                const double p = psnr(image, sent);
                if (p > best) {
                    best = p;
                    bestStart = start;
                }
            }
            EXPECT_GE(best, 30) << "picture " << i;
            if (!offset)
                offset = bestStart - timestamp;
            EXPECT_EQ(bestStart - timestamp, *offset) << "picture " << i;
        }
    };

    ASSERT_TRUE(runUntil(12));
    checkPictures(0, VideoCodec::VP8);

    // The codec changes while running: a new decoder takes over at its first
    // keyframe; nothing of the replaced one is published after that.
    const size_t before = sink.pictures.size();
    encoder->setCodec(VideoCodec::VP9);
    ASSERT_TRUE(runUntil(before + 12));
    // Pictures of the old codec may still arrive after the switch, so the first VP9 one is
    // searched for. Checking from there to the end also proves that no VP8 picture follows it.
    size_t firstVp9 = before;
    while (firstVp9 < sink.pictures.size() && sink.codecs[firstVp9] != VideoCodec::VP9)
        ++firstVp9;
    ASSERT_LT(firstVp9, sink.pictures.size());
    EXPECT_EQ(sink.pictures[firstVp9].startTime(), 0) << "VP9 pictures start at the new encoder's keyframe";
    EXPECT_EQ(decoder->codec(), VideoCodec::VP9);
    checkPictures(firstVp9, VideoCodec::VP9);

    root.reset();
    decoder.reset();
    QElapsedTimer timer;
    timer.start();
    // DeferredDelete events are sent by hand because processEvents can leave them queued, and
    // threads waiting for deletion would then stay children of the manager.
    while (!manager.findChildren<QThread*>().isEmpty() && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    EXPECT_TRUE(manager.findChildren<QThread*>().isEmpty());
}
