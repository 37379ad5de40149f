// The application's incubation controller: what is made asynchronously is
// made in slices with the event loop's turns between them, and is finished
// with no window drawing frames, also while an endless animation runs beside
// a shown window that has nothing to draw (where the controller of Qt's own
// windows waits for that window's next frame).
#include "app/incubation_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A few thousand items with a binding each: far more than one slice makes.
constexpr char manyItems[] = R"(
import QtQuick
Item {
    property real spin: 0
    NumberAnimation on spin { running: %1; from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
    Repeater {
        model: 3000
        delegate: Item { width: index % 7; height: width + 1 }
    }
}
)";

struct Incubation {
    bool ready = false;
    int eventLoopTurns = 0; // while the object was still being made
    int postedEventsRun = 0;
};

// Makes the document asynchronously and runs the event loop until it is
// ready or ten seconds passed, counting the loop's turns in the meantime.
Incubation incubate(QQmlEngine& engine, bool animate)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray(manyItems).replace("%1", animate ? "true" : "false"), QUrl());
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    QQmlIncubator incubator(QQmlIncubator::Asynchronous);
    component.create(incubator);

    Incubation run;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (incubator.isLoading()) {
            ++run.eventLoopTurns;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++run.postedEventsRun; }, Qt::QueuedConnection);
        }
    });
    turns.start();
    QElapsedTimer clock;
    clock.start();
    while (incubator.isLoading() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    run.ready = incubator.isReady();
    delete incubator.object();
    return run;
}

TEST(IncubationController, MakesInSlicesBetweenTheEventLoopsTurns)
{
    IncubationController controller(std::chrono::milliseconds(1));
    QQmlEngine engine;
    engine.setIncubationController(&controller);

    const Incubation run = incubate(engine, false);
    EXPECT_TRUE(run.ready);
    EXPECT_GT(controller.sliceCount(), 1);
    EXPECT_GT(run.eventLoopTurns, 0) << "no turn of the event loop between slices";
    EXPECT_GT(run.postedEventsRun, 0) << "events posted meanwhile waited for the end";
    EXPECT_EQ(controller.incubatingObjectCount(), 0);
}

TEST(IncubationController, FinishesWhileAnAnimationRunsBesideAnIdleWindow)
{
    IncubationController controller;
    QQmlEngine engine;
    engine.setIncubationController(&controller);
    QQuickWindow window;
    window.resize(64, 64);
    window.show();

    const Incubation run = incubate(engine, true);
    EXPECT_TRUE(run.ready);
    EXPECT_EQ(controller.incubatingObjectCount(), 0);
}

TEST(IncubationController, GoesQuietWhenNothingIsLeft)
{
    IncubationController controller(std::chrono::milliseconds(1));
    QQmlEngine engine;
    engine.setIncubationController(&controller);
    ASSERT_TRUE(incubate(engine, false).ready);

    // No slice runs once the last object is made.
    const int slices = controller.sliceCount();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(controller.sliceCount(), slices);
}

// Runs the event loop for |milliseconds|.
void runFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(IncubationController, GivesFreeMemoryBackOnceAfterACreation)
{
    IncubationController controller(std::chrono::milliseconds(1));
    int releases = 0;
    controller.setMemoryRelease(std::chrono::milliseconds(1500), [&] {
        EXPECT_EQ(controller.incubatingObjectCount(), 0) << "released while the engine was still creating";
        ++releases;
    });
    QQmlEngine engine;
    engine.setIncubationController(&controller);

    // Nothing made yet: nothing to give back.
    runFor(300);
    EXPECT_EQ(releases, 0);

    ASSERT_TRUE(incubate(engine, false).ready);
    EXPECT_EQ(releases, 0) << "released as soon as the creation ended";
    QElapsedTimer clock;
    clock.start();
    while (releases == 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(controller.releaseCount(), 1);

    // Once only: a quiet engine gives nothing back again.
    runFor(2000);
    EXPECT_EQ(releases, 1);

    // A second creation, a second release.
    ASSERT_TRUE(incubate(engine, false).ready);
    clock.restart();
    while (releases == 1 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(releases, 2);
}

TEST(IncubationController, WaitsWhileCreationsFollowOneAnother)
{
    IncubationController controller(std::chrono::milliseconds(1));
    int releases = 0;
    controller.setMemoryRelease(std::chrono::milliseconds(1000), [&] { ++releases; });
    QQmlEngine engine;
    engine.setIncubationController(&controller);

    // Creations closer together than the delay: no release between them.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(incubate(engine, false).ready);
        runFor(100);
    }
    EXPECT_EQ(releases, 0);
    QElapsedTimer clock;
    clock.start();
    while (releases == 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(releases, 1);
}

} // namespace
