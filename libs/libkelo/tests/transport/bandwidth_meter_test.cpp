/*
 * Checks how a BandwidthMeter moves its selected bitrate towards a target and away from
 * congestion. The tests feed it a target, a stream quality and a stream latency, call
 * determineAction() by hand in place of a timer tick, and read back the selection. High quality or
 * latency figures saturate the meter, which cuts the selection by a quarter; once saturation ends,
 * the selection climbs back in growing steps. immediate() removes the waits between such changes,
 * while slow() makes them longer than a test runs.
 */
#include "transport/bandwidth_meter.h"

#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The timer never fires during a test: every action is a direct call.
constexpr int64_t never = 3600000;

// The first value is the tick interval, which must be at least 1, so it stays large here too. The
// other two are the waits before a bitrate change; at zero they have already passed when
// determineAction() runs.
BandwidthMeter::Config immediate() { return { never, 0, 0 }; }
// With long waits a change that depends on elapsed time is held back, so a test sees what the
// setters do by themselves, until reset() lifts the wait.
BandwidthMeter::Config slow() { return { never, never, never }; }

} // namespace

TEST(BandwidthMeter, DowngradesByAQuarterDownToTheFloor)
{
    BandwidthMeter meter(nullptr, immediate());
    meter.setTargetBitrate(960000);
    ASSERT_EQ(meter.selectedBitrate(), 960000);

    meter.setStreamQuality(60); // saturates and downgrades at once
    EXPECT_TRUE(meter.saturated());
    EXPECT_TRUE(meter.isActing());
    std::vector<int> seen { meter.selectedBitrate() };
    for (int i = 0; i < 5; ++i) {
        meter.determineAction();
        seen.push_back(meter.selectedBitrate());
    }
    // Each value is three quarters of the one before, with the fraction cut off: 303750 * 0.75 =
    // 227812.5 gives 227812.
    EXPECT_EQ(seen, (std::vector<int> { 720000, 540000, 405000, 303750, 227812, 170859 }));
    // A downgrade also shrinks the next upgrade step to 4000, so the climb back starts carefully.
    EXPECT_EQ(meter.bitrateIncrement(), 4000);

    // Both starting points land on the floor of 500: 667 * 0.75 = 500.25 is cut to 500, while 600
    // * 0.75 = 450 is raised to it. Latency 601 is just above its threshold and triggers the cut.
    for (int from : { 667, 600 }) {
        BandwidthMeter small(nullptr, immediate());
        small.setTargetBitrate(from);
        small.setStreamLatency(601);
        EXPECT_EQ(small.selectedBitrate(), 500) << from;
        small.determineAction();
        EXPECT_EQ(small.selectedBitrate(), 500) << "the floor holds";
    }
}

TEST(BandwidthMeter, UpgradesGrowAfterADowngrade)
{
    BandwidthMeter meter(nullptr, immediate());
    meter.setTargetBitrate(2000000);
    meter.setStreamQuality(60);
    ASSERT_EQ(meter.selectedBitrate(), 1500000);
    meter.setStreamQuality(0);
    EXPECT_FALSE(meter.saturated());

    std::vector<int> steps;
    int previous = meter.selectedBitrate();
    // The meter stays acting while the selection is below the target, so the loop ends by itself
    // when the climb is done. Calls that leave the bitrate unchanged are not recorded as steps.
    while (meter.isActing()) {
        meter.determineAction();
        if (meter.selectedBitrate() != previous)
            steps.push_back(meter.selectedBitrate() - previous);
        previous = meter.selectedBitrate();
    }
    // Each step is the previous one times 1.4, cut to an integer and capped at 100000. The product
    // is a double, so 5600 * 1.4 falls just under 7840 and gives 7839. After the capped steps only
    // 20812 of the 500000 gap remains, and the last step shrinks to that.
    const std::vector<int> expected { 4000, 5600, 7839, 10974, 15363, 21508, 30111, 42155, 59016, 82622, 100000,
        100000, 20812 };
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(meter.selectedBitrate(), 2000000) << "the last upgrade selects exactly the target";
    EXPECT_EQ(meter.bitrateIncrement(), 100000);
}

TEST(BandwidthMeter, FirstUpgradeAfterConstructionOrResetAddsTheFullStep)
{
    BandwidthMeter meter(nullptr, immediate());
    meter.setTargetBitrate(960000);
    meter.setTargetBitrate(1500000); // climbs at once: the upgrade time has passed
    EXPECT_EQ(meter.selectedBitrate(), 1060000);

    // The meter is acting, so saturation waits for the next tick.
    meter.setStreamQuality(60);
    meter.determineAction();
    // 1060000 * 0.75 = 795000. The target of 1500000 plays no part in the cut, which starts from
    // the current selection.
    EXPECT_EQ(meter.selectedBitrate(), 795000);
    EXPECT_EQ(meter.bitrateIncrement(), 4000);
    meter.setStreamQuality(0);
    meter.reset();
    EXPECT_EQ(meter.selectedBitrate(), 1500000) << "reset selects the target";
    EXPECT_EQ(meter.bitrateIncrement(), 100000);
    meter.setTargetBitrate(2000000);
    meter.determineAction();
    // The two calls together add one full step, 1500000 + 100000, because reset() restored the
    // increment that the downgrade had cut to 4000.
    EXPECT_EQ(meter.selectedBitrate(), 1600000);
}

TEST(BandwidthMeter, SaturationThresholds)
{
    struct Row {
        double quality;
        double latency;
        bool saturated;
    };
    // Both limits are exclusive: quality 50.0 and latency 600.0 pass, 50.1 and 600.1 saturate, and
    // either one is enough. NaN compares false with everything, so it does not saturate, while
    // positive infinity does.
    const Row rows[] = {
        { 50.0, 0, false },
        { 0, 600.0, false },
        { 50.1, 0, true },
        { 0, 600.1, true },
        { std::nan(""), std::nan(""), false },
        { 0, std::numeric_limits<double>::infinity(), true },
        { -std::numeric_limits<double>::infinity(), 0, false },
    };
    for (const Row& row : rows) {
        BandwidthMeter meter(nullptr, slow());
        meter.setStreamQuality(row.quality);
        meter.setStreamLatency(row.latency);
        EXPECT_EQ(meter.saturated(), row.saturated) << row.quality << " " << row.latency;
    }
}

// The first target is selected directly, a higher one only starts a climb, and a lower one is
// taken at once.
TEST(BandwidthMeter, TargetRules)
{
    BandwidthMeter meter(nullptr, slow());
    QSignalSpy selected(&meter, &BandwidthMeter::selectedBitrateChanged);
    meter.setTargetBitrate(960000);
    EXPECT_EQ(meter.selectedBitrate(), 960000);
    EXPECT_FALSE(meter.isActing());

    meter.setTargetBitrate(1500000);
    EXPECT_EQ(meter.selectedBitrate(), 960000);
    EXPECT_TRUE(meter.isActing()) << "the climb starts";

    meter.setTargetBitrate(300000);
    EXPECT_EQ(meter.selectedBitrate(), 300000);
    meter.setTargetBitrate(300);
    EXPECT_EQ(meter.selectedBitrate(), 500);
    // The three signals carry 960000, 300000 and 500. Raising the target to 1500000 emitted none,
    // since the wait kept the selection where it was.
    EXPECT_EQ(selected.count(), 3);
    // The selection of 500 already lies above the target of 300, so there is nothing left to climb
    // and the tick ends the action.
    meter.determineAction();
    EXPECT_FALSE(meter.isActing()) << "the target is reached";
}

TEST(BandwidthMeter, DisabledMeter)
{
    BandwidthMeter meter(nullptr, slow());
    meter.setTargetBitrate(960000);
    meter.setEnabled(false);
    // 900 would saturate an enabled meter. A disabled one drops the value, so the stored latency
    // stays 0.
    meter.setStreamLatency(900);
    EXPECT_EQ(meter.streamLatency(), 0.0);
    EXPECT_FALSE(meter.saturated());
    meter.setTargetBitrate(700000);
    EXPECT_EQ(meter.selectedBitrate(), 700000) << "the selection follows the target";

    // Disabling a saturated meter.
    BandwidthMeter saturated(nullptr, slow());
    saturated.setTargetBitrate(960000);
    saturated.setStreamLatency(900);
    ASSERT_TRUE(saturated.saturated());
    // The spy is attached after the meter saturated, so the single signal it counts is the one
    // from setEnabled(false).
    QSignalSpy saturatedChanged(&saturated, &BandwidthMeter::saturatedChanged);
    saturated.setEnabled(false);
    EXPECT_FALSE(saturated.saturated());
    ASSERT_EQ(saturatedChanged.count(), 1);
    EXPECT_FALSE(saturatedChanged.at(0).at(0).toBool());
    EXPECT_FALSE(saturated.isActing());
    EXPECT_EQ(saturated.selectedBitrate(), 960000);
}

TEST(BandwidthMeter, ResetClearsSaturationAndAllowsAnImmediateDowngrade)
{
    BandwidthMeter meter(nullptr, slow());
    meter.setTargetBitrate(960000);
    meter.setStreamQuality(80);
    EXPECT_TRUE(meter.saturated());
    EXPECT_EQ(meter.selectedBitrate(), 960000) << "the downgrade interval since construction has not passed";

    LogCapture log;
    meter.reset();
    EXPECT_FALSE(meter.saturated());
    EXPECT_EQ(meter.streamQuality(), 0.0);
    EXPECT_EQ(meter.streamLatency(), 0.0);
    EXPECT_EQ(log.count("bandwidth meter has been reset"), 1u);
    meter.setStreamQuality(80);
    EXPECT_TRUE(meter.saturated());
    // The wait in slow() would block this downgrade as it did before reset(). Since reset() lifts
    // it, one tick takes 240000 off 960000.
    meter.determineAction(); // the next tick
    EXPECT_EQ(meter.selectedBitrate(), 720000);
    const auto downgrade = log.withMessage("downgrade");
    ASSERT_EQ(downgrade.size(), 1u);
    EXPECT_EQ(downgrade[0].field("delta"), "-240000");
    EXPECT_EQ(downgrade[0].field("bitrateIncrement"), "4000");
}

TEST(BandwidthMeter, ActionIntervalBelowOneThrows)
{
    for (int64_t interval : { int64_t(0), int64_t(-5) }) {
        try {
            BandwidthMeter meter(nullptr, { interval, 1500, 4000 });
            ADD_FAILURE() << "no exception for " << interval;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), "invalid actionInterval value");
            // Without this flag an exception that lacks the "interval" field would pass, as the
            // loop would simply find nothing to compare.
            bool found = false;
            for (const auto& f : e.fields()) {
                if (f.key == "interval") {
                    found = true;
                    EXPECT_EQ(f.value, std::to_string(interval));
                }
            }
            EXPECT_TRUE(found);
        }
    }
}

// Odd inputs never leave the selection outside 500..max(target, 500), and
// finite inputs always end a saturation.
TEST(BandwidthMeter, OddInputsStayBounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const int targets[] = { 0, -1, INT_MIN, 300, 960000, INT_MAX };
    const double inputs[] = { nan, inf, -inf, 0.0, 1e308, -1.0, 700.0, 10.0 };
    for (int target : targets) {
        BandwidthMeter meter(nullptr, immediate());
        meter.setTargetBitrate(1); // a first selection (0 means none yet)
        meter.setTargetBitrate(target);
        // Targets below 500, including the negative ones, are treated as 500, so for INT_MIN the
        // selection has to be exactly 500.
        const int64_t ceiling = std::max(target, 500);
        for (double latency : inputs) {
            for (double quality : inputs) {
                // State carries over from one pair to the next, so the 64 combinations also test
                // changes between odd values, such as infinity followed by NaN.
                meter.setStreamLatency(latency);
                meter.setStreamQuality(quality);
                for (int i = 0; i < 3; ++i)
                    meter.determineAction();
                EXPECT_GE(meter.selectedBitrate(), 500);
                EXPECT_LE(meter.selectedBitrate(), ceiling);
            }
        }
        meter.setStreamLatency(1);
        meter.setStreamQuality(1);
        EXPECT_FALSE(meter.saturated()) << target;
        // Climbing to the largest target never overflows.
        for (int i = 0; i < 30000 && meter.isActing(); ++i)
            meter.determineAction();
        // Climbing to INT_MAX takes about 21475 steps of 100000, which fits in the 30000 rounds.
        EXPECT_EQ(meter.selectedBitrate(), std::max(target, 500));
    }
}
