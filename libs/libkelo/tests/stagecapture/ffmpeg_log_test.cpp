// FFmpeg's messages through av_log into the client's logger: the level
// mapping, the drop above FFmpeg's level, the cut of long texts, and the
// logger-to-FFmpeg level table.
#include "log_capture.h"
#include "stagecapture/ffmpeg_log.h"
#include "stagecapture/live_secrets.h"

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

// Live secrets are masked in FFmpeg's messages while they are registered.
TEST_F(FFmpegLogTest, LiveSecretsMasked)
{
    const std::string key = "live_8f3e2a1b9c";
    stagecapture::registerLiveSecret(key);
    av_log(nullptr, AV_LOG_ERROR, "Server error: rtmp://host/app/%s refused (%s)", key.c_str(), key.c_str());
    stagecapture::withdrawLiveSecret(key);
    av_log(nullptr, AV_LOG_ERROR, "again %s", key.c_str());
    const auto records = LogCapture::instance().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, "Server error: rtmp://host/app/... refused (...)");
    EXPECT_EQ(records[1].message, "again " + key);

    // Each registration is withdrawn once.
    stagecapture::registerLiveSecret(key);
    stagecapture::registerLiveSecret(key);
    stagecapture::withdrawLiveSecret(key);
    EXPECT_EQ(stagecapture::maskLiveSecrets("k=" + key), "k=...");
    stagecapture::withdrawLiveSecret(key);
    EXPECT_EQ(stagecapture::maskLiveSecrets("k=" + key), "k=" + key);
}

// Long texts are cut to at most 1023 bytes without splitting a character, a
// secret near the end included; control characters reach the logger, which
// escapes them.
TEST_F(FFmpegLogTest, CutOnCharacterBoundary)
{
    std::string text;
    while (text.size() < 2000)
        text += "\xc3\xa4\xe2\x82\xac"; // "ä€": two and three bytes
    for (const std::string& message : { text, "a" + text, "ab" + text }) {
        LogCapture::instance().clear();
        av_log(nullptr, AV_LOG_INFO, "%s", message.c_str());
        const auto records = LogCapture::instance().records();
        ASSERT_EQ(records.size(), 1u);
        const std::string& logged = records[0].message;
        EXPECT_LE(logged.size(), 1023u);
        EXPECT_GE(logged.size(), 1020u);
        EXPECT_EQ(logged, message.substr(0, logged.size()));
        EXPECT_TRUE(QString::fromUtf8(logged.data(), qsizetype(logged.size())).toUtf8().toStdString() == logged);
    }

    const std::string key(30, 'K');
    stagecapture::registerLiveSecret(key);
    LogCapture::instance().clear();
    av_log(nullptr, AV_LOG_INFO, "%s%s", std::string(1010, 'x').c_str(), key.c_str());
    stagecapture::withdrawLiveSecret(key);
    ASSERT_EQ(LogCapture::instance().records().size(), 1u);
    EXPECT_EQ(LogCapture::instance().records()[0].message, std::string(1010, 'x') + "...");

    LogCapture::instance().clear();
    av_log(nullptr, AV_LOG_WARNING, "bell\x07 escape\x1b[31m and \xff\xfe invalid");
    const auto records = LogCapture::instance().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text.find('\x07'), std::string::npos) << records[0].text;
    EXPECT_EQ(records[0].text.find('\x1b'), std::string::npos) << records[0].text;
}

TEST(LiveSecrets, StreamUrlMasking)
{
    const std::vector<std::pair<QString, QString>> rows {
        { "rtmp://live.example/app/abc123", "rtmp://live.example/app/..." },
        { "RTMPS://live.example:443/live2/abc?x=1", "RTMPS://live.example:443/live2/..." },
        { "rtmp://user:pw@live.example/app/key", "rtmp://user:...@live.example/app/..." },
        { "rtmp://live.example", "rtmp://live.example" },
        { "rtmp://live.example/", "rtmp://live.example/" },
        { "/home/user/Videos/recording", "/home/user/Videos/recording" },
        { "", "" },
    };
    for (const auto& [url, masked] : rows)
        EXPECT_EQ(stagecapture::maskedStreamUrl(url), masked) << url.toStdString();
    EXPECT_EQ(stagecapture::streamKeyOf("rtmp://live.example/app/abc123"), "abc123");
    EXPECT_EQ(stagecapture::streamKeyOf("file:/tmp/x"), "");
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
