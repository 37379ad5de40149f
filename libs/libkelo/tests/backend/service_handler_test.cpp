/*
 * Checks how a service object lives on its own named thread, is handed back for destruction and is
 * replaced, and how shutdown ends this for good. The callbacks record the objects they make and
 * get back, so a test can tell how many there were and whether they are gone. Thread changes
 * arrive as signals, so spies are set up before the step they watch. The last tests cover the
 * printed shutdown reasons and a manager that runs registered objects on its thread.
 */
#include "log_capture.h"
#include "backend/manager_base.h"
#include "backend/service_handler.h"
#include "core/shutdown_reason.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string printed(const ServiceHandler& handler)
{
    std::ostringstream os;
    os << handler;
    return os.str();
}

// Runs the lambda on the object's thread and blocks until it is done, so writing to the local by
// reference works. The object must live on another thread with a running event loop; for one on
// the calling thread this would deadlock.
QString threadNameOf(QObject* object)
{
    QString name;
    QMetaObject::invokeMethod(
        object, [&] { name = QThread::currentThread()->objectName(); }, Qt::BlockingQueuedConnection);
    return name;
}

// Creates plain objects and keeps the ones handed back for destruction.
struct Services {
    // A QPointer turns null when its object is deleted, while the vector keeps the entry. The size
    // therefore counts creations, and a test can ask about a dead object.
    std::vector<QPointer<QObject>> created;
    std::vector<QPointer<QObject>> released;

    // This callback and the two below hold a pointer to this object, so it has to be declared
    // before the handler and outlive it.
    ServiceHandler::CreateFunction create()
    {
        return [this] {
            auto* object = new QObject;
            created.emplace_back(object);
            return object;
        };
    }
    // Takes the object back without deleting it, which keeps its thread winding down until the
    // test deletes the object itself.
    ServiceHandler::DestroyFunction keep()
    {
        return [this](QObject* object) { released.emplace_back(object); };
    }
    ServiceHandler::DestroyFunction destroy()
    {
        return [this](QObject* object) {
            released.emplace_back(object);
            // The object lives on the service thread, so its deletion is queued to that thread's
            // event loop instead of being done by the caller.
            object->deleteLater();
        };
    }
};

} // namespace

TEST(ServiceHandler, EnablingTwiceGivesOneObjectOnOneNamedThread)
{
    ShutdownHandler shutdown;
    Services services;
    ServiceHandler handler(shutdown.registry(), "userService", services.create(), services.destroy());
    QSignalSpy started(&handler, &ServiceHandler::serviceStarted);
    EXPECT_EQ(printed(handler), "ServiceHandler{,valid=0,enabled=0,ready=0}");

    handler.setEnabled(true);
    handler.setEnabled(true);
    ASSERT_TRUE(started.wait(5000));
    // wait() returns at the first signal; this leaves time for an unwanted second start to show.
    QTest::qWait(20);
    EXPECT_EQ(started.count(), 1);
    ASSERT_EQ(services.created.size(), 1u);
    QObject* service = services.created[0];
    EXPECT_TRUE(handler.isCurrentService(service));
    EXPECT_FALSE(handler.isCurrentService(nullptr));
    EXPECT_EQ(threadNameOf(service), "userService");
    EXPECT_EQ(printed(handler), "ServiceHandler{,valid=1,enabled=1,ready=1}");

    QSignalSpy finished(&handler, &ServiceHandler::serviceFinished);
    handler.setEnabled(false);
    // The object stops being current at once, before its thread has ended and the finished signal
    // arrives.
    EXPECT_FALSE(handler.isCurrentService(service));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(services.created[0].isNull());
    EXPECT_EQ(services.created.size(), 1u);
}

TEST(ServiceHandler, ReEnablingWaitsForTheOldThread)
{
    ShutdownHandler shutdown;
    Services services;
    ServiceHandler handler(shutdown.registry(), "userService", services.create(), services.keep());
    QSignalSpy started(&handler, &ServiceHandler::serviceStarted);
    QSignalSpy finished(&handler, &ServiceHandler::serviceFinished);
    handler.setEnabled(true);
    ASSERT_TRUE(started.wait(5000));

    // Off and on again with no event loop in between: the object must be handed back during the
    // first call, and the second must not create another yet.
    handler.setEnabled(false);
    handler.setEnabled(true);
    ASSERT_EQ(services.released.size(), 1u);
    QTest::qWait(50);
    // The old object still winds down on its thread: nothing new yet.
    EXPECT_EQ(services.created.size(), 1u);
    EXPECT_EQ(finished.count(), 0);
    // The state in between: the service is already given up, but its thread is still there.
    EXPECT_FALSE(handler.hasService());
    EXPECT_TRUE(handler.hasThread());

    // Fetched while the object is alive, since a deleted one can no longer be asked for its
    // thread.
    QPointer<QThread> oldThread = services.released[0]->thread();
    services.released[0]->deleteLater();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(oldThread.isNull());
    // Checked right after the wait, so the replacement must exist by the time the finished signal
    // has been handled. Its start may still come later.
    ASSERT_EQ(services.created.size(), 2u);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    EXPECT_EQ(threadNameOf(services.created[1]), "userService");
    EXPECT_TRUE(handler.isCurrentService(services.created[1]));
}

TEST(ServiceHandler, NothingIsRecreatedAfterShutdown)
{
    ShutdownHandler shutdown;
    Services services;
    ServiceHandler handler(shutdown.registry(), "userService", services.create(), services.destroy());
    QSignalSpy started(&handler, &ServiceHandler::serviceStarted);
    handler.setEnabled(true);
    ASSERT_TRUE(started.wait(5000));

    QSignalSpy finished(&handler, &ServiceHandler::serviceFinished);
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    ASSERT_TRUE(completed.wait(5000));
    // Checked without a further wait: shutdown may report completion only after the service thread
    // has finished.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(services.released.size(), 1u);
    QTest::qWait(50);
    EXPECT_EQ(services.created.size(), 1u);
    // Shutdown leaves the flag as it was set and only takes away its effect, so switching off and
    // on below creates nothing either.
    EXPECT_TRUE(handler.isEnabled());
    EXPECT_FALSE(handler.hasService());
    EXPECT_FALSE(handler.hasThread());

    handler.setEnabled(false);
    handler.setEnabled(true);
    EXPECT_EQ(services.created.size(), 1u);
}

TEST(ServiceHandler, RefusesMissingAndNullServices)
{
    ShutdownHandler shutdown;
    try {
        ServiceHandler handler(shutdown.registry(), "userService", {}, {});
        FAIL() << "constructed without a create callback";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ServiceHandler required at least the createService callback");
    }

    // The destroy callback may be left out, unlike the one that creates.
    ServiceHandler handler(shutdown.registry(), "userService", [] { return nullptr; }, {});
    try {
        // The create callback runs inside this call, so the exception reaches the caller directly.
        handler.setEnabled(true);
        FAIL() << "a null service was accepted";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "got a null service object from createService callback");
        bool named = false;
        for (const auto& f : e.fields())
            named = named || (f.key == "serviceName" && f.value == "userService");
        EXPECT_TRUE(named);
    }
    // The flag is set before the service is created, so after the exception the handler is enabled
    // but has no service.
    EXPECT_EQ(printed(handler), "ServiceHandler{,valid=0,enabled=1,ready=0}");
}

TEST(ServiceHandler, DestroyingTheHandlerEndsItsThread)
{
    ShutdownHandler shutdown;
    Services services;
    QPointer<QThread> thread;
    {
        ServiceHandler handler(shutdown.registry(), "userService", services.create(), services.destroy());
        QSignalSpy started(&handler, &ServiceHandler::serviceStarted);
        handler.setEnabled(true);
        ASSERT_TRUE(started.wait(5000));
        thread = services.created[0]->thread();
    }
    // Nothing waits after the inner scope, so the handler's destructor must itself wait until
    // service and thread are gone.
    EXPECT_TRUE(thread.isNull());
    EXPECT_TRUE(services.created[0].isNull());
}

TEST(ShutdownReason, PrintsItsName)
{
    std::ostringstream os;
    os << ShutdownReason::None << ',' << ShutdownReason::Quitting << ',' << ShutdownReason::Updating << ','
       << ShutdownReason::ChangingRoom << ',' << static_cast<ShutdownReason>(7);
    // A value outside the enum, here 7, must print the fallback text.
    EXPECT_EQ(os.str(), "None,Quitting,Updating,ChangingRoom,unknown reason");
}

namespace {

class TestManager : public ManagerBase {
public:
    // Registers the service during construction, so it is already on the manager's thread when the
    // test asks for the thread name.
    TestManager(ShutdownRegistry* registry, QObject* service)
        : ManagerBase(registry, "MeetingServiceThread", nullptr)
    {
        registerObject(service);
    }
    void add(QObject* object) { registerObject(object); }
};

} // namespace

TEST(ManagerBase, RunsItsServiceOnTheNamedThreadUntilShutdown)
{
    LogCapture log;
    ShutdownHandler shutdown;
    QPointer<QObject> service = new QObject;
    TestManager manager(shutdown.registry(), service);
    EXPECT_EQ(threadNameOf(service), "MeetingServiceThread");

    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    ASSERT_TRUE(completed.wait(5000));
    // The test never deletes the service: registering hands it to the manager, which must have
    // destroyed it by the end of shutdown.
    EXPECT_TRUE(service.isNull());

    auto* late = new QObject;
    manager.add(late);
    EXPECT_TRUE(log.contains(flog::WARN, "registerObject called during shutdown"));
    // Refused after shutdown, the object stays on the calling thread and remains the caller's to
    // delete.
    EXPECT_EQ(late->thread(), QThread::currentThread());
    delete late;
}
