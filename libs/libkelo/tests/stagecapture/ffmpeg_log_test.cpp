// FFmpeg's messages through av_log into the client's logger: the level
// mapping, the drop above FFmpeg's level, the cut of long texts, and the
// logger-to-FFmpeg level table.
#include "log_capture.h"
#include "stagecapture/ffmpeg_log.h"

#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <libavutil/log.h>
}

namespace {

class FFmpegLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setupFFmpegLogging();
        setFFmpegLogLevel(flog::INFO);
        LogCapture::instance().clear();
    }
    void TearDown() override { av_log_set_callback(av_log_default_callback); }
};

TEST_F(FFmpegLogTest, LevelsAndTexts)
{
    struct Row {
        int ffmpegLevel;
        std::string text;
        bool written;
        flog::level level;
        std::string message;
    };
    const std::string longText(2000, 'x');
    const std::vector<Row> rows {
        { AV_LOG_PANIC, "panic\n", true, flog::CRIT, "panic\n" },
        { AV_LOG_FATAL, "fatal", true, flog::CRIT, "fatal" },
        { AV_LOG_ERROR, "error", true, flog::ERRO, "error" },
        { AV_LOG_WARNING, "warning", true, flog::WARN, "warning" },
        { 20, "odd", true, flog::INFO, "[unknown ffmpeg severity] odd" },
        { AV_LOG_INFO, longText, true, flog::INFO, longText.substr(0, 1023) },
        { AV_LOG_VERBOSE, "verbose", false, flog::DEBU, "" },
        { AV_LOG_DEBUG, "debug", false, flog::DEBU, "" },
        { 33, "above info", false, flog::INFO, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ffmpegLevel);
        LogCapture::instance().clear();
        av_log(nullptr, row.ffmpegLevel, "%s", row.text.c_str());
        const auto records = LogCapture::instance().records();
        if (!row.written) {
            EXPECT_TRUE(records.empty()) << describe(records);
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << describe(records);
        EXPECT_EQ(records[0].level, row.level);
        EXPECT_EQ(records[0].message, row.message);
        // No fields beyond the function name every record carries.
        EXPECT_EQ(keysOf(records[0]), std::vector<std::string> { "func" }) << describe(records);
    }
}

// Below the info level, FFmpeg's debug levels come through as DEBU.
TEST_F(FFmpegLogTest, DebugLevelsWhenFFmpegLogsThem)
{
    av_log_set_level(AV_LOG_TRACE);
    for (int level : { AV_LOG_VERBOSE, AV_LOG_DEBUG, AV_LOG_TRACE }) {
        LogCapture::instance().clear();
        av_log(nullptr, level, "detail %d", level);
        const auto records = LogCapture::instance().records();
        ASSERT_EQ(records.size(), 1u) << level;
        EXPECT_EQ(records[0].level, flog::DEBU);
        EXPECT_EQ(records[0].message, "detail " + std::to_string(level));
    }
}

TEST(FFmpegLogLevel, FromLoggerLevel)
{
    const std::vector<std::pair<int, int>> rows {
        { flog::DEBU, AV_LOG_INFO },
        { flog::INFO, AV_LOG_INFO },
        { flog::WARN, AV_LOG_WARNING },
        { flog::ERRO, AV_LOG_ERROR },
        { flog::CRIT, AV_LOG_FATAL },
        { -1, AV_LOG_INFO },
        { 5, AV_LOG_INFO },
    };
    for (const auto& [level, expected] : rows) {
        setFFmpegLogLevel(level);
        EXPECT_EQ(av_log_get_level(), expected) << level;
    }
}

} // namespace
