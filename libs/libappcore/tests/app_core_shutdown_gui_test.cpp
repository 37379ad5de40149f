// The orderly shutdown with the real managers: Quit events before the end are
// consumed and start it once, the event loop ends only after every monitor has
// completed, a monitor that never completes leaves the loop running after the
// registry's time-out, and nothing emitted after the request or during the
// destruction reaches a receiver that is gone.
#include "app_core_fixture.h"

#include "core/shutdown_handler.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;

class AppCoreShutdownTest : public AppCoreFixture { };

// Runs the application's event loop until it ends, at most |limit|; returns
// its code (-99 when the limit ended it).
int runApplicationLoop(std::chrono::milliseconds limit = 20s)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-99); });
    guard.start(limit);
    return QCoreApplication::exec();
}

bool sendQuit()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    return quit.isAccepted();
}

TEST_F(AppCoreShutdownTest, CompletesEveryMonitorThenEndsTheLoop)
{
    auto core = makeCore();
    QStringList order;
    const auto monitors = core->findChildren<ShutdownMonitor*>();
    ShutdownMonitor* root = core->shutdownHandler()->registry()->rootMonitor();
    ASSERT_GT(monitors.size(), 5);
    // The root awaits every monitor, also those of objects outside the core's children.
    const qsizetype awaited = root->trackedKeys().size();
    EXPECT_GE(awaited, monitors.size() - 1);
    QObject::connect(core->shutdownHandler(), &ShutdownHandler::shutdownCompleted, [&] {
        const auto done = std::count_if(monitors.begin(), monitors.end(),
            [](const ShutdownMonitor* monitor) { return monitor->isShutdownCompleted(); });
        order << QStringLiteral("completed with %1 of %2 monitors done, %3 awaited")
                     .arg(done)
                     .arg(monitors.size())
                     .arg(root->trackedKeys().size());
    });

    QElapsedTimer clock;
    QTimer::singleShot(0, core.get(), [&] {
        clock.start();
        core->shutdown();
    });
    const int code = runApplicationLoop();
    const qint64 took = clock.elapsed();
    order << "loop ended";
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(root->isShutdownCompleted());

    EXPECT_EQ(order, (QStringList { QStringLiteral("completed with %1 of %1 monitors done, 0 awaited").arg(monitors.size()),
                         "loop ended" }));
    const auto initiated = log.withMessage("client shutdown initiated");
    ASSERT_EQ(initiated.size(), 1u);
    EXPECT_EQ(initiated[0].field("obj"), "AppCore");
    EXPECT_EQ(initiated[0].field("already_quitting"), "no");
    std::cout << "shutdown of a core with the real managers took " << took << " ms (" << awaited
              << " monitors)" << std::endl;

    // Once completed, a Quit event passes and ends the loop again.
    bool accepted = false;
    QTimer::singleShot(0, [&accepted] { accepted = sendQuit(); });
    EXPECT_EQ(runApplicationLoop(), 0);
    EXPECT_TRUE(accepted);
}

TEST_F(AppCoreShutdownTest, QuitEventsBeforeCompletionStartItOnce)
{
    auto core = makeCore();
    // Holds the sequence open until the events are sent.
    ShutdownMonitor holder(core->shutdownHandler()->registry(), nullptr);
    auto pending = std::make_unique<QObject>();
    holder.addObject(pending.get());
    QSignalSpy requested(core->shutdownHandler(), &ShutdownHandler::shutdownRequested);

    std::vector<bool> accepted;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 100; ++i)
            accepted.push_back(sendQuit());
        pending.reset();
    });
    EXPECT_EQ(runApplicationLoop(), 0);
    EXPECT_TRUE(core->shutdownHandler()->registry()->rootMonitor()->isShutdownCompleted());
    EXPECT_EQ(accepted, std::vector<bool>(100, false));
    EXPECT_EQ(requested.size(), 1);
    const auto initiated = log.withMessage("client shutdown initiated");
    ASSERT_EQ(initiated.size(), 100u);
    EXPECT_EQ(initiated[0].field("already_quitting"), "no");
    for (size_t i = 1; i < initiated.size(); ++i)
        EXPECT_EQ(initiated[i].field("already_quitting"), "yes") << i;

    // Other events pass the filter.
    QEvent other(QEvent::User);
    EXPECT_FALSE(core->eventFilter(QCoreApplication::instance(), &other));
}

TEST_F(AppCoreShutdownTest, MonitorThatNeverCompletesLeavesTheLoopRunning)
{
    AppCore::Options options = coreOptions();
    options.shutdownTimeout = 200ms;
    auto core = makeCore(std::move(options));
    auto stuck = std::make_unique<ShutdownMonitor>(core->shutdownHandler()->registry(), nullptr);
    auto pending = std::make_unique<QObject>();
    pending->setObjectName("never-ending-worker");
    stuck->addObject(pending.get());
    const QSet<QString> rootKeys = core->shutdownHandler()->registry()->rootMonitor()->trackedKeys();
    const QStringList pendingKeys = stuck->trackedKeys().values();
    ASSERT_EQ(pendingKeys.size(), 1);

    // After the time-out the loop goes on: a later turn still runs, and only
    // the end of the object lets the sequence complete and the loop end.
    bool runningAfterTimeout = false;
    QObject::connect(core->shutdownHandler()->registry(), &ShutdownRegistry::shutdownTimeoutOccurred, [&] {
        QTimer::singleShot(100, [&] {
            runningAfterTimeout = !core->shutdownHandler()->registry()->rootMonitor()->isShutdownCompleted();
            pending.reset();
        });
    });
    QTimer::singleShot(0, core.get(), &AppCore::shutdown);
    EXPECT_EQ(runApplicationLoop(), 0);
    EXPECT_TRUE(runningAfterTimeout);

    const auto timeouts = log.withMessage("timeout waiting for monitors to shut down");
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0].level, flog::ERRO);
    // The root lists the stuck monitor, the stuck monitor its object.
    std::vector<std::string> listed;
    for (const CapturedRecord& record : log.records()) {
        if (record.level == flog::ERRO && record.message.rfind("  * ", 0) == 0)
            listed.push_back(record.message.substr(4));
    }
    EXPECT_THAT(listed, ::testing::Contains(pendingKeys.first().toStdString()));
    bool stuckListed = false;
    for (const std::string& key : listed)
        stuckListed = stuckListed || rootKeys.contains(QString::fromStdString(key));
    EXPECT_TRUE(stuckListed) << ::testing::PrintToString(listed);
}

// The interface hands in its last report before it starts the shutdown: the
// loop ends only once that object is gone; null is nothing to await, and an
// object handed in after the start is refused and holds nothing.
TEST_F(AppCoreShutdownTest, AnObjectHandedInBeforeTheStartHoldsTheEndUntilItGoes)
{
    auto core = makeCore();
    ShutdownMonitor* root = core->shutdownHandler()->registry()->rootMonitor();
    const qsizetype monitors = root->trackedKeys().size();
    auto held = std::make_unique<QObject>();
    held->setObjectName("last-report");
    core->awaitBeforeExit(nullptr);
    EXPECT_EQ(root->trackedKeys().size(), monitors);
    core->awaitBeforeExit(held.get());
    EXPECT_EQ(root->trackedKeys().size(), monitors + 1);

    auto late = std::make_unique<QObject>();
    // Once every monitor has completed, only the object is left, and the loop still runs.
    bool heldTheEnd = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QStringList keys = root->trackedKeys().values();
        if (keys.size() != 1 || !keys.first().startsWith("QObject(last-report."))
            return;
        poll.stop();
        heldTheEnd = !root->isShutdownCompleted();
        held.reset();
    });
    QObject::connect(core->shutdownHandler(), &ShutdownHandler::shutdownRequested, [&] {
        core->awaitBeforeExit(late.get());
        poll.start(10);
    });
    QTimer::singleShot(0, core.get(), &AppCore::shutdown);
    EXPECT_EQ(runApplicationLoop(), 0);
    EXPECT_TRUE(heldTheEnd) << root->trackedKeys().values().join(", ").toStdString();
    EXPECT_FALSE(held);
    EXPECT_TRUE(late) << "the late object was not awaited";
    EXPECT_EQ(log.withMessage("validateObject called while in shutdown sequence").size(), 1u);
}

TEST_F(AppCoreShutdownTest, SignalsAfterTheRequestAndDuringDestructionReachNoneGone)
{
    auto core = makeCore();
    ClientService* service = core->clientService();
    const auto emitAll = [service] {
        emit service->roomIdChanged("late-room");
        emit service->joinTokenChanged("late-token");
        emit service->connectedChanged(true);
        emit service->serviceDisconnected();
        emit service->companyIdChanged("late-company");
        emit service->errorCodeChanged(ServiceError::VersionOutdated);
        emit service->visitExitUrl(QUrl("https://example.org/late"));
    };
    QSignalSpy outdated(core.get(), &AppCore::versionOutdated);
    QEventLoop loop;
    QObject::connect(core->shutdownHandler(), &ShutdownHandler::shutdownCompleted, &loop, &QEventLoop::quit);
    core->shutdown();
    emitAll();
    if (!core->shutdownHandler()->registry()->rootMonitor()->isShutdownCompleted())
        loop.exec();
    emitAll();
    EXPECT_EQ(outdated.size(), 2);
    EXPECT_EQ(core->openedUrls.size(), 2);

    // While the core's members go, the client service (a child, deleted last)
    // still emits: nothing reaches the core, the derived part of which is gone.
    // (Hooked to members that the client service does not reach itself.)
    QObject::connect(core->deployChannelModel(), &QObject::destroyed, service, emitAll);
    QObject::connect(core->cameraAccessManager(), &QObject::destroyed, service, emitAll);
    core.reset();
}

} // namespace
