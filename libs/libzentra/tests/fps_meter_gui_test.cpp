// FPSMeter counting the frames of its window, on a scripted clock; frames are
// the window's frameSwapped signal, emitted by the test.
#include "fps_meter.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FPSMeterTest : public ::testing::Test {
protected:
    // A meter in |window| on the test's clock.
    std::unique_ptr<FPSMeter> meterIn(QQuickWindow& window)
    {
        auto meter = std::make_unique<FPSMeter>();
        meter->setClock([this] { return now; });
        meter->setParentItem(window.contentItem());
        return meter;
    }

    qint64 now = 1'700'000'000'000;
    QQuickWindow window;
};

} // namespace

TEST_F(FPSMeterTest, ASteadyRateIsReachedWithinTwoSeconds)
{
    struct Row {
        int framesPerSecond;
        int expected;
    } rows[] = { { 60, 60 }, { 30, 30 }, { 144, 144 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.framesPerSecond);
        QQuickWindow own;
        const qint64 start = now;
        auto meter = meterIn(own);
        QSignalSpy changed(meter.get(), &FPSMeter::fpsChanged);
        QList<int> readings;
        // Frame k at its time rounded to the millisecond, as a vsync clock gives it.
        for (int k = 0; k <= 2 * row.framesPerSecond; ++k) {
            now = start + qRound64(k * 1000.0 / row.framesPerSecond);
            emit own.frameSwapped();
            readings << meter->fps();
        }
        EXPECT_EQ(readings.first(), 2);
        EXPECT_EQ(changed.size(), readings.size());
        EXPECT_NEAR(readings.last(), row.expected, 1) << "after two seconds";
        // The average starts at 0: the rate climbs to the real one.
        EXPECT_LT(readings.at(row.framesPerSecond / 4), readings.at(row.framesPerSecond / 2));
        EXPECT_LT(readings.at(row.framesPerSecond / 2), readings.last());
    }
}

TEST_F(FPSMeterTest, WithoutFramesTheRateStays)
{
    auto meter = meterIn(window);
    for (int k = 0; k < 60; ++k) {
        now += 20;
        emit window.frameSwapped();
    }
    const int fps = meter->fps();
    EXPECT_GT(fps, 40);
    QSignalSpy changed(meter.get(), &FPSMeter::fpsChanged);
    now += 10'000;
    QCoreApplication::processEvents();
    EXPECT_EQ(meter->fps(), fps);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(FPSMeterTest, AClockSetBackStartsTheCountAnew)
{
    auto meter = meterIn(window);
    for (int k = 0; k < 30; ++k) {
        now += 10;
        emit window.frameSwapped();
    }
    // An hour back: the frames of the last half second are those after the step.
    now -= 3'600'000;
    for (int k = 0; k < 200; ++k) {
        now += 10;
        emit window.frameSwapped();
    }
    EXPECT_NEAR(meter->fps(), 100, 1);
}

TEST_F(FPSMeterTest, MovedToAnotherWindowItCountsThatWindowsFrames)
{
    QQuickWindow other;
    auto meter = meterIn(window);
    QSignalSpy changed(meter.get(), &FPSMeter::fpsChanged);
    emit window.frameSwapped();
    EXPECT_EQ(changed.size(), 1);

    meter->setParentItem(other.contentItem());
    now += 16;
    emit window.frameSwapped();
    EXPECT_EQ(changed.size(), 1) << "a frame of the window it left";
    emit other.frameSwapped();
    EXPECT_EQ(changed.size(), 2);

    // Made with a parent in a window, it counts that window's frames from the start.
    FPSMeter made(window.contentItem());
    QSignalSpy madeChanged(&made, &FPSMeter::fpsChanged);
    emit window.frameSwapped();
    EXPECT_EQ(madeChanged.size(), 1);

    // Out of every window it counts nothing.
    meter->setParentItem(nullptr);
    emit window.frameSwapped();
    emit other.frameSwapped();
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(FPSMeterTest, FramesQueuedByARenderThreadCountOnlyForTheWindowTheMeterIsIn)
{
    QQuickWindow other;
    auto meter = meterIn(window);
    QSignalSpy changed(meter.get(), &FPSMeter::fpsChanged);
    // A render thread swaps 100 frames of the first window; their calls wait
    // in this thread's queue while the meter moves to the other window.
    std::unique_ptr<QThread> render(QThread::create([this] {
        for (int k = 0; k < 100; ++k)
            emit window.frameSwapped();
    }));
    render->start();
    ASSERT_TRUE(render->wait(10'000));
    meter->setParentItem(other.contentItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 0);

    std::unique_ptr<QThread> second(QThread::create([&other] {
        for (int k = 0; k < 100; ++k)
            emit other.frameSwapped();
    }));
    second->start();
    ASSERT_TRUE(second->wait(10'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 100);
}

TEST_F(FPSMeterTest, DestroyedDuringAFrame)
{
    // By a slot of the same frame that runs before the meter's.
    FPSMeter* meter = nullptr;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&meter] {
        delete meter;
        meter = nullptr;
    });
    meter = meterIn(window).release();
    emit window.frameSwapped();
    EXPECT_EQ(meter, nullptr);

    // While a render thread goes on swapping.
    QQuickWindow other;
    std::unique_ptr<FPSMeter> second = meterIn(other);
    std::atomic<bool> stop = false;
    std::unique_ptr<QThread> render(QThread::create([&] {
        while (!stop)
            emit other.frameSwapped();
    }));
    render->start();
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    second.reset();
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    stop = true;
    ASSERT_TRUE(render->wait(10'000));
    QCoreApplication::processEvents();
}

TEST_F(FPSMeterTest, IsATinyItemThatAsksForTheNextFrameOnlyWhenForced)
{
    FPSMeter meter;
    EXPECT_EQ(meter.width(), 1);
    EXPECT_EQ(meter.height(), 1);
    EXPECT_TRUE(meter.flags() & QQuickItem::ItemHasContents);
    QSignalSpy changed(&meter, &FPSMeter::forceRedrawChanged);
    meter.setForceRedraw(true);
    meter.setForceRedraw(true);
    EXPECT_EQ(changed.size(), 1);
}

// Qt Quick under the offscreen platform: which renderer it takes, and
// whether that renderer reports its frames.
TEST_F(FPSMeterTest, TheOffscreenRendererReportsItsFrames)
{
    auto meter = std::make_unique<FPSMeter>();
    meter->setParentItem(window.contentItem());
    meter->setForceRedraw(true);
    window.resize(64, 64);
    window.show();
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    EXPECT_TRUE(frames.wait(5000) || !frames.isEmpty());
    ASSERT_NE(window.rendererInterface(), nullptr);
    const auto api = window.rendererInterface()->graphicsApi();
    std::printf("offscreen Qt Quick renderer: %d (Software is %d), frames: %d\n", int(api),
        int(QSGRendererInterface::Software), int(frames.size()));
    EXPECT_EQ(api, QSGRendererInterface::Software);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 3; }, 5000)) << frames.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->fps() > 0; }, 5000));
}
