/*
 * Feeds SkarnPongEvaluator pongs as three numbers, the client's send stamp, the relay's stamp and
 * the current time, and checks the two smoothed values that come back. Latency builds on now minus
 * the send stamp, quality on how much further the relay's stamps moved than the client's since the
 * last valid pong. Results depend on earlier calls, so each case starts with a new evaluator.
 */
#include "transport/skarn_pong_evaluator.h"

#include <gtest/gtest.h>
#include <limits>

TEST(SkarnPongEvaluator, FirstPongSetsLatencyAndZeroQuality)
{
    SkarnPongEvaluator pongs;
    const auto first = pongs.evaluate(1'000'000, 5'000, 1'000'040);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->quality, 0.0);
    EXPECT_EQ(first->latency, 40.0);
    EXPECT_TRUE(pongs.haveRoundTrip());
}

TEST(SkarnPongEvaluator, LaterPongsAreSmoothed)
{
    SkarnPongEvaluator pongs;
    ASSERT_TRUE(pongs.evaluate(1'000'000, 5'000, 1'000'040));

    // Sent 300 ms later; the relay saw it 310 ms after the first.
    const auto second = pongs.evaluate(1'000'300, 5'310, 1'000'320);
    ASSERT_TRUE(second);
    // The quality sample is 310 - 300 = 10, smoothed to 0.3 * 10 + 0.7 * 0 = 3; latency becomes
    // 34.
    EXPECT_NEAR(second->quality, 3.0, 1e-9);
    EXPECT_NEAR(second->latency, 0.3 * 20 + 0.7 * 40, 1e-9);

    // Exactly the weights the stream uses: 1 - 0.7 for the new sample.
    const double w = 1.0 - 0.7;
    const auto third = pongs.evaluate(1'000'600, 5'600, 1'000'650);
    ASSERT_TRUE(third);
    // Compared exactly, so w cannot be written as 0.3, which is a different double.
    EXPECT_EQ(third->quality, w * (290.0 - 300.0) + 0.7 * second->quality);
    EXPECT_EQ(third->latency, w * 50.0 + 0.7 * second->latency);
    EXPECT_EQ(pongs.quality(), third->quality);
    EXPECT_EQ(pongs.latency(), third->latency);
}

TEST(SkarnPongEvaluator, InvalidPongsChangeNothing)
{
    struct Row {
        const char* name;
        int64_t clientTimestamp;
        int64_t now;
    };
    const Row rows[] = {
        { "zero stamp", 0, 1'000'000 },
        { "negative stamp", -5, 1'000'000 },
        { "stamped later than now", 1'000'001, 1'000'000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkarnPongEvaluator pongs;
        ASSERT_TRUE(pongs.evaluate(900'000, 10, 900'030));
        // Had the relay stamp 20 been kept, the next pong would see a relay step of 290, not 300.
        EXPECT_FALSE(pongs.evaluate(row.clientTimestamp, 20, row.now));
        EXPECT_EQ(pongs.latency(), 30.0);
        EXPECT_EQ(pongs.quality(), 0.0);

        // The previous stamps stay those of the last valid pong.
        const auto next = pongs.evaluate(900'300, 310, 900'330);
        ASSERT_TRUE(next);
        EXPECT_NEAR(next->quality, 0.0, 1e-9);
    }

    SkarnPongEvaluator fresh;
    EXPECT_FALSE(fresh.evaluate(0, 0, 10));
    EXPECT_FALSE(fresh.haveRoundTrip());
}

TEST(SkarnPongEvaluator, ExtremeRelayStampsDoNotOverflow)
{
    SkarnPongEvaluator pongs;
    ASSERT_TRUE(pongs.evaluate(1000, std::numeric_limits<int64_t>::max(), 1010));
    // This step, about -2^64, does not fit in int64_t.
    const auto next = pongs.evaluate(1300, std::numeric_limits<int64_t>::min(), 1310);
    ASSERT_TRUE(next);
    EXPECT_LT(next->quality, 0.0);
}
