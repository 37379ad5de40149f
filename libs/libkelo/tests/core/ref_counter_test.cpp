/*
 * Checks how RefCounterScopedGuard objects hold a RefCounter above zero and when the counter
 * reports a change. A guard raises the count while it points at a counter and lowers it on
 * release, on a switch or at its own end. Signal spies and an ordered event list show that
 * isZeroChanged marks crossings of zero, not single steps.
 */
#include "log_capture.h"
#include "core/ref_counter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(RefCounter, GoesToZeroAndBackWithItsGuards)
{
    RefCounter counter;
    QSignalSpy isZero(&counter, &RefCounter::isZeroChanged);
    EXPECT_TRUE(counter.isZero());

    auto first = std::make_unique<RefCounterScopedGuard>(&counter, nullptr);
    auto second = std::make_unique<RefCounterScopedGuard>(&counter, nullptr);
    EXPECT_FALSE(counter.isZero());
    EXPECT_EQ(counter.count(), 2);
    first.reset();
    second.reset();
    EXPECT_TRUE(counter.isZero());
    RefCounterScopedGuard again(&counter, nullptr);
    EXPECT_FALSE(counter.isZero());

    // Two guards were taken and released, then one taken again, yet there are three signals: 0 to
    // 1, 1 to 0 and 0 to 1. The steps between 1 and 2 are silent.
    ASSERT_EQ(isZero.count(), 3);
    EXPECT_FALSE(isZero.at(0).at(0).toBool());
    EXPECT_TRUE(isZero.at(1).at(0).toBool());
    EXPECT_FALSE(isZero.at(2).at(0).toBool());
}

TEST(RefCounter, DecrementAtZeroIsLoggedAndIgnored)
{
    LogCapture log;
    RefCounter counter;
    QSignalSpy isZero(&counter, &RefCounter::isZeroChanged);
    counter.decCounter();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(isZero.count(), 0);
    EXPECT_EQ(log.count("trying to decrement a refCounter that is already zero"), 1u);
}

TEST(RefCounterScopedGuard, SwitchingCountersReleasesTheOldOneFirst)
{
    RefCounter a;
    RefCounter b;
    QStringList events;
    QObject::connect(&a, &RefCounter::isZeroChanged, [&](bool zero) { events << QString("a:%1").arg(zero); });
    QObject::connect(&b, &RefCounter::isZeroChanged, [&](bool zero) { events << QString("b:%1").arg(zero); });

    RefCounterScopedGuard guard;
    QSignalSpy changed(&guard, &RefCounterScopedGuard::refCounterChanged);
    guard.setRefCounter(&a);
    guard.setRefCounter(&b);
    // "a:1" before "b:0" is the point: the old counter is released before the new one is raised.
    EXPECT_EQ(events, QStringList({ "a:0", "a:1", "b:0" }));
    EXPECT_EQ(changed.count(), 2);

    guard.setRefCounter(&b);
    EXPECT_EQ(changed.count(), 2);
    // Goes through the Qt property instead of the setter; null releases b.
    guard.setProperty("refCounter", QVariant::fromValue<RefCounter*>(nullptr));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(b.isZero());
    // A's old connection is gone: its later end does not touch the guard.
    guard.setRefCounter(&a);
    guard.setRefCounter(nullptr);
    EXPECT_TRUE(a.isZero());
}

TEST(RefCounterScopedGuard, ForgetsACounterDestroyedFirst)
{
    LogCapture log;
    auto counter = std::make_unique<RefCounter>();
    RefCounterScopedGuard guard(counter.get(), nullptr);
    QSignalSpy changed(&guard, &RefCounterScopedGuard::refCounterChanged);
    // The guard must drop its pointer and announce that once, without decrementing the dying
    // counter, which the log check confirms.
    counter.reset();
    EXPECT_EQ(guard.refCounter(), nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(log.count("trying to decrement a refCounter that is already zero"), 0u);
}
