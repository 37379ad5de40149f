/*
 * Checks the record that carries one encoded video frame, and the text forms of its codec enum.
 * The conversion tests are tables run through one loop, so a new case is a new row. The ownership
 * tests build a record over a static buffer that Qt does not copy, copy the record around, and
 * then watch when the release callback runs and what it is given. The callback belongs to the
 * shared data, not to one record: it runs when the last copy goes.
 */
#include "flog.h"
#include "skarn/skarnEnums.pb.h"
#include "skarn/skarnVideoFrame.pb.h"
#include "video/video_frame_data.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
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
        // An int, so that a row can also hold a number such as 200, which the loop casts to the
        // message's enum type.
        int codec;
        // Only the lowest bit decides the keyframe result: 3 and 5 contain it and give true, 2
        // does not and gives false.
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
        // The length is given because the first byte is zero: built from the bare literal, the
        // string would end there and be empty.
        msg.set_videodata(std::string("\x00\x01\x02", 3));
        // The number 9 must not turn up as the timestamp, which is expected to stay 0 below.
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
        // The whole serialized message. It is read as a C string, so a row cannot hold a zero
        // byte.
        const char* expected;
    };
    // None and Invalid give the same codec bytes, so a receiver cannot tell them apart. The rows
    // without a keyframe are two bytes shorter: a cleared flag is not written at all.
    const Row rows[] = {
        { VideoCodec::VP8, true, "\x20\x01\x2a\x01\x76\x40\x01" },
        { VideoCodec::VP9, false, "\x20\x02\x2a\x01\x76" },
        { VideoCodec::None, false, "\x20\xff\x01\x2a\x01\x76" },
        { VideoCodec::Invalid, true, "\x20\xff\x01\x2a\x01\x76\x40\x01" },
    };
    for (const Row& row : rows) {
        // Timestamp 1234 and layer 2 are set so that a conversion writing either of them would
        // change the bytes.
        const VideoFrameData frame(row.codec, 1234, row.keyframe, QByteArray("v"), 2);
        skarn::VideoFrame msg;
        frame.toSkarnVideoFrame(&msg);
        // No frame number, timestamp or layer goes on the relay.
        EXPECT_EQ(msg.SerializeAsString(), std::string(row.expected)) << int(row.codec);
    }

    // Fields the conversion does not own are left as they were.
    skarn::VideoFrame reused;
    reused.set_framewidth(640);
    // The conversion replaces the whole flags word, not just the keyframe bit: 5 becomes 0, not 4.
    reused.set_flags(5);
    VideoFrameData(VideoCodec::VP8, 0, false, QByteArray("x")).toSkarnVideoFrame(&reused);
    EXPECT_EQ(reused.framewidth(), 640u);
    EXPECT_EQ(reused.flags(), 0u);
    EXPECT_EQ(reused.videodata(), "x");
}

TEST(VideoFrameData, ReleaseRunsOnceForAllCopies)
{
    // QByteArray::fromRawData only points at these bytes, so they must outlive every copy of the
    // record.
    static const char buffer[] = "encoded";
    // Declared outside the block, because the callback writes to it while the block is being left.
    std::vector<const char*> released;
    {
        const VideoFrameData first(VideoCodec::VP8, 1, true, QByteArray::fromRawData(buffer, 7), std::nullopt,
            [&released](const char* data) { released.push_back(data); });
        {
            const VideoFrameData second = first;
            VideoFrameData third;
            // Assignment is covered as well as copy construction, here over a record that had no
            // callback.
            third = second;
            EXPECT_EQ(third.videoData.constData(), buffer);
        }
        // Two of the three copies are gone, but the first still holds the bytes.
        EXPECT_TRUE(released.empty());
    }
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], buffer);
}

TEST(VideoFrameData, ReleaseRunsOnTheThreadThatDropsTheLastCopy)
{
    static const char buffer[] = "frame bytes";
    struct Released {
        int count = 0;
        const char* data = nullptr;
        std::thread::id thread;
    } released;
    // Held by pointer so that the test picks the moment and the thread at which each copy dies.
    auto first = std::make_unique<VideoFrameData>(
        VideoCodec::VP9, 7, false, QByteArray::fromRawData(buffer, 11), 1, [&released](const char* data) {
            ++released.count;
            released.data = data;
            released.thread = std::this_thread::get_id();
        });
    auto second = std::make_unique<VideoFrameData>(*first);
    auto third = std::make_unique<VideoFrameData>(*second);
    // The original goes first, which shows that the release does not hang on the record that was
    // given the callback.
    first.reset();
    second.reset();
    EXPECT_EQ(released.count, 0);
    std::thread::id worker;
    // The join orders the worker's writes before the checks below, so the plain fields need no
    // lock.
    std::thread([&] {
        worker = std::this_thread::get_id();
        third.reset();
    }).join();
    EXPECT_EQ(released.count, 1);
    EXPECT_EQ(released.data, buffer);
    EXPECT_EQ(released.thread, worker);
}

TEST(VideoFrameData, FromRawDataCopiesTheBytes)
{
    char bytes[] = { 1, 2, 3, 4 };
    // The timestamp is above 2147483647, so a detour through a signed 32-bit integer would show.
    const auto frame = VideoFrameData::fromRawData(VideoCodec::VP8, 4000000000u, true, bytes, 4, 2);
    bytes[0] = 9;
    EXPECT_EQ(frame.videoData, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_NE(frame.videoData.constData(), bytes);
    EXPECT_EQ(frame.codec, VideoCodec::VP8);
    EXPECT_EQ(frame.timestamp, 4000000000u);
    EXPECT_TRUE(frame.keyframe);
    EXPECT_EQ(frame.temporalLayer, std::optional<uint8_t>(2));
    EXPECT_EQ(frame.releaseCallback, nullptr);

    // No bytes, or a length that is no length, give an empty record.
    EXPECT_TRUE(VideoFrameData::fromRawData(VideoCodec::VP9, 0, false, nullptr, 5).videoData.isEmpty());
    // Passed on to QByteArray as it is, -1 would mean "up to the terminating zero", and these
    // bytes have none.
    EXPECT_TRUE(VideoFrameData::fromRawData(VideoCodec::VP9, 0, false, bytes, -1).videoData.isEmpty());
    EXPECT_FALSE(VideoFrameData::fromRawData(VideoCodec::VP9, 0, false, bytes, 0).temporalLayer.has_value());
}

TEST(VideoCodec, FromString)
{
    struct Row {
        const char* text;
        VideoCodec::Type codec;
    };
    // Case is ignored, but the whole text has to match: a leading space or an extra digit gives
    // Invalid. "none" gives Invalid too, so the text that toString writes for None does not read
    // back as None.
    const Row rows[] = { { "vp8", VideoCodec::VP8 }, { "VP8", VideoCodec::VP8 }, { "vP8", VideoCodec::VP8 },
        { "Vp9", VideoCodec::VP9 }, { "vp9", VideoCodec::VP9 }, { "none", VideoCodec::Invalid },
        { "", VideoCodec::Invalid }, { "h264", VideoCodec::Invalid }, { " vp8", VideoCodec::Invalid },
        { "vp80", VideoCodec::Invalid } };
    for (const Row& row : rows)
        EXPECT_EQ(VideoCodec::fromString(QString::fromUtf8(row.text)), row.codec) << row.text;
}

TEST(VideoCodec, TextForms)
{
    struct Row {
        VideoCodec::Type codec;
        const char* record;
        const char* field;
    };
    // A declared Invalid has the field text "Invalid", while the undeclared value 7 gives
    // "invalid", so a log tells the two apart.
    const Row rows[] = { { VideoCodec::None, "none", "None" }, { VideoCodec::VP8, "vp8", "VP8" },
        { VideoCodec::VP9, "vp9", "VP9" }, { VideoCodec::Invalid, "invalid", "Invalid" },
        { static_cast<VideoCodec::Type>(7), "invalid", "invalid" } };
    for (const Row& row : rows) {
        EXPECT_STREQ(VideoCodec::toString(row.codec), row.record);
        EXPECT_STREQ(VideoCodec::enumName(row.codec), row.field);
        // A log field writes the enumerator as declared.
        EXPECT_EQ(flog::makeField("codec", row.codec).value, row.field);
    }
}
