/*
 * Checks how lap times are stored per named stage, mostly with a hand-moved clock so that the
 * expected milliseconds are exact. Each test calls start, advances the clock and calls lap, which
 * books the time since the previous mark under the stage's name; the samples are then read back
 * from that stage's ring.
 */
#include "video/filter/processing_time_stats.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
struct FakeClock {
    ProcessingTimeStats::Clock::time_point now {};
    void advance(std::chrono::microseconds step) { now += step; }
};

} // namespace

TEST(ProcessingTimeStats, FirstLapCreatesTheStagesRing)
{
    FakeClock clock;
    // The lambda holds a reference, so the clock must be declared before the stats and outlive
    // them.
    ProcessingTimeStats stats([&clock] { return clock.now; });
    stats.start();
    clock.advance(std::chrono::microseconds(2500));
    stats.lap("mask inference");

    const PhaseSamples& samples = stats.samples().at("mask inference");
    EXPECT_EQ(samples.index, 1);
    EXPECT_DOUBLE_EQ(samples.durations[0], 2.5);
    // Slots not yet written hold -1, which no measured duration can be.
    for (int i = 1; i < PhaseSamples::size; ++i)
        EXPECT_EQ(samples.durations[i], -1.0) << i;
}

TEST(ProcessingTimeStats, RingKeepsTheNewestHundred)
{
    FakeClock clock;
    ProcessingTimeStats stats([&clock] { return clock.now; });
    stats.start();
    // Lap n lasts n ms and lands in slot (n - 1) % 100: lap 100 in slot 99, lap 101 in slot 0
    // again.
    for (int lap = 1; lap <= 101; ++lap) {
        clock.advance(std::chrono::milliseconds(lap));
        stats.lap("mask refinement");
    }
    const PhaseSamples& samples = stats.samples().at("mask refinement");
    EXPECT_EQ(samples.index, 1);
    EXPECT_DOUBLE_EQ(samples.durations[0], 101.0); // the 101st lap overwrote the first
    EXPECT_DOUBLE_EQ(samples.durations[1], 2.0);
    EXPECT_DOUBLE_EQ(samples.durations[99], 100.0);
    EXPECT_EQ(stats.samples().size(), 1u);
}

TEST(ProcessingTimeStats, RestartLapSkipsWhatCameBefore)
{
    FakeClock clock;
    ProcessingTimeStats stats([&clock] { return clock.now; });
    stats.start();
    clock.advance(std::chrono::milliseconds(40));
    // Moves the mark without storing a sample: the 40 ms vanish and the next lap reads 3, not 43.
    stats.restartLap();
    clock.advance(std::chrono::milliseconds(3));
    stats.lap("input similarity check");
    clock.advance(std::chrono::milliseconds(7));
    stats.lap("mask inference");
    EXPECT_DOUBLE_EQ(stats.samples().at("input similarity check").durations[0], 3.0);
    EXPECT_DOUBLE_EQ(stats.samples().at("mask inference").durations[0], 7.0);
}

TEST(ProcessingTimeStats, SteadyClockByDefault)
{
    ProcessingTimeStats stats;
    stats.start();
    stats.lap("output mat composition");
    const double first = stats.samples().at("output mat composition").durations[0];
    EXPECT_GE(first, 0.0);
}
