/*
 * Drives a ThreadDelegator from its first object to the end of its thread. The first
 * registerObject() starts the named worker thread, later objects share it, and after a shutdown
 * request the thread ends once the count of active objects reaches zero. Each test owns a
 * ShutdownHandler and passes its registry to the delegator. The end is then seen from outside
 * through shutdownCompleted, a null workerThread() and the captured log. Objects on the worker go
 * through deleteLater, which lets their own thread destroy them.
 */
#include "core/thread_delegator.h"
#include "log_capture.h"
#include "thread_handoff.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

using testsupport::runOn;

std::string nativeThreadName()
{
    // Zero-filled, so a failed call yields an empty string instead of stray bytes. Linux needs
    // room for 16 bytes, including the terminator.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

} // namespace

TEST(ThreadDelegator, RunsObjectsOnOneThreadNamedAsGiven)
{
    ShutdownHandler handler;
    ThreadDelegator delegator(handler.registry(), "GrpcServiceThread", nullptr);
    EXPECT_EQ(delegator.workerThread(), nullptr);

    auto* first = new QObject;
    auto* second = new QObject;
    delegator.registerObject(first);
    QThread* thread = delegator.workerThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(thread->objectName(), "GrpcServiceThread");
    delegator.registerObject(second);
    EXPECT_EQ(delegator.workerThread(), thread);
    EXPECT_EQ(first->thread(), thread);
    EXPECT_EQ(second->thread(), thread);
    EXPECT_EQ(delegator.activeObjects(), 2);

    QString qtName;
    std::string nativeName;
    // The lambda writes locals by reference and they are read straight after, so this relies on
    // runOn returning only once the lambda has run on the worker.
    runOn(first, [&] {
        qtName = QThread::currentThread()->objectName();
        nativeName = nativeThreadName();
    });
    // Qt keeps the full 17 characters, while the native name is expected as "GrpcServiceThre".
    EXPECT_EQ(qtName, "GrpcServiceThread");
    // The kernel keeps the first 15 characters.
    EXPECT_EQ(nativeName, std::string("GrpcServiceThread").substr(0, 15));

    // Without these connections nothing would delete the two objects at the request, the count
    // would stay at 2 and the thread would not end.
    QObject::connect(handler.registry(), &ShutdownRegistry::shutdownRequested, first, &QObject::deleteLater);
    QObject::connect(handler.registry(), &ShutdownRegistry::shutdownRequested, second, &QObject::deleteLater);
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    // wait() reports only signals emitted while it waits, so this also shows that completion comes
    // later than shutdown() itself.
    EXPECT_TRUE(completed.wait(5000));
    EXPECT_EQ(delegator.workerThread(), nullptr);
}

TEST(ThreadDelegator, QuitsOnlyAfterTheLastObjectIsGone)
{
    LogCapture log;
    ShutdownHandler handler;
    ShutdownMonitor owner(handler.registry(), nullptr);
    ThreadDelegator delegator(handler.registry(), "RoomEventsThread", nullptr);
    auto* shortLived = new QObject;
    QPointer<QObject> lingering = new QObject;
    // Only shortLived is tied to the request. The lingering object has no such connection and so
    // holds the thread open until the test deletes it.
    QObject::connect(&owner, &ShutdownMonitor::shutdownRequested, shortLived, &QObject::deleteLater);
    delegator.registerObject(shortLived);
    delegator.registerObject(lingering);
    // Guarded pointer, because the test later checks that the thread object itself has been
    // deleted.
    QPointer<QThread> thread = delegator.workerThread();

    // Objects ending before the request leave the idle thread running.
    auto* early = new QObject;
    delegator.registerObject(early);
    early->deleteLater();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegator.activeObjects() == 2; }, 5000));
    EXPECT_TRUE(thread->isRunning());

    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    // Two objects remained at the request and one has now gone. The last one must still hold back
    // both the quit message and the completion signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegator.activeObjects() == 1; }, 5000));
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(log.count("no active objects left, shutting down thread delegator"), 0u);
    EXPECT_EQ(completed.count(), 0);

    // deleteLater may be called from another thread; the deletion itself runs in the worker's
    // event loop and takes the count from 1 to 0.
    lingering->deleteLater();
    EXPECT_TRUE(completed.wait(5000));
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(delegator.workerThread(), nullptr);
    const auto records = log.withMessage("no active objects left, shutting down thread delegator");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("threadName"), "RoomEventsThread");
}

TEST(ThreadDelegator, WithoutObjectsCompletesAtTheRequest)
{
    LogCapture log;
    ShutdownHandler handler;
    ThreadDelegator delegator(handler.registry(), "MeetingServiceThread", nullptr);
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    // No event loop runs between the request and this check, so completion must have been emitted
    // inside shutdown(): without objects there is no thread to wait for.
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(log.count("no active objects left, shutting down thread delegator"), 1u);
    EXPECT_EQ(delegator.workerThread(), nullptr);

    // Registration after the request is refused; the object stays where it is.
    QObject late;
    delegator.registerObject(&late);
    EXPECT_EQ(log.count("registerObject called during shutdown"), 1u);
    EXPECT_EQ(late.thread(), QThread::currentThread());
    EXPECT_EQ(delegator.workerThread(), nullptr);
}

TEST(ThreadDelegator, AppliesThePriorityBeforeAndWhileRunning)
{
    ShutdownHandler handler;
    ThreadDelegator delegator(handler.registry(), "AudioStreamThread", nullptr);
    // There is no thread yet, and QThread accepts a priority only while running. The delegator has
    // to remember the value and apply it when the first object starts the thread.
    delegator.setThreadPriority(QThread::HighPriority);
    auto* object = new QObject;
    delegator.registerObject(object);
    EXPECT_EQ(delegator.workerThread()->priority(), QThread::HighPriority);
    delegator.setThreadPriority(QThread::LowPriority);
    EXPECT_EQ(delegator.workerThread()->priority(), QThread::LowPriority);

    QObject::connect(handler.registry(), &ShutdownRegistry::shutdownRequested, object, &QObject::deleteLater);
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    handler.shutdown();
    EXPECT_TRUE(completed.wait(5000));
}

TEST(ThreadDelegator, RefusesAnObjectOfAnotherThread)
{
    ShutdownHandler handler;
    ThreadDelegator delegator(handler.registry(), "ToolboxServiceThread", nullptr);
    QThread other;
    QObject foreign;
    // The other thread is never started; affinity alone makes the object foreign. Qt lets an
    // object be pushed only from the thread it lives in, so the delegator could not move this one
    // from here.
    foreign.moveToThread(&other);
    EXPECT_THROW(delegator.registerObject(&foreign), flog::exception);
    // The refusal comes before any side effect: no thread was started and nothing was counted.
    EXPECT_EQ(delegator.workerThread(), nullptr);
    EXPECT_EQ(delegator.activeObjects(), 0);
}
