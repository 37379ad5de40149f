// The camera format choice as one table, and the stream info of a format.
#include "capture/camera_format.h"
#include "capture/camera_stream_info.h"
#include "log_capture.h"

#include <gtest/gtest.h>

namespace {

using PF = QVideoFrameFormat;

// The highest rate comes before the lowest here, the other way round from the record, because most
// rows that set a rate set only the highest.
CameraFormatRecord fmt(int w, int h, PF::PixelFormat pf = PF::Format_NV12, float maxFps = 30, float minFps = 15)
{
    return { QSize(w, h), pf, minFps, maxFps };
}

} // namespace

TEST(CameraFormatChoice, Table)
{
    // The expected value is an index into the row's own formats, so reordering a list changes its
    // answer.
    struct Row {
        const char* name;
        QList<CameraFormatRecord> formats;
        QSize preferred;
        int expected;
    };
    // Most rows set one rule against another. In "aspect before distance", 640 × 480 is nearer to
    // the wish by pixel count (614400 away against 1152000) but is 4:3, so the 16:9 format wins.
    // 24 fps is 6 from 30 while 60 is 30 away. A highest rate of 10 would be too low, yet passes
    // because the lowest is 0. 1400 / 800 is 1.75 and 1700 / 1000 is 1.7, on either side of what
    // counts as 16:9.
    const Row rows[] = {
        { "same size: NV12 ranks before BGRA", { fmt(1280, 720, PF::Format_BGRA8888), fmt(1920, 1080), fmt(1280, 720) },
            { 1280, 720 }, 2 },
        { "aspect before distance", { fmt(640, 480), fmt(1920, 1080) }, { 1280, 720 }, 1 },
        { "24 fps nearer 30 than 60", { fmt(1280, 720, PF::Format_NV12, 60), fmt(1280, 720, PF::Format_NV12, 24) },
            { 1280, 720 }, 1 },
        { "23.4 dropped", { fmt(1280, 720, PF::Format_NV12, 23.4f), fmt(320, 240) }, { 1280, 720 }, 1 },
        { "23.5 kept", { fmt(1280, 720, PF::Format_NV12, 23.5f), fmt(320, 240) }, { 1280, 720 }, 0 },
        { "a rate of 0 passes", { fmt(1280, 720, PF::Format_NV12, 10, 0), fmt(320, 240) }, { 1280, 720 }, 0 },
        { "3840x2160 dropped", { fmt(3840, 2160), fmt(1920, 1080) }, { 3840, 2160 }, 1 },
        { "1920x1440 accepted", { fmt(1920, 1441), fmt(1920, 1440), fmt(640, 480) }, { 1920, 1440 }, 1 },
        { "1.75 counts as 16:9", { fmt(1400, 800), fmt(640, 360) }, { 1920, 1080 }, 0 },
        { "1.7 does not", { fmt(1700, 1000), fmt(640, 360) }, { 1920, 1080 }, 1 },
        { "ties: the first listed", { fmt(1280, 720), fmt(1280, 720) }, { 1280, 720 }, 0 },
        { "no preference: the largest", { fmt(640, 480), fmt(1280, 720), fmt(320, 240) }, { -1, -1 }, 1 },
        { "empty resolution dropped", { fmt(0, 0), fmt(320, 240) }, { 1280, 720 }, 1 },
    };
    // A failing row does not stop the loop; its name tells which one it was.
    for (const Row& row : rows)
        EXPECT_EQ(findBestFormat(row.formats, row.preferred), row.expected) << row.name;
}

TEST(CameraFormatChoice, NothingAcceptableIsWarned)
{
    LogCapture log;
    EXPECT_EQ(findBestFormat({ fmt(1280, 720, PF::Format_Jpeg), fmt(640, 480, PF::Format_Jpeg) }, { 1280, 720 }), -1);
    EXPECT_EQ(findBestFormat({}, { 1280, 720 }), -1);
    const auto records = log.withMessage("no camera format is supported for current camera");
    // One warning for each call: a list with only unusable pixel formats and an empty list end the
    // same way, with -1.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, flog::WARN);
}

TEST(CameraStreamInfo, OfAFormat)
{
    const CameraStreamInfo info = CameraStreamInfo::ofFormat(fmt(1280, 720, PF::Format_NV12, 29.97f, 15));
    EXPECT_EQ(info.resolution, QSize(1280, 720));
    // The highest rate is cut, not rounded: 29.97 gives 29.
    EXPECT_EQ(info.fps, 29);
    EXPECT_EQ(info.pixelFormatName, "NV12");
    EXPECT_EQ(info.handlerName, "CameraHandlerQt");
    const CameraStreamInfo none;
    EXPECT_EQ(none.resolution, QSize(-1, -1));
    EXPECT_EQ(none.fps, 0);
    EXPECT_TRUE(none.pixelFormatName.isEmpty());
    EXPECT_FALSE(info == none);
    // 29.5 is also cut to 29 and the lowest rate is not part of the info, so the two are equal
    // despite different formats.
    EXPECT_TRUE(info == CameraStreamInfo::ofFormat(fmt(1280, 720, PF::Format_NV12, 29.5f, 10)));

    // A format without a name of its own is printed with its Qt enum value, which is 16 for UYVY.
    const std::pair<PF::PixelFormat, const char*> names[]
        = { { PF::Format_Invalid, "Invalid" }, { PF::Format_ARGB8888, "ARGB32" }, { PF::Format_XRGB8888, "XRGB32" },
              { PF::Format_BGRA8888, "BGRA32" }, { PF::Format_BGRX8888, "BGRX32" }, { PF::Format_ABGR8888, "ABGR32" },
              { PF::Format_YUV420P, "YUV420P" }, { PF::Format_YUYV, "YUY2" }, { PF::Format_NV12, "NV12" },
              { PF::Format_NV21, "NV21" }, { PF::Format_Jpeg, "MJPEG" }, { PF::Format_UYVY, "Unknown (16)" } };
    for (const auto& [format, name] : names)
        EXPECT_EQ(CameraStreamInfo::nameOfPixelFormat(format), name);
}
