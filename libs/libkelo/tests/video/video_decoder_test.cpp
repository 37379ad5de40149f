/*
 * Feeds encoded VP8 and VP9 frames to VideoDecoder fronts and checks the pictures, counters and
 * log records that result. A front creates its inner decoder when data of a codec arrives, and
 * pictures may come back through the event loop, so the tests pump events before they count them.
 * With a VideoThreadManager alive the decoders run on pooled threads; without one they stay on the
 * caller's thread. The tests that use a manager shut down first, delete the fronts next, wait for
 * shutdownCompleted and delete the manager last.
 */
#include "encoded_stream.h"
#include "event_waits.h"
#include "log_capture.h"
#include "video/decoder_thread.h"
#include "video/video_decoder.h"
#include "video/video_thread_manager.h"
#include "video/vpx_dec.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace testframes;
using namespace std::chrono_literals;

using testsupport::drainEvents;
using testsupport::waitUntil;

TEST(VideoDecoder, StartsWithoutCodecOrPicture)
{
    VideoDecoder decoder("stream-1");
    EXPECT_EQ(decoder.codec(), VideoCodec::None);
    EXPECT_EQ(decoder.keyframeCount(), 0);
    EXPECT_EQ(decoder.fps(), 0);
    // A default QSize is (-1, -1), which tells "no picture yet" apart from a picture of size 0 x
    // 0.
    EXPECT_EQ(decoder.videoSize(), QSize(-1, -1));
    EXPECT_EQ(decoder.decoder(), nullptr);
    std::ostringstream os;
    // The stream operator takes a pointer, so it has to print a null one instead of reading
    // through it.
    os << &decoder << " " << static_cast<const VideoDecoder*>(nullptr);
    EXPECT_EQ(os.str(), "VideoDecoder[sourceId=stream-1] VideoDecoder[null]");
}

TEST(VideoDecoder, DecodesOnItsOwnThreadWithoutAManager)
{
    // Six frames with a keyframe at 0 and again at 3, so the test can start in the middle of a
    // group and still find a later point to decode from.
    const EncodedStream stream = encodeStream(VideoCodec::VP8, QSize(96, 64), 6, 3);
    VideoDecoder decoder("stream-1");
    QSignalSpy codecChanged(&decoder, &VideoDecoder::codecChanged);
    QSignalSpy keyframes(&decoder, &VideoDecoder::keyframeCountChanged);
    QSignalSpy sizes(&decoder, &VideoFrameSource::videoSizeChanged);
    QSignalSpy pictures(&decoder, &VideoFrameSource::videoFrameChanged);

    // The first frame, not a keyframe, creates the decoder but no picture.
    decoder.videoDataIn(stream.frames[1]);
    ASSERT_NE(decoder.decoder(), nullptr);
    EXPECT_EQ(decoder.decoder()->thread(), QThread::currentThread());
    EXPECT_EQ(decoder.codec(), VideoCodec::VP8);
    EXPECT_EQ(codecChanged.count(), 1);
    drainEvents();
    EXPECT_EQ(pictures.count(), 0);

    // Starts again at the second keyframe: frame 3 can be decoded alone, and 4 and 5 build on it.
    // That gives three pictures but one keyframe, and one size change because the size stays the
    // same.
    for (int i = 3; i < 6; ++i)
        decoder.videoDataIn(stream.frames[size_t(i)]);
    ASSERT_TRUE(waitUntil([&] { return pictures.count() == 3; }));
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(decoder.videoSize(), QSize(96, 64));
    // The front keeps the latest picture, and its start time is the timestamp of the encoded frame
    // it came from.
    EXPECT_EQ(decoder.videoFrame().startTime(), qint64(stream.frames[5].timestamp));
    EXPECT_EQ(keyframes.count(), 1);
    EXPECT_EQ(decoder.keyframeCount(), 1);
    EXPECT_EQ(codecChanged.count(), 1);
}

TEST(VideoDecoder, EveryCodecChangeReplacesTheDecoder)
{
    const EncodedStream vp8 = encodeStream(VideoCodec::VP8, QSize(64, 48), 2);
    const EncodedStream vp9 = encodeStream(VideoCodec::VP9, QSize(64, 48), 2);
    LogCapture log;
    VideoDecoder decoder("s");
    QSignalSpy codecChanged(&decoder, &VideoDecoder::codecChanged);
    decoder.videoDataIn(vp8.frames[0]);
    // A QPointer does not own the decoder and turns null when it is destroyed. That lets the
    // checks after drainEvents prove that the replaced decoders are really gone.
    QPointer<DecoderBase> first = decoder.decoder();
    decoder.videoDataIn(vp9.frames[0]);
    QPointer<DecoderBase> second = decoder.decoder();
    decoder.videoDataIn(vp8.frames[0]);
    EXPECT_EQ(codecChanged.count(), 3);
    EXPECT_NE(second, first);
    EXPECT_NE(decoder.decoder(), second);
    drainEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    // Each of the three frames opens its stream and is a keyframe. The count belongs to the front,
    // so it carries on when the decoder is replaced.
    EXPECT_EQ(decoder.keyframeCount(), 3);

    // An unknown codec: logged once at the change, counted, and no decoder.
    decoder.videoDataIn(VideoFrameData(VideoCodec::Invalid, 0, true, QByteArray("x")));
    decoder.videoDataIn(VideoFrameData(VideoCodec::Invalid, 1, true, QByteArray("y")));
    EXPECT_EQ(decoder.decoder(), nullptr);
    // Three real keyframes plus the two Invalid frames flagged as keyframes: counting does not
    // depend on having a decoder.
    EXPECT_EQ(decoder.keyframeCount(), 5);
    const auto unknown = log.withMessage("unknown decoder codec");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].field("obj"), "VideoDecoder[sourceId=s]");
    EXPECT_EQ(unknown[0].field("codec"), "Invalid");
    // None is a codec change too, but it ends without a decoder and must not get as far as
    // createDecoder's complaint.
    decoder.videoDataIn(VideoFrameData(VideoCodec::None, 2, false, QByteArray("z")));
    EXPECT_EQ(decoder.decoder(), nullptr);
    EXPECT_EQ(log.count("if we don't need a video codec, why is createDecoder called?"), 0u);
    // Having had no decoder is not final: the next frame of a known codec creates one again.
    decoder.videoDataIn(vp9.frames[0]);
    EXPECT_NE(decoder.decoder(), nullptr);
    drainEvents();
}

// The front has received no data here, so its current decoder is null. A call without a sender
// must therefore be refused for itself, since a bare comparison of sender and decoder would find
// null equal to null.
TEST(VideoDecoder, PicturesFromAnyoneButTheCurrentDecoderAreIgnored)
{
    VideoDecoder decoder("s");
    QSignalSpy pictures(&decoder, &VideoFrameSource::videoFrameChanged);
    const QVideoFrame frame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_YUV420P));
    decoder.decodedFrameIn(frame); // no sender
    VpxDec stranger;
    QObject::connect(&stranger, &DecoderBase::videoFrameDecoded, &decoder, &VideoDecoder::decodedFrameIn);
    // Both objects live on this thread, so the slot runs inside the emit and the count can be
    // checked at once.
    emit stranger.videoFrameDecoded(frame);
    EXPECT_EQ(pictures.count(), 0);
}

TEST(VideoDecoder, DecodersShareThePoolAndEndWithTheirFronts)
{
    const EncodedStream stream = encodeStream(VideoCodec::VP9, QSize(64, 48), 20);
    ShutdownHandler handler;
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    // Must exist before the first videoDataIn, because that is when a front creates its decoder
    // and needs a thread for it.
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 4);
    auto* a = new VideoDecoder("a");
    auto* b = new VideoDecoder("b");
    auto* c = new VideoDecoder("c");
    QSignalSpy pictures(a, &VideoFrameSource::videoFrameChanged);
    for (VideoDecoder* d : { a, b, c })
        d->videoDataIn(stream.frames[0]);
    EXPECT_EQ(a->decoder()->thread()->objectName(), "DecoderThread");
    // The slots are handed out in turn: a gets one, b another, and c comes back to the one a uses.
    EXPECT_EQ(a->decoder()->thread(), c->decoder()->thread());
    EXPECT_NE(a->decoder()->thread(), b->decoder()->thread());
    // A receiver that keeps up gets every picture.
    ASSERT_TRUE(waitUntil([&] { return pictures.count() == 1; }));
    // Waiting after each frame leaves at most one picture on its way, so nothing is skipped. For i
    // = 19, the last frame, the wait is for 20 pictures.
    for (size_t i = 1; i < stream.frames.size(); ++i) {
        a->videoDataIn(stream.frames[i]);
        ASSERT_TRUE(waitUntil([&] { return pictures.count() == int(i) + 1; }));
    }
    EXPECT_EQ(a->videoFrame().startTime(), qint64(stream.frames.back().timestamp));
    EXPECT_EQ(a->decoder()->skippedPictures(), 0);

    // Fronts destroyed with frames still queued, during an orderly shutdown.
    for (size_t i = 1; i < stream.frames.size(); ++i) {
        b->videoDataIn(stream.frames[i]);
        c->videoDataIn(stream.frames[i]);
    }
    // No events run between queueing the frames and deleting the fronts, so shutdown meets
    // decoders that may still have work waiting.
    handler.shutdown();
    delete a;
    delete b;
    delete c;
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    // Once shutdown has completed, the slots have given up both their decoders and their threads.
    // The manager is deleted afterwards because the slots are read through it.
    for (const DecoderThread* slot : manager->decoderSlots()) {
        EXPECT_EQ(slot->decoderCount(), 0);
        EXPECT_EQ(slot->thread(), nullptr);
    }
    delete manager;
}

TEST(VideoDecoder, AReceiverThatFallsBehindHoldsOnlyAFewPictures)
{
    // The interface thread does not run while its decoder, on a thread of its
    // own, decodes a whole stream: only the first few pictures are queued for
    // it, the rest are decoded (the next ones depend on them) and skipped.
    const EncodedStream stream = encodeStream(VideoCodec::VP8, QSize(64, 48), 12);
    ShutdownHandler handler;
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 1);
    auto* front = new VideoDecoder("busy");
    QSignalSpy pictures(front, &VideoFrameSource::videoFrameChanged);
    for (const VideoFrameData& frame : stream.frames)
        front->videoDataIn(frame);
    const int held = VideoDecoder::maxPicturesInFlight;
    // Were the limit 3, for example, 12 frames would give 9 skipped pictures, and the last one
    // shown would come from frame 2.
    const int skipped = int(stream.frames.size()) - held;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Sleeps instead of calling waitUntil, which would deliver the queued pictures and make room
    // for more. The deadline ends the loop if the count is never reached.
    while (front->decoder()->skippedPictures() < skipped && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(2);
    ASSERT_EQ(front->decoder()->skippedPictures(), skipped);
    drainEvents();
    EXPECT_EQ(pictures.count(), held);
    // The oldest pictures are the ones kept, so the front now shows the last one queued, not the
    // newest one decoded.
    EXPECT_EQ(front->videoFrame().startTime(), qint64(stream.frames[size_t(held - 1)].timestamp));

    // Once it has taken them, the next picture reaches it again.
    const EncodedStream more = encodeStream(VideoCodec::VP8, QSize(64, 48), 1);
    // A new stream starts with a keyframe, so it needs nothing from the earlier frames. The codec
    // is unchanged, so the same decoder goes on and its skip count must stay as it was.
    front->videoDataIn(more.frames[0]);
    ASSERT_TRUE(waitUntil([&] { return pictures.count() == held + 1; }));
    EXPECT_EQ(front->decoder()->skippedPictures(), skipped);

    // The spy is set up before shutdown() so that it cannot miss the signal.
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    delete front;
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    delete manager;
}
