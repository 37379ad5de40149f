// The log capture read from the test's thread while another thread logs: every
// reader takes the writer's lock, so nothing is lost or torn (the thread-sanitizer
// run checks the locking itself).
#include "log_capture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

// Each reader returns what it read, so that the read cannot be left out.
struct Reader {
    const char* name;
    std::function<size_t(const LogCapture&)> read;
};

class LogCaptureWhileLogging : public ::testing::TestWithParam<Reader> { };

TEST_P(LogCaptureWhileLogging, ReadsEveryRecordOfAnotherThread)
{
    LogCapture capture;
    constexpr int count = 500;
    std::atomic<bool> done { false };
    std::thread writer([&] {
        for (int i = 0; i < count; ++i)
            FLOG_INFO << "capture record" << flog::makeField("n", i);
        done = true;
    });
    // Reads while the writer appends (the vectors grow and move meanwhile).
    size_t read = 0;
    while (!done.load())
        read = std::max(read, GetParam().read(capture));
    writer.join();
    EXPECT_LE(read, static_cast<size_t>(count));

    EXPECT_EQ(capture.count("capture record"), static_cast<size_t>(count));
    EXPECT_TRUE(capture.contains(flog::INFO, "capture record"));
    const auto entries = capture.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().second, "capture record");
    EXPECT_EQ(capture.withMessage("capture record").back().field("n"), std::to_string(count - 1));
}

INSTANTIATE_TEST_SUITE_P(Readers, LogCaptureWhileLogging,
    ::testing::Values(
        Reader { "contains", [](const LogCapture& c) { return size_t(c.contains(flog::INFO, "capture record")); } },
        Reader { "entries", [](const LogCapture& c) { return c.entries().size(); } },
        Reader { "records", [](const LogCapture& c) { return c.records().size(); } },
        Reader { "count", [](const LogCapture& c) { return c.count("capture record"); } }),
    [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

} // namespace
