#include "skarn/skarnEnums.pb.h"
#include "skarn/skarnVideoFrame.pb.h"
#include "video/video_frame_data.h"

#include <gtest/gtest.h>
#include <vector>

TEST(VideoFrameData, DefaultRecord)
{
    const VideoFrameData frame;
    EXPECT_TRUE(frame.videoData.isEmpty());
    EXPECT_EQ(frame.codec, VideoCodec::Invalid);
    EXPECT_EQ(frame.timestamp, 0u);
    EXPECT_FALSE(frame.temporalLayer.has_value());
    EXPECT_FALSE(frame.keyframe);
    EXPECT_EQ(frame.releaseCallback, nullptr);
}

TEST(VideoFrameData, FromRelayFrame)
{
    struct Row {
        int codec;
        uint32_t flags;
        VideoCodec::Type expectedCodec;
        bool expectedKeyframe;
    };
    const Row rows[] = {
        { skarn::VP8, 0, VideoCodec::VP8, false }, { skarn::VP9, 1, VideoCodec::VP9, true },
        { skarn::THEORA, 0, VideoCodec::Invalid, false }, { skarn::VP10, 0, VideoCodec::Invalid, false },
        { skarn::INVALID, 0, VideoCodec::Invalid, false }, { 200, 0, VideoCodec::Invalid, false },
        { skarn::VP8, 3, VideoCodec::VP8, true }, // KEYFRAME | UNIMPORTANT
        { skarn::VP8, 5, VideoCodec::VP8, true }, // KEYFRAME | DEBUG_FLAG
        { skarn::VP8, 2, VideoCodec::VP8, false }, // UNIMPORTANT alone
    };
    for (const Row& row : rows) {
        skarn::VideoFrame msg;
        msg.set_codec(static_cast<skarn::CodecInfo>(row.codec));
        msg.set_flags(row.flags);
        msg.set_videodata(std::string("\x00\x01\x02", 3));
        msg.set_framenumber(9);
        const auto frame = VideoFrameData::fromSkarnVideoFrame(msg);
        EXPECT_EQ(frame.codec, row.expectedCodec) << row.codec;
        EXPECT_EQ(frame.keyframe, row.expectedKeyframe) << row.flags;
        EXPECT_EQ(frame.videoData, QByteArray("\x00\x01\x02", 3));
        EXPECT_EQ(frame.timestamp, 0u);
        EXPECT_FALSE(frame.temporalLayer.has_value());
    }
}

TEST(VideoFrameData, ToRelayFrame)
{
    struct Row {
        VideoCodec::Type codec;
        bool keyframe;
        const char* expected;
    };
    const Row rows[] = {
        { VideoCodec::VP8, true, "\x20\x01\x2a\x01\x76\x40\x01" },
        { VideoCodec::VP9, false, "\x20\x02\x2a\x01\x76" },
        { VideoCodec::None, false, "\x20\xff\x01\x2a\x01\x76" },
        { VideoCodec::Invalid, true, "\x20\xff\x01\x2a\x01\x76\x40\x01" },
    };
    for (const Row& row : rows) {
        const VideoFrameData frame(row.codec, 1234, row.keyframe, QByteArray("v"), 2);
        skarn::VideoFrame msg;
        frame.toSkarnVideoFrame(&msg);
        // No frame number, timestamp or layer goes on the relay.
        EXPECT_EQ(msg.SerializeAsString(), std::string(row.expected)) << int(row.codec);
    }

    // Fields the conversion does not own are left as they were.
    skarn::VideoFrame reused;
    reused.set_framewidth(640);
    reused.set_flags(5);
    VideoFrameData(VideoCodec::VP8, 0, false, QByteArray("x")).toSkarnVideoFrame(&reused);
    EXPECT_EQ(reused.framewidth(), 640u);
    EXPECT_EQ(reused.flags(), 0u);
    EXPECT_EQ(reused.videodata(), "x");
}

TEST(VideoFrameData, ReleaseRunsOnceForAllCopies)
{
    static const char buffer[] = "encoded";
    std::vector<const char*> released;
    {
        const VideoFrameData first(VideoCodec::VP8, 1, true, QByteArray::fromRawData(buffer, 7), std::nullopt,
            [&released](const char* data) { released.push_back(data); });
        {
            const VideoFrameData second = first;
            VideoFrameData third;
            third = second;
            EXPECT_EQ(third.videoData.constData(), buffer);
        }
        EXPECT_TRUE(released.empty());
    }
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], buffer);
}
