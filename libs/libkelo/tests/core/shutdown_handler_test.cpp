/*
 * Runs shutdown sequences and checks who is asked, who is awaited and when the whole is complete.
 * A ShutdownHandler owns a registry whose root monitor tracks the other monitors, and each monitor
 * tracks objects by text keys. shutdown() sends the request to the monitors; a monitor completes
 * once its last object has ended, which in turn removes it from the set above it. The handler
 * completes when the root's set is empty. A timer only reports what is still outstanding. Objects
 * have to be added before the request, since later ones are refused.
 */
#include "log_capture.h"
#include "core/shutdown_handler.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Waits are generous: in the thread-sanitizer build the first report of a
// process, even a suppressed one, holds its thread for seconds while the
// debug information is read, and more on a busy machine.
constexpr int waitMs = 30000;

// Finds the timer as a child of the registry, so the tests can look at it without an accessor.
QTimer* timeoutTimer(ShutdownHandler& handler) { return handler.registry()->findChild<QTimer*>(); }

// Keeps the error texts in logging order and drops other levels, so tests can compare the report
// line by line.
std::vector<std::string> errorMessages(LogCapture& log)
{
    std::vector<std::string> errors;
    for (const auto& rec : log.records()) {
        if (rec.level == flog::ERRO)
            errors.push_back(rec.message);
    }
    return errors;
}

// Records the signals of the given monitors as "requested:<name>" and "completed:<name>".
struct EventLog {
    QStringList events;

    void watch(ShutdownMonitor* monitor, const QString& name)
    {
        QObject::connect(monitor, &ShutdownMonitor::shutdownRequested, [this, name] { events << "requested:" + name; });
        QObject::connect(monitor, &ShutdownMonitor::shutdownCompleted, [this, name] { events << "completed:" + name; });
    }
};

} // namespace

TEST(ShutdownHandler, RequestsAndCompletesInOrderOfCreation)
{
    LogCapture log;
    ShutdownHandler handler;
    ShutdownMonitor first(handler.registry(), nullptr);
    ShutdownMonitor second(handler.registry(), nullptr);
    ShutdownMonitor third(handler.registry(), nullptr);
    auto* service = new QObject;
    second.addObject(service);
    // deleteLater needs the event loop, so second cannot complete inside shutdown(). This makes it
    // the one monitor that is still open when the call returns.
    QObject::connect(&second, &ShutdownMonitor::shutdownRequested, service, &QObject::deleteLater);

    EventLog events;
    events.watch(&first, "first");
    events.watch(&second, "second");
    events.watch(&third, "third");
    QObject::connect(&handler, &ShutdownHandler::shutdownCompleted, [&] { events.events << "handler"; });

    handler.shutdown();
    // second is asked but does not hold up third: requests go out in order without waiting for
    // earlier monitors to complete.
    EXPECT_EQ(events.events,
        QStringList(
            { "requested:first", "completed:first", "requested:second", "requested:third", "completed:third" }));
    EXPECT_TRUE(handler.registry()->rootMonitor()->isShutdownRequested());
    EXPECT_FALSE(handler.registry()->rootMonitor()->isShutdownCompleted());
    EXPECT_TRUE(timeoutTimer(handler)->isActive());

    ASSERT_TRUE(QTest::qWaitFor([&] { return events.events.size() == 7; }, waitMs));
    // The last two events are checked without regard to their order; only the first five have a
    // fixed one.
    EXPECT_TRUE(events.events.mid(5).contains("completed:second"));
    EXPECT_TRUE(events.events.mid(5).contains("handler"));
    EXPECT_TRUE(handler.registry()->rootMonitor()->isShutdownCompleted());
    EXPECT_FALSE(timeoutTimer(handler)->isActive());

    // A second request does nothing and logs nothing.
    log.clear();
    QSignalSpy requested(&handler, &ShutdownHandler::shutdownRequested);
    handler.shutdown();
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(log.records().empty());
}

TEST(ShutdownHandler, SequenceWithNothingToAwaitCompletesAtOnceWithoutTimer)
{
    ShutdownHandler handler(nullptr, 10ms);
    ShutdownMonitor idle(handler.registry(), nullptr);
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    // There is no wait before this check: with nothing to await, completion comes from inside
    // shutdown(), and the timer must not be left running. The same holds below for a handler
    // without monitors of its own.
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(idle.isShutdownCompleted());
    EXPECT_FALSE(timeoutTimer(handler)->isActive());

    ShutdownHandler empty(nullptr, 10ms);
    QSignalSpy emptyCompleted(&empty, &ShutdownHandler::shutdownCompleted);
    empty.shutdown();
    EXPECT_EQ(emptyCompleted.count(), 1);
    EXPECT_FALSE(timeoutTimer(empty)->isActive());
}

TEST(ShutdownHandler, SubMonitorCompletesBeforeItsParent)
{
    ShutdownHandler handler;
    ShutdownMonitor parent(handler.registry(), nullptr);
    auto child = std::make_unique<ShutdownMonitor>(handler.registry(), nullptr);
    // The child is known to the registry and is also an object of its parent, so the parent cannot
    // complete before it.
    parent.addObject(child.get());
    auto* worker = new QObject;
    child->addObject(worker);

    handler.shutdown();
    EXPECT_TRUE(child->isShutdownRequested());
    EXPECT_FALSE(parent.isShutdownCompleted());
    // Deleting the worker completes child, parent and root within this one statement, so no event
    // loop is needed for the checks that follow.
    delete worker;
    EXPECT_TRUE(child->isShutdownCompleted());
    // The child left the parent's set by completing, although it still exists.
    EXPECT_TRUE(parent.isShutdownCompleted());
    EXPECT_TRUE(handler.registry()->rootMonitor()->isShutdownCompleted());
}

TEST(ShutdownHandler, MonitorCreatedAfterTheRequestIsNotTracked)
{
    LogCapture log;
    ShutdownHandler handler;
    // With an object still pending, the sequence stays open after shutdown(), which is the state
    // the late additions below are tried in.
    ShutdownMonitor blocker(handler.registry(), nullptr);
    auto* pending = new QObject;
    blocker.addObject(pending);
    handler.shutdown();

    // Taken after the request, so a difference could come only from the late monitor.
    const auto rootKeys = handler.registry()->rootMonitor()->trackedKeys();
    ShutdownMonitor late(handler.registry(), nullptr);
    EXPECT_EQ(log.count("validateObject called while in shutdown sequence"), 1u);
    EXPECT_EQ(handler.registry()->rootMonitor()->trackedKeys(), rootKeys);
    EXPECT_FALSE(late.isShutdownRequested());

    // Objects offered to a monitor after the request are refused as well.
    QObject ignored;
    blocker.addObject(&ignored);
    // The one key is that of pending; the ignored object left no entry.
    EXPECT_EQ(blocker.trackedKeys().size(), 1);

    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    // Completion now shows that neither the late monitor nor the ignored object is waited for.
    delete pending;
    EXPECT_EQ(completed.count(), 1);
}

TEST(ShutdownHandler, TimeoutListsWhatIsStillOutstandingAndKeepsWaiting)
{
    LogCapture log;
    ShutdownHandler handler(nullptr, 20ms);
    // Has nothing to wait for and leaves the root's set during shutdown(), so the first key read
    // below is that of stuck.
    ShutdownMonitor done(handler.registry(), nullptr);
    ShutdownMonitor stuck(handler.registry(), nullptr);
    auto* service = new QObject;
    service->setObjectName("AudioStreamThread");
    stuck.addObject(service);
    QSignalSpy timedOut(handler.registry(), &ShutdownRegistry::shutdownTimeoutOccurred);
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);

    handler.shutdown();
    // The keys are read while the objects are alive, because they hold the addresses that the
    // expected log lines are built from.
    const QString stuckKey = handler.registry()->rootMonitor()->trackedKeys().values().value(0);
    const QString serviceKey = stuck.trackedKeys().values().value(0);
    EXPECT_TRUE(stuckKey.startsWith("ShutdownMonitor(0x"));
    EXPECT_TRUE(serviceKey.startsWith("QObject(AudioStreamThread.0x"));
    ASSERT_TRUE(timedOut.wait(waitMs));

    // The registry's record comes first; then each monitor lists its own keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorMessages(log).size() >= 3; }, waitMs));
    const auto errors = errorMessages(log);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "timeout waiting for monitors to shut down");
    EXPECT_EQ(errors[1], "  * " + stuckKey.toStdString());
    EXPECT_EQ(errors[2], "  * " + serviceKey.toStdString());
    EXPECT_EQ(completed.count(), 0);

    // The time-out forces nothing: a later end still completes the sequence.
    delete service;
    EXPECT_EQ(completed.count(), 1);
}

TEST(ShutdownMonitor, KeysNameTheClassTheObjectNameAndTheAddress)
{
    ShutdownHandler handler;
    ShutdownMonitor monitor(handler.registry(), nullptr);
    QObject named;
    named.setObjectName("x");
    QObject unnamed;
    monitor.addObject(&named);
    monitor.addObject(&unnamed);

    // Base 16 without a prefix; the patterns add the "0x" themselves. The object name and its dot
    // appear only when a name is set.
    const QString namedAddress = QString::number(reinterpret_cast<quintptr>(&named), 16);
    const QString unnamedAddress = QString::number(reinterpret_cast<quintptr>(&unnamed), 16);
    const QRegularExpression namedKey("^QObject\\(x\\.0x" + namedAddress + "\\):(\\d+)$");
    const QRegularExpression unnamedKey("^QObject\\(0x" + unnamedAddress + "\\):(\\d+)$");
    // -1 means that no key matched. It makes the range check below fail instead of letting two
    // missing keys look like a result.
    int namedNumber = -1;
    int unnamedNumber = -1;
    for (const QString& key : monitor.trackedKeys()) {
        if (auto m = namedKey.match(key); m.hasMatch())
            namedNumber = m.captured(1).toInt();
        if (auto m = unnamedKey.match(key); m.hasMatch())
            unnamedNumber = m.captured(1).toInt();
    }
    EXPECT_GE(namedNumber, 0);
    // The number at the end counts up with each added object: if the named one got 4, the unnamed
    // one must get 5.
    EXPECT_EQ(unnamedNumber, namedNumber + 1);
}

TEST(ShutdownMonitor, RefusesItselfAndObjectsOfOtherThreads)
{
    LogCapture log;
    ShutdownHandler handler;
    ShutdownMonitor monitor(handler.registry(), nullptr);
    // The refusal is both logged and thrown. A monitor that tracked itself would wait for its own
    // end.
    EXPECT_THROW(monitor.addObject(&monitor), flog::exception);
    EXPECT_EQ(log.count("unexpected request to monitor myself"), 1u);

    QThread thread;
    QObject foreign;
    // Moving the object is enough to make it foreign, since the check concerns the thread it
    // belongs to; the thread is never started.
    foreign.moveToThread(&thread);
    EXPECT_THROW(monitor.addObject(&foreign), flog::exception);
    const auto records = log.withMessage("validate failed for object because it is running on a different thread");
    ASSERT_EQ(records.size(), 1u);
    int objFields = 0;
    // Adds 1 for each field with the key "obj". The record carries two of them, so looking up a
    // single field by name would not show both.
    for (const auto& f : records[0].fields)
        objFields += f.key == "obj";
    EXPECT_EQ(objFields, 2);
    // Both refusals must happen before anything is stored, or the sequence would wait for objects
    // that were never accepted.
    EXPECT_TRUE(monitor.trackedKeys().isEmpty());
}

TEST(ShutdownMonitor, DestroyedWithOutstandingObjectsReportsThemAndNeverCompletes)
{
    LogCapture log;
    ShutdownHandler handler;
    QObject leftover;
    auto monitor = std::make_unique<ShutdownMonitor>(handler.registry(), nullptr);
    monitor->addObject(&leftover);
    const QString key = monitor->trackedKeys().values().value(0);
    QSignalSpy completed(monitor.get(), &ShutdownMonitor::shutdownCompleted);
    // leftover is still alive here, so the monitor ends with one object outstanding. That is
    // logged as unexpected and must not pass for a completion.
    monitor.reset();

    const auto records = log.withMessage("unexpected shutdown");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("objects"), "1");
    EXPECT_EQ(log.count("  * " + key.toStdString()), 1u);
    EXPECT_EQ(completed.count(), 0);
    // Its parent, the root, keeps waiting for it.
    EXPECT_EQ(handler.registry()->rootMonitor()->trackedKeys().size(), 1);

    // A monitor destroyed in normal operation with nothing outstanding leaves at once.
    auto idle = std::make_unique<ShutdownMonitor>(handler.registry(), nullptr);
    // One key is left over from the destroyed monitor and one belongs to idle.
    EXPECT_EQ(handler.registry()->rootMonitor()->trackedKeys().size(), 2);
    idle.reset();
    EXPECT_EQ(handler.registry()->rootMonitor()->trackedKeys().size(), 1);
}

TEST(ShutdownMonitor, ObjectEndingOnAnotherThreadIsRemovedOnTheMonitorThread)
{
    ShutdownHandler handler;
    ShutdownMonitor monitor(handler.registry(), nullptr);
    QThread thread;
    auto* worker = new QObject;
    // Added before the move, because a monitor refuses objects that belong to another thread.
    monitor.addObject(worker);
    worker->moveToThread(&thread);
    thread.start();
    // The worker now lives on the other thread, so the request is queued to it and the deletion
    // happens there.
    QObject::connect(&monitor, &ShutdownMonitor::shutdownRequested, worker, &QObject::deleteLater);

    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    // The removal is handed back to this thread, so it needs the event loop that wait() runs.
    EXPECT_TRUE(completed.wait(waitMs));
    // The thread must have finished before the QThread object goes out of scope, as destroying a
    // running one aborts the program.
    thread.quit();
    thread.wait();
}
