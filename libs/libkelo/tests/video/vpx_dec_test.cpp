/*
 * Decodes real VP8 and VP9 streams with VpxDec, and checks the queue of DecoderBase with a double
 * that only records. VpxDec is called directly through decodeFrame, so its results are there at
 * once; frames given to queueFrameData wait until the test processes events. Both halves turn on
 * keyframes: after a start, a codec switch, a decoding failure or a queue overflow, frames are
 * passed over until a keyframe arrives.
 */
#include "encoded_stream.h"
#include "log_capture.h"
#include "video/vpx_dec.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace testframes;

namespace {

// Gives psnr an image it can compare with the picture that was encoded.
QImage pictureOf(const QVideoFrame& frame) { return VideoDataConverter(frame, {}).toImage(); }

// A decoder double that records what it is given.
class RecordingDecoder : public DecoderBase {
public:
    QVideoFrame decodeFrame(VideoFrameData data) override
    {
        // Recorded before the payload is looked at, so a "none" frame counts as decoded although
        // it returns an invalid picture.
        decoded.push_back(data.timestamp);
        QVideoFrame frame(QVideoFrameFormat(QSize(2, 2), QVideoFrameFormat::Format_YUV420P));
        // Carries the timestamp into the picture, which lets a test tell which frame a signal
        // belongs to.
        frame.setStartTime(data.timestamp);
        return data.videoData == "none" ? QVideoFrame() : frame;
    }
    std::vector<uint32_t> decoded;
};

// The payload is a placeholder: RecordingDecoder only compares it with "none" and does not parse
// it.
VideoFrameData dataAt(uint32_t timestamp, bool keyframe, QByteArray bytes = "x")
{
    return VideoFrameData(VideoCodec::VP8, timestamp, keyframe, bytes);
}

} // namespace

TEST(VpxDec, DecodesFromTheFirstKeyframeOn)
{
    for (auto codec : { VideoCodec::VP8, VideoCodec::VP9 }) {
        // Frame 0 is a keyframe and so is frame 4. Feeding starts at frame 1, as if the receiver
        // had joined in the middle of the stream.
        const EncodedStream stream = encodeStream(codec, QSize(96, 64), 12, 4);
        VpxDec decoder;
        LogCapture log;
        // Frames before the first keyframe (here 1..3) give nothing and say nothing.
        for (int i = 1; i < 4; ++i)
            EXPECT_FALSE(decoder.decodeFrame(stream.frames[size_t(i)]).isValid()) << i;
        for (int i = 4; i < 12; ++i) {
            const QVideoFrame picture = decoder.decodeFrame(stream.frames[size_t(i)]);
            ASSERT_TRUE(picture.isValid()) << i;
            EXPECT_EQ(picture.size(), QSize(96, 64));
            EXPECT_EQ(picture.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
            // The timestamp is passed on unscaled as the start time.
            EXPECT_EQ(picture.startTime(), qint64(stream.frames[size_t(i)].timestamp));
            // Both codecs are lossy here, so the picture is held to a PSNR of at least 30 instead
            // of being compared for equality.
            EXPECT_GE(psnr(pictureOf(picture), stream.pictures[size_t(i)]), 30) << i;
        }
        EXPECT_TRUE(log.all().empty()) << describe(log.all());
    }
}

TEST(VpxDec, ACodecSwitchStartsANewContextWaitingForAKeyframe)
{
    const EncodedStream vp8 = encodeStream(VideoCodec::VP8, QSize(64, 48), 3);
    const EncodedStream vp9 = encodeStream(VideoCodec::VP9, QSize(64, 48), 3, 2);
    // One decoder takes both streams. Having decoded VP8 must not let VP9 frame 1 through; frame 2
    // is the keyframe that starts the new context.
    VpxDec decoder;
    EXPECT_TRUE(decoder.decodeFrame(vp8.frames[0]).isValid());
    EXPECT_TRUE(decoder.decodeFrame(vp8.frames[1]).isValid());
    EXPECT_FALSE(decoder.decodeFrame(vp9.frames[1]).isValid()); // not a keyframe
    EXPECT_TRUE(decoder.decodeFrame(vp9.frames[2]).isValid());
}

TEST(VpxDec, CorruptStreamsCostPicturesUntilTheNextKeyframe)
{
    const EncodedStream vp8 = encodeStream(VideoCodec::VP8, QSize(160, 96), 4);
    const EncodedStream vp9 = encodeStream(VideoCodec::VP9, QSize(160, 96), 4);
    QByteArray noise(64, 0);
    // A fixed seed gives the same noise on every run, so a failing row can be repeated.
    QRandomGenerator random(7);
    for (char& c : noise)
        c = char(random.bounded(256));
    QByteArray bigNoise(4 * 1024 * 1024, 0);
    for (char& c : bigNoise)
        c = char(random.bounded(256));
    const QByteArray& key8 = vp8.frames[0].videoData;
    const QByteArray& key9 = vp9.frames[0].videoData;

    struct Row {
        const char* name;
        VideoFrameData frame;
        const EncodedStream* stream; // the stream whose keyframe must decode next
    };
    // Every row is flagged as a keyframe, otherwise a new decoder would skip it silently and
    // libvpx would not see the bytes. The stream to recover with has the codec of the label, not
    // of the bytes: the VP9 data labelled VP8 is followed by VP8 frames, so recovery comes from
    // the reset and not from a codec switch.
    const Row rows[] = {
        { "empty keyframe", VideoFrameData(VideoCodec::VP8, 0, true, QByteArray()), &vp8 },
        { "random bytes", VideoFrameData(VideoCodec::VP8, 0, true, noise), &vp8 },
        { "VP8 keyframe cut in half", VideoFrameData(VideoCodec::VP8, 0, true, key8.left(key8.size() / 2)), &vp8 },
        { "VP9 keyframe cut in half", VideoFrameData(VideoCodec::VP9, 0, true, key9.left(key9.size() / 2)), &vp9 },
        { "VP9 keyframe labelled VP8", VideoFrameData(VideoCodec::VP8, 0, true, key9), &vp8 },
        { "4 MB of noise", VideoFrameData(VideoCodec::VP9, 0, true, bigNoise), &vp9 },
    };
    for (const Row& row : rows) {
        // A new decoder for each row keeps one failure from affecting the next.
        VpxDec decoder;
        LogCapture log;
        EXPECT_FALSE(decoder.decodeFrame(row.frame).isValid()) << row.name;
        const auto records = log.all();
        ASSERT_EQ(records.size(), 1u) << row.name << describe(records);
        EXPECT_EQ(records[0].level, flog::ERRO) << row.name;
        EXPECT_EQ(records[0].message, "vpx_codec_decode failed") << row.name;
        // The logged size is that of the refused data: "0" for the empty keyframe, "4194304" for
        // the 4 MB of noise.
        EXPECT_EQ(records[0].field("dataSize"), std::to_string(row.frame.videoData.size())) << row.name;
        // The context was reset: non-keyframes are skipped, the next keyframe decodes.
        EXPECT_FALSE(decoder.decodeFrame(row.stream->frames[1]).isValid()) << row.name;
        EXPECT_TRUE(decoder.decodeFrame(row.stream->frames[0]).isValid()) << row.name;
        EXPECT_TRUE(decoder.decodeFrame(row.stream->frames[1]).isValid()) << row.name;
        // Still the one record from the failure: skipping frame 1 and recovering log nothing.
        EXPECT_EQ(log.all().size(), 1u) << row.name << describe(log.all());
    }
}

TEST(VpxDec, OtherCodecsAreLoggedAndSkipped)
{
    LogCapture log;
    VpxDec decoder;
    // An unsupported codec gives an invalid picture and a log record here, whereas constructing a
    // VpxEnc for one throws.
    EXPECT_FALSE(decoder.decodeFrame(VideoFrameData(VideoCodec::Invalid, 0, true, QByteArray("x"))).isValid());
    const auto records = log.withMessage("VpxCodecCtx unsupported codec");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("codec"), "Invalid");
}

TEST(DecoderBase, QueueAndPacing)
{
    RecordingDecoder decoder;
    QSignalSpy decoded(&decoder, &DecoderBase::videoFrameDecoded);
    // Counts the requests to process the queue, not the frames in it.
    QSignalSpy pending(&decoder, &DecoderBase::queueDataProcessing);
    decoder.queueFrameData(dataAt(1, true));
    for (uint32_t t = 2; t <= 6; ++t)
        decoder.queueFrameData(dataAt(t, false));
    EXPECT_EQ(pending.count(), 1); // one run pending for the whole backlog
    // A keyframe behind a backlog throws the backlog away.
    decoder.queueFrameData(dataAt(7, true));
    EXPECT_EQ(decoder.queuedFrames(), 1u);
    EXPECT_EQ(decoder.droppedFrames(), 6); // 1 to 6, never decoded
    decoder.queueFrameData(dataAt(8, false, "none")); // decodes to nothing
    decoder.queueFrameData(dataAt(9, false));
    // One frame per event.
    QCoreApplication::processEvents();
    // Frames 8 and 9 are still waiting at this point.
    EXPECT_EQ(decoder.decoded, (std::vector<uint32_t> { 7 }));
    while (decoder.queuedFrames() > 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(decoder.decoded, (std::vector<uint32_t> { 7, 8, 9 }));
    // Three frames were decoded but only 7 and 9 gave a picture, so the second signal belongs to
    // 9.
    ASSERT_EQ(decoded.count(), 2);
    EXPECT_EQ(decoded[1][0].value<QVideoFrame>().startTime(), 9);
}

TEST(DecoderBase, DisabledDecodersDropEverything)
{
    RecordingDecoder decoder;
    decoder.queueFrameData(dataAt(1, true));
    decoder.queueFrameData(dataAt(2, false));
    // Empties the queue while a processing run is already pending; that run then finds nothing to
    // decode.
    decoder.disable();
    QCoreApplication::processEvents();
    EXPECT_EQ(decoder.queuedFrames(), 0u);
    // Even a keyframe does not bring a disabled decoder back.
    decoder.queueFrameData(dataAt(3, true));
    EXPECT_EQ(decoder.queuedFrames(), 0u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(decoder.decoded.empty());
}

TEST(DecoderBase, AFloodIsDroppedUntilTheNextKeyframe)
{
    LogCapture log;
    RecordingDecoder decoder;
    decoder.queueFrameData(dataAt(0, true));
    // No events are processed in this loop, so nothing leaves the queue. Frames 0 to 119 fill it,
    // frame 120 overflows it and throws those 120 away, and frames 120 to 199 add 80 more drops,
    // 200 in all.
    for (uint32_t t = 1; t < 200; ++t)
        decoder.queueFrameData(dataAt(t, false));
    EXPECT_EQ(decoder.queuedFrames(), 0u);
    EXPECT_EQ(decoder.droppedFrames(), 200); // the 120 queued, then every frame up to 199
    // One record covers the whole episode, not one for each dropped frame.
    EXPECT_EQ(log.count("decoder queue overflow, skipping until the next keyframe"), 1u);
    // The keyframe ends the skipping, so the frame after it is accepted too.
    decoder.queueFrameData(dataAt(200, true));
    decoder.queueFrameData(dataAt(201, false));
    while (decoder.queuedFrames() > 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(decoder.decoded, (std::vector<uint32_t> { 200, 201 }));
    // A new episode is logged again.
    for (uint32_t t = 202; t < 400; ++t)
        decoder.queueFrameData(dataAt(t, false));
    // The queue was emptied before frame 202, so this is a second overflow, and it too adds a
    // single record.
    EXPECT_EQ(log.count("decoder queue overflow, skipping until the next keyframe"), 2u);
}
