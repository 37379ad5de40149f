/*
 * Checks the scoped mapping of a video frame's memory. A mapper maps the frame for reading or
 * writing when it is made and unmaps it when it goes out of scope, also when an exception ends the
 * scope. A frame that cannot be mapped gives a flog::exception whose fields describe it, and a
 * frame moved out of its mapper stays mapped and is reported in the log.
 */
#include "log_capture.h"
#include "video/frame_text.h"
#include "video/video_frame_mapper.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The default format, NV12, has two planes, which the plane count check relies on.
QVideoFrame newFrame(QSize size = QSize(16, 8), QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_NV12)
{
    return QVideoFrame(QVideoFrameFormat(size, format));
}

// A missing field returns a marker, so it cannot be mistaken for a field with an empty value.
std::string fieldOf(const flog::exception& e, const std::string& key)
{
    for (const auto& f : e.fields()) {
        if (f.key == key)
            return f.value;
    }
    return "<absent>";
}

} // namespace

TEST(VideoFrameMapper, MapsForItsScopeAndUnmapsAfter)
{
    QVideoFrame frame = newFrame();
    {
        auto mapper = VideoFrameMapper::forWriting(frame);
        EXPECT_TRUE(frame.isMapped());
        EXPECT_EQ(frame.mapMode(), QVideoFrame::WriteOnly);
        // The caller's handle sees the mapping the mapper made.
        EXPECT_EQ(frame.bits(0), mapper.frame().bits(0));
        EXPECT_EQ(mapper.frame().planeCount(), 2);
    }
    EXPECT_FALSE(frame.isMapped());
    {
        // Mapping the same frame again in another mode works only because the first mapper
        // released it.
        auto mapper = VideoFrameMapper::forReading(frame);
        EXPECT_EQ(frame.mapMode(), QVideoFrame::ReadOnly);
    }
    EXPECT_FALSE(frame.isMapped());
}

TEST(VideoFrameMapper, UnmapsWhenTheScopeThrows)
{
    QVideoFrame frame = newFrame();
    EXPECT_THROW(
        {
            auto mapper = VideoFrameMapper::forReading(frame);
            ASSERT_TRUE(frame.isMapped());
            throw std::runtime_error("inside the scope");
        },
        std::runtime_error);
    EXPECT_FALSE(frame.isMapped());
}

TEST(VideoFrameMapper, RefusesFramesItCannotMap)
{
    try {
        VideoFrameMapper::forReading(QVideoFrame());
        // Reached only if nothing was thrown; the catch block checks the refusal itself.
        FAIL() << "an invalid frame was mapped";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "unable to map invalid video frame");
        EXPECT_EQ(fieldOf(e, "vf"), "QVideoFrame[size=QSize[-1x-1],pf=Format_Invalid]");
    }

    // Mapped already for reading: a second mapping for writing fails.
    QVideoFrame frame = newFrame(QSize(16, 8), QVideoFrameFormat::Format_BGRA8888);
    ASSERT_TRUE(frame.map(QVideoFrame::ReadOnly));
    try {
        // Qt allows a mapped frame to be mapped again only if both mappings are read-only, so
        // asking for writing here is refused.
        VideoFrameMapper::forWriting(frame);
        FAIL() << "a frame was mapped twice";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "failed to map QVideoFrame");
        // This is the mode that was asked for; "mapMode" below is the one the frame already had.
        EXPECT_EQ(fieldOf(e, "action"), "WriteOnly");
        EXPECT_EQ(fieldOf(e, "frame"), "QVideoFrame[size=QSize[16x8],pf=Format_BGRA8888]");
        EXPECT_EQ(fieldOf(e, "handleType"), "0");
        EXPECT_EQ(fieldOf(e, "isMapped"), "yes");
        EXPECT_EQ(fieldOf(e, "valid"), "yes");
        EXPECT_EQ(fieldOf(e, "mapMode"), "ReadOnly");
    }
    // The failed mapper took nothing away from the mapping the caller made.
    EXPECT_TRUE(frame.isMapped());
    // The mapping was made by the test itself, so the test has to end it.
    frame.unmap();
}

TEST(VideoFrameMapper, AFrameMovedOutIsReportedAndNotUnmapped)
{
    LogCapture log;
    QVideoFrame stolen;
    const void* address = nullptr;
    {
        auto mapper = VideoFrameMapper::forReading(newFrame());
        // Kept for the log check only: the pointer is turned into text later and never followed.
        address = &mapper;
        // Once the frame is moved away the mapper has nothing left to unmap, so its end only
        // writes the error record.
        stolen = std::move(mapper.frame());
    }
    const auto records = log.withMessage("BUG: VideoFrame was moved while still mapped!");
    ASSERT_EQ(records.size(), 1u) << describe(log.all());
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].field("obj"), flog::valueText(address));
    EXPECT_TRUE(stolen.isMapped());
    // The mapping went along with the frame, so whoever took it has to unmap it.
    stolen.unmap();
}

TEST(VideoFrameMapper, TextForms)
{
    EXPECT_EQ(pixelFormatName(QVideoFrameFormat::Format_NV12), "Format_NV12");
    EXPECT_EQ(pixelFormatEnumName(QVideoFrameFormat::Format_YUV420P), "Format_YUV420P");
    // Numbers without an enumerator give "invalid" instead of failing, so a log line can be
    // written for a broken format as well.
    EXPECT_EQ(pixelFormatEnumName(static_cast<QVideoFrameFormat::PixelFormat>(77)), "invalid");
    EXPECT_STREQ(mapModeName(QVideoFrame::ReadWrite), "ReadWrite");
    EXPECT_STREQ(mapModeName(static_cast<QVideoFrame::MapMode>(9)), "invalid");
    EXPECT_EQ(videoFrameText(newFrame(QSize(4, 2), QVideoFrameFormat::Format_UYVY)),
        "QVideoFrame[size=QSize[4x2],pf=Format_UYVY]");
}
