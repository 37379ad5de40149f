// The gate of peer-caused records and the bound of unusable frames.
#include "log_capture.h"
#include "peer_flood.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(LogFloodGate, AFewRecordsASecondPerSiteAndTheCountOfTheRestInTheNext)
{
    LogCapture log;
    auto time = std::chrono::steady_clock::time_point(100s);
    LogFloodGate gate(3, [&time] { return time; });
    const char* site = "empty envelope";
    const char* other = "unknown message";
    int written = 0;
    for (int i = 0; i < 1000; ++i) {
        if (gate.admit(flog::WARN, site)) {
            gate.annotate(FLOG_WARNING << site);
            ++written;
        }
    }
    EXPECT_EQ(written, 3);
    EXPECT_EQ(gate.heldBackTotal(), 997u);
    // Another site has a budget of its own.
    EXPECT_TRUE(gate.admit(flog::WARN, other));
    time += 1s;
    ASSERT_TRUE(gate.admit(flog::WARN, site));
    gate.annotate(FLOG_WARNING << site);
    const auto records = log.withMessage(site);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].field("heldBack"), "");
    EXPECT_EQ(records[3].field("heldBack").rfind("\u2026 997 more since ", 0), 0u) << records[3].field("heldBack");
    // A level the logger does not write is neither written nor counted.
    const flog::level before = flog::globalLogger.setLevel(flog::INFO);
    EXPECT_FALSE(gate.admit(flog::DEBU, site));
    flog::globalLogger.setLevel(before);
    EXPECT_EQ(gate.heldBackTotal(), 997u);
}

TEST(InvalidFrameBound, ReachedAtItsCount)
{
    InvalidFrameBound bound(5);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bound.count());
    EXPECT_TRUE(bound.count());
    bound.reset();
    EXPECT_FALSE(bound.count());
    EXPECT_EQ(bound.counted(), 1);
}
