// LagDetector on a scripted clock: each tick comes a chosen number of
// milliseconds after the time it was due.
#include "lag_detector.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A detector on a scripted clock, with a record of what it emits.
struct Scripted {
    // Each signal handler appends to one list in the order the signals arrive, so a test can check
    // the order across different signals, which separate spies would not show. The handlers and
    // the clock capture this, so the struct has to stay where it was built.
    Scripted()
    {
        // Set before a test enables the detector, so that even the first due time is counted from
        // the scripted clock.
        detector.setClock([this] { return now; });
        QObject::connect(&detector, &LagDetector::mainThreadBlocked,
            [this](qlonglong ms) { events << QString("mainThreadBlocked(%1)").arg(ms); });
        QObject::connect(&detector, &LagDetector::isBlockedChanged, [this] { events << "isBlockedChanged"; });
        QObject::connect(&detector, &LagDetector::blockDetected,
            [this](int severity) { events << QString("blockDetected(%1)").arg(severity); });
        QObject::connect(&detector, &LagDetector::blockCleared, [this] { events << "blockCleared"; });
        QObject::connect(
            &detector, &LagDetector::blockSeverityChanged, [this] { events << "blockSeverityChanged"; });
    }

    // One tick |lateness| ms after it was due; what it emitted.
    QStringList tick(qint64 lateness)
    {
        events.clear();
        // Works only while the detector is enabled: a disabled one reports a due time of 0, and
        // the clock would jump back to the bare lateness. With 1008 due and a lateness of 42, the
        // check runs at 1050.
        now = detector.expectedCheckTime() + lateness;
        // Called directly; no test here runs an event loop, so the detector's own timer adds no
        // ticks in between.
        detector.checkMainThreadResponsiveness();
        return events;
    }

    // In milliseconds. With the default interval of 8, enabling at 1000 makes the first tick due
    // at 1008.
    qint64 now = 1000;
    LagDetector detector;
    QStringList events;
};

class LagDetectorTest : public ::testing::Test {
protected:
    QStringList tick(qint64 lateness) { return scripted.tick(lateness); }

    Scripted scripted;
    // These references must stay below scripted, which has to be constructed before they bind to
    // its members. Assigning to now moves the detector's clock.
    LagDetector& detector = scripted.detector;
    qint64& now = scripted.now;
};

// One step of a script: the lateness fed in, then the state expected after the tick. The events
// are compared in order, and an empty list demands that nothing was emitted.
struct Tick {
    qint64 lateness;
    int severity;
    bool blocked;
    QStringList events;
};

// The ticks run in order on one detector, so each expectation depends on the ticks before it.
struct Script {
    const char* name;
    int threshold;
    QList<Tick> ticks;
};

} // namespace

TEST_F(LagDetectorTest, SeverityFollowsTheLatenessOfEachTick)
{
    // In the first script the long sample is still one of five, exactly a fifth, when the severity
    // reaches 29. With the sixth sample halving starts, in whole numbers: 29, 14, 7, 3, 1, 0. The
    // block ends between 14 and 7. With a threshold counted as 1, a lateness of 1 is reported but
    // scores nothing, while 2 exceeds it and gives 50.
    const QList<Script> scripts = {
        { "a block, then the decay once fewer than a fifth of the samples are long",
            16,
            {
                { 42, 50, true, { "isBlockedChanged", "blockDetected(50)", "mainThreadBlocked(42)" } },
                // Still a long sample among few: halfway toward the score of the average.
                { 0, 65, true, { "blockSeverityChanged" } },
                { 0, 55, true, { "blockSeverityChanged" } },
                { 0, 41, true, { "blockSeverityChanged" } },
                { 0, 29, true, { "blockSeverityChanged" } },
                // One long sample of six: halved.
                { 0, 14, true, { "blockSeverityChanged" } },
                { 0, 7, false, { "blockSeverityChanged", "isBlockedChanged", "blockCleared" } },
                { 0, 3, false, { "blockSeverityChanged" } },
                { 0, 1, false, { "blockSeverityChanged" } },
                { 0, 0, false, { "blockSeverityChanged" } },
                // At 0 an on-time tick changes nothing.
                { 0, 0, false, {} },
            } },
        { "early ticks leave the severity below 0",
            16,
            {
                { 42, 50, true, { "isBlockedChanged", "blockDetected(50)", "mainThreadBlocked(42)" } },
                { -100, -59, false, { "isBlockedChanged", "blockCleared" } },
                { -100, -59, false, {} },
                { -100, -59, false, {} },
            } },
        { "a lateness at half the threshold is no block", 16, { { 8, 0, false, {} } } },
        { "a lateness between half the threshold and the threshold", 16,
            { { 9, 0, false, { "mainThreadBlocked(9)" } } } },
        { "a threshold of 0 counts as 1", 0,
            { { 42, 50, true, { "isBlockedChanged", "blockDetected(50)", "mainThreadBlocked(42)" } } } },
        { "a negative threshold counts as 1", -5,
            { { 1, 0, false, { "mainThreadBlocked(1)" } }, { 2, 50, true, { "isBlockedChanged", "blockDetected(50)", "mainThreadBlocked(2)" } } } },
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // Samples and severity carry over from tick to tick, so each script needs its own detector
        // instead of the fixture's.
        Scripted fresh;
        LagDetector& detector = fresh.detector;
        detector.setBlockThresholdMs(script.threshold);
        detector.setEnabled(true);
        int i = 0;
        for (const Tick& t : script.ticks) {
            SCOPED_TRACE(QString("tick %1, %2 ms late").arg(i++).arg(t.lateness).toStdString());
            // Has to come first: this call runs the tick whose results the next two lines read.
            EXPECT_EQ(fresh.tick(t.lateness), t.events);
            EXPECT_EQ(detector.blockSeverity(), t.severity);
            EXPECT_EQ(detector.isBlocked(), t.blocked);
        }
    }
}

TEST_F(LagDetectorTest, LongBlocksAreLoggedInDebugModeAboveTwiceTheThreshold)
{
    // The handler the application installs, without its system log output.
    qInstallMessageHandler(qtMessageHandler);
    LogCapture capture;
    detector.setEnabled(true);
    tick(32);
    EXPECT_TRUE(capture.records().empty()) << "without debug: " << describe(capture.records());

    QSignalSpy debugChanged(&detector, &LagDetector::debugChanged);
    detector.setDebug(true);
    // Repeating the value must not emit again; the spy below expects a single signal.
    detector.setDebug(true);
    ASSERT_EQ(debugChanged.size(), 1);
    EXPECT_EQ(debugChanged.at(0).at(0), QVariant(true));

    // The limit is strict: 32 is exactly twice the default threshold of 16 and stays silent, 33 is
    // logged.
    tick(32);
    EXPECT_TRUE(capture.records().empty()) << "at twice the threshold: " << describe(capture.records());
    tick(33);
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1u) << describe(records);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].message, "main thread blocked for 33 ms (threshold: 16 ms)");
    EXPECT_EQ(records[0].field("category"), "default");
}

TEST_F(LagDetectorTest, APauseIsNoLateness)
{
    QSignalSpy enabledChanged(&detector, &LagDetector::enabledChanged);
    detector.setEnabled(true);
    detector.setEnabled(true);
    EXPECT_EQ(enabledChanged.size(), 1);
    EXPECT_EQ(detector.expectedCheckTime(), 1008);
    EXPECT_EQ(tick(0), QStringList());

    detector.setEnabled(false);
    EXPECT_FALSE(detector.enabled());
    EXPECT_EQ(detector.expectedCheckTime(), 0);
    // A tick that was already queued when the detector was switched off measures nothing.
    now += 5000;
    // The due time is 0 here, so measuring would report a lateness of thousands of milliseconds.
    detector.checkMainThreadResponsiveness();
    now += 5000;
    detector.setEnabled(true);
    // On, off and on again; the repeated enabling at the start did not count.
    EXPECT_EQ(enabledChanged.size(), 3);
    EXPECT_EQ(detector.expectedCheckTime(), now + 8);
    // 3 ms is below half the threshold, so an event or a severity here could only come from the 10
    // seconds spent paused.
    EXPECT_EQ(tick(3), QStringList());
    EXPECT_EQ(detector.blockSeverity(), 0);
}

TEST_F(LagDetectorTest, ANewIntervalReachesTheTimerAndTheDueTimeAfterTheNextTick)
{
    // Finds the timer through the object tree, so it has to remain a child of the detector.
    auto* timer = detector.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    detector.setEnabled(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 8);

    QSignalSpy changed(&detector, &LagDetector::checkIntervalMsChanged);
    detector.setCheckIntervalMs(20);
    detector.setCheckIntervalMs(20);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(timer->interval(), 20);
    // The tick already scheduled keeps its due time. Once it has run at 1008, the next is due 20
    // ms later, at 1028.
    EXPECT_EQ(detector.expectedCheckTime(), 1008);
    tick(0);
    EXPECT_EQ(detector.expectedCheckTime(), 1028);

    // While stopped the interval is kept for the next start.
    detector.setEnabled(false);
    detector.setCheckIntervalMs(5);
    EXPECT_FALSE(timer->isActive());
    detector.setEnabled(true);
    EXPECT_EQ(timer->interval(), 5);
}

TEST_F(LagDetectorTest, TheThresholdNotifiesOnChangeOnly)
{
    QSignalSpy changed(&detector, &LagDetector::blockThresholdMsChanged);
    // 16 is the default, so nothing changes and no signal is due.
    detector.setBlockThresholdMs(16);
    EXPECT_EQ(changed.size(), 0);
    detector.setBlockThresholdMs(0);
    EXPECT_EQ(changed.size(), 1);
    // The getter returns the 0 as it was set, although detection treats it as 1.
    EXPECT_EQ(detector.blockThresholdMs(), 0);
}
