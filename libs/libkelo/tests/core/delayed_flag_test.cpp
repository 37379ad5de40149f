/*
 * Checks when a DelayedFlag's value follows its target: at once without a delay, after the delay
 * of that direction, or not at all if the target turns back first. Signal spies count the changes
 * and, in the timed test, run the event loop until one arrives.
 */
#include "core/delayed_flag.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(DelayedFlag, FollowsAtOnceWithoutDelays)
{
    DelayedFlag flag;
    QSignalSpy value(&flag, &DelayedFlag::valueChanged);
    QSignalSpy target(&flag, &DelayedFlag::targetValueChanged);
    flag.setTargetValue(true);
    EXPECT_TRUE(flag.value());
    // Setting the same target again must not signal, so the count stays at 1.
    flag.setTargetValue(true);
    EXPECT_EQ(target.count(), 1);

    // Negative delays act as none.
    flag.setDelayOff(-5);
    flag.setTargetValue(false);
    EXPECT_FALSE(flag.value());
    // One rise and one fall.
    EXPECT_EQ(value.count(), 2);
}

TEST(DelayedFlag, AShortFlickerNeverReachesTheValue)
{
    DelayedFlag flag;
    flag.setDelayOn(1000);
    flag.setDelayOff(2000);
    QSignalSpy value(&flag, &DelayedFlag::valueChanged);
    flag.setTargetValue(true);
    EXPECT_TRUE(flag.isPending());
    // Returning to the current value drops the pending rise at once, without waiting for the 2000
    // ms fall delay.
    flag.setTargetValue(false);
    EXPECT_FALSE(flag.isPending());
    EXPECT_FALSE(flag.value());
    EXPECT_EQ(value.count(), 0);
}

TEST(DelayedFlag, RisesAndFallsAfterTheirOwnDelays)
{
    DelayedFlag flag;
    flag.setDelayOn(100);
    flag.setDelayOff(200);
    QSignalSpy value(&flag, &DelayedFlag::valueChanged);

    QElapsedTimer elapsed;
    elapsed.start();
    flag.setTargetValue(true);
    EXPECT_FALSE(flag.value());
    ASSERT_TRUE(value.wait(5000));
    // 10 ms under the delay, for a timer that fires slightly early.
    EXPECT_GE(elapsed.elapsed(), 90);
    EXPECT_TRUE(flag.value());

    elapsed.restart();
    flag.setTargetValue(false);
    EXPECT_TRUE(flag.value());
    ASSERT_TRUE(value.wait(5000));
    EXPECT_GE(elapsed.elapsed(), 180);
    EXPECT_FALSE(flag.value());
}

TEST(DelayedFlag, ZeroDelayOrFlushAppliesAPendingChangeAtOnce)
{
    DelayedFlag flag;
    flag.setDelayOn(1000);
    flag.setTargetValue(true);
    // A positive new delay leaves the pending change alone.
    flag.setDelayOn(500);
    EXPECT_TRUE(flag.isPending());
    EXPECT_FALSE(flag.value());
    // Zero applies the waiting change inside the call, with no event loop running.
    flag.setDelayOn(0);
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(flag.isPending());

    flag.setDelayOff(1000);
    flag.setTargetValue(false);
    EXPECT_TRUE(flag.isPending());
    flag.flush();
    EXPECT_FALSE(flag.value());
    EXPECT_FALSE(flag.isPending());
}
