// The stage renderer on OpenGL (Mesa under the test display): what it
// publishes and when, its frame rate and size rules, the errors of its source
// component, hand-driven frames and the session clock.
#include "event_waits.h"
#include "generator_scene.h"
#include "log_capture.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace capturetest;
using testsupport::waitUntil;

namespace {

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        LogCapture::instance().clear();
        scene = componentOf(engine, sceneQml);
        ASSERT_TRUE(scene->isReady()) << scene->errorString().toStdString();
        generator.setFrameSize(QSize(320, 180));
    }

    // Runs the loop until |count| more frames were published.
    bool waitForFrames(QSignalSpy& spy, int count)
    {
        const qsizetype target = spy.size() + count;
        return waitUntil([&] { return spy.size() >= target; }, std::chrono::seconds(20));
    }
    static QVideoFrame frameAt(const QSignalSpy& spy, qsizetype index) { return spy.at(index).at(0).value<QVideoFrame>(); }

    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> scene;
    QmlMediaGenerator generator;
};

TEST_F(GeneratorTest, PublishesTheWhiteFrameFirstAndThenTheSceneTheRightWayUp)
{
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setSourceComponent(scene.get());
    testsupport::drainEvents(20);
    EXPECT_EQ(frames.size(), 0) << "published while inactive";

    generator.setActive(true);
    EXPECT_EQ(generator.backendName(), "OpenGL");
    ASSERT_TRUE(waitForFrames(frames, 8));
    const QVideoFrame first = frameAt(frames, 0);
    EXPECT_EQ(first.size(), QSize(320, 180));
    EXPECT_EQ(first.pixelFormat(), QVideoFrameFormat::Format_RGBA8888);
    EXPECT_TRUE(isWhite(first));

    const QVideoFrame early = frameAt(frames, 2);
    EXPECT_TRUE(near(pixelOf(early, 160, 0), QColor(255, 0, 0))) << pixelOf(early, 160, 0).name().toStdString();
    EXPECT_TRUE(near(pixelOf(early, 160, 5), QColor(255, 0, 0)));
    EXPECT_TRUE(near(pixelOf(early, 10, 40), sceneColour)) << pixelOf(early, 10, 40).name().toStdString();
    EXPECT_TRUE(near(pixelOf(early, 10, 179), sceneColour));

    const int before = squareColumn(early);
    ASSERT_TRUE(waitForFrames(frames, 10));
    const int after = squareColumn(frameAt(frames, frames.size() - 1));
    EXPECT_GE(before, 0);
    EXPECT_GE(after, 0);
    EXPECT_NE(before, after) << "the square did not move";
}

template<typename T>
T medianOf(std::vector<T> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// What one tick and its render cost on this machine now, in milliseconds: a
// second, hand-driven generator of the same scene, the median of ten frames
// after its first two (the first render compiles the shaders).
double frameCostMs(QQmlComponent* scene)
{
    QmlMediaGenerator probe;
    probe.setFrameSize(QSize(320, 180));
    probe.setAutoGenerate(false);
    probe.setSourceComponent(scene);
    probe.setActive(true);
    testsupport::drainEvents(20);
    QElapsedTimer clock;
    std::vector<double> costs;
    for (int i = 0; i < 12; ++i) {
        clock.start();
        probe.nextVideoFrame();
        QCoreApplication::processEvents();
        if (i >= 2)
            costs.push_back(double(clock.nsecsElapsed()) / 1e6);
        QThread::msleep(1); // start times are in milliseconds
    }
    return medianOf(costs);
}

TEST_F(GeneratorTest, ThirtyFramesASecondWithUniqueRisingStartTimes)
{
    const double costBefore = frameCostMs(scene.get());
    QSignalSpy frames(&generator, &QmlMediaGenerator::videoFrameReady);
    generator.setSourceComponent(scene.get());
    generator.setActive(true);
    // Timed from the first frame: setting up the offscreen surface, its
    // context and the first render's shaders is no part of the rate.
    ASSERT_TRUE(waitForFrames(frames, 1));
    const qsizetype first = frames.size();
    waitUntil([] { return false; }, std::chrono::milliseconds(3000));
    generator.setActive(false);
    const qsizetype counted = frames.size() - first;
    const double cost = std::max(costBefore, frameCostMs(scene.get()));

    std::vector<int64_t> gaps;
    int64_t previous = 0;
    for (const auto& arguments : frames) {
        const int64_t start = arguments.at(0).value<QVideoFrame>().startTime();
        EXPECT_GT(start, previous);
        if (previous != 0)
            gaps.push_back(start - previous);
        previous = start;
    }
    EXPECT_LE(counted, 92) << "about 90 at 33 ms";
    ASSERT_GE(gaps.size(), 10u) << "one tick and render took " << cost << " ms";
    // The usual gap is the interval. A render slower than it (an instrumented
    // build, a loaded machine) puts the next tick after the render; a stall
    // of the whole process (seen under the thread sanitizer on a loaded
    // machine, once in a run) lengthens one gap, not the usual one.
    const int64_t usual = medianOf(gaps);
    EXPECT_GE(usual, 30);
    EXPECT_LE(double(usual), 50 + cost)
        << "one tick and render took " << cost << " ms; the longest gap was "
        << *std::max_element(gaps.begin(), gaps.end()) << " ms, " << counted << " frames in 3 s";
    EXPECT_EQ(generator.frameCount(), frames.size());
}

TEST_F(GeneratorTest, FrameRatesBelowOneAreIgnored)
{
    QSignalSpy changed(&generator, &QmlMediaGenerator::frameRateChanged);
    const struct {
        int rate;
        int expectedRate;
        int interval;
    } rows[] = { { 0, 30, 33 }, { -1, 30, 33 }, { 60, 60, 16 }, { 90, 90, 11 }, { 1000, 1000, 1 }, { 30, 30, 33 } };
    int expectedChanges = 0;
    int previous = 30;
    for (const auto& row : rows) {
        generator.setFrameRate(row.rate);
        if (row.expectedRate != previous)
            ++expectedChanges;
        previous = row.expectedRate;
        EXPECT_EQ(generator.frameRate(), row.expectedRate) << row.rate;
        EXPECT_EQ(generator.frameIntervalMs(), row.interval) << row.rate;
        EXPECT_EQ(changed.size(), expectedChanges) << row.rate;
    }
}

TEST_F(GeneratorTest, FrameSizeRules)
{
    generator.setSourceComponent(scene.get());
    QSignalSpy sizes(&generator, &QmlMediaGenerator::frameSizeChanged);
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);

    generator.setFrameSize(QSize(0, 720));
    generator.setFrameSize(QSize(320, 180));
    EXPECT_EQ(sizes.size(), 0);
    EXPECT_EQ(generator.frameSize(), QSize(320, 180));

    // Inactive: the set-up is rebuilt for the new size, the item follows, nothing goes out.
    generator.setFrameSize(QSize(1, 1));
    EXPECT_EQ(sizes.size(), 1);
    ASSERT_NE(generator.item(), nullptr);
    EXPECT_EQ(generator.item()->width(), 1);
    testsupport::drainEvents(10);
    EXPECT_EQ(frames.size(), 0);

    generator.setActive(true);
    ASSERT_TRUE(waitForFrames(frames, 3));
    EXPECT_EQ(frameAt(frames, frames.size() - 1).size(), QSize(1, 1));
    generator.setActive(false);

    // Wider than any texture: clamped once, announced once.
    sizes.clear();
    generator.setFrameSize(QSize(1 << 20, 64));
    EXPECT_EQ(sizes.size(), 1);
    EXPECT_LT(generator.frameSize().width(), 1 << 20);
    EXPECT_GE(generator.frameSize().width(), 2048);
    EXPECT_EQ(generator.frameSize().height(), 64);
    EXPECT_EQ(LogCapture::instance().count("adjusted texture size to comply with RHI requirements"), 1u);
}

TEST_F(GeneratorTest, ComponentProblemsAreReported)
{
    QSignalSpy errors(&generator, &QmlMediaGenerator::errorOccurred);

    // Active before a component: nothing to render.
    generator.setActive(true);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to initialize rendering");
    EXPECT_TRUE(generator.active());
    // A component now does not start the rendering by itself.
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setSourceComponent(scene.get());
    testsupport::drainEvents(10);
    EXPECT_EQ(frames.size(), 0);
    generator.setActive(false);

    // A root that is no item.
    auto notAnItem = componentOf(engine, "import QtQml\nQtObject {}");
    generator.setSourceComponent(notAnItem.get());
    errors.clear();
    generator.setActive(true);
    ASSERT_GE(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "component is not a QQuickItem");
    EXPECT_EQ(generator.item(), nullptr);
    generator.setActive(false);

    // A component whose text turns out to be broken.
    QQmlComponent later(&engine);
    generator.setSourceComponent(&later);
    errors.clear();
    later.setData("import QtQuick\nRectangle { colour: 3 }", QUrl(QStringLiteral("qrc:/capturetest/broken.qml")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().startsWith("component error: ")) << errors.at(0).at(0).toString().toStdString();

    // Bindings that throw leave an item that still renders.
    auto throwing = componentOf(engine, "import QtQuick\nRectangle { color: 'green'; width: undefined.size }");
    generator.setSourceComponent(throwing.get());
    generator.setActive(true);
    ASSERT_NE(generator.item(), nullptr);
    ASSERT_TRUE(waitForFrames(frames, 4));
    EXPECT_TRUE(near(pixelOf(frameAt(frames, frames.size() - 1), 100, 100), QColor(0, 128, 0)));
}

TEST_F(GeneratorTest, HandDrivenFramesPublishOneAndRenderOne)
{
    generator.setAutoGenerate(false);
    generator.setSourceComponent(scene.get());
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setActive(true);
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(frames.size(), 0) << "a timer runs";

    generator.nextVideoFrame();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_TRUE(isWhite(frameAt(frames, 0)));
    EXPECT_EQ(generator.frameCount(), 1);
    // The render is queued behind the tick.
    QCoreApplication::processEvents();
    QThread::msleep(2);
    generator.nextVideoFrame();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_TRUE(near(pixelOf(frameAt(frames, 1), 160, 0), QColor(255, 0, 0)));
    EXPECT_EQ(generator.frameCount(), 2);
}

TEST_F(GeneratorTest, SessionDurationFollowsTheCaptureClock)
{
    int64_t now = 1767000000000;
    generator.setClockForTesting([&now] { return now; });
    generator.setAutoGenerate(false);
    generator.setSourceComponent(scene.get());
    generator.setActive(true);
    QSignalSpy durations(&generator, &QmlMediaGenerator::sessionDurationChanged);

    EXPECT_EQ(generator.sessionDuration(), 0);
    generator.startSession();
    ASSERT_EQ(durations.size(), 1);
    EXPECT_EQ(durations.at(0).at(0).toLongLong(), 0);
    // Frames every 100 ms for 3.5 s: one announcement per second.
    for (int i = 0; i < 35; ++i) {
        now += 100;
        generator.nextVideoFrame();
    }
    EXPECT_EQ(generator.sessionDuration(), 3500);
    ASSERT_EQ(durations.size(), 4);
    EXPECT_EQ(durations.at(1).at(0).toLongLong(), 1000);
    EXPECT_EQ(durations.at(2).at(0).toLongLong(), 2000);
    EXPECT_EQ(durations.at(3).at(0).toLongLong(), 3000);

    // A tick within the same millisecond is dropped.
    const int published = generator.frameCount();
    generator.nextVideoFrame();
    EXPECT_EQ(generator.frameCount(), published);

    generator.stopSession();
    ASSERT_EQ(durations.size(), 5);
    EXPECT_EQ(durations.at(4).at(0).toLongLong(), 0);
    EXPECT_EQ(generator.sessionDuration(), 0);
}

TEST_F(GeneratorTest, DeactivationStopsAndReactivationStartsWithWhite)
{
    generator.setSourceComponent(scene.get());
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setActive(true);
    ASSERT_TRUE(waitForFrames(frames, 5));
    generator.setActive(false);
    const qsizetype stopped = frames.size();
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(frames.size(), stopped);

    generator.setActive(true);
    ASSERT_TRUE(waitForFrames(frames, 1));
    EXPECT_TRUE(isWhite(frameAt(frames, stopped)));
}

TEST_F(GeneratorTest, AComponentReplacedByTheSceneWhileItRendersWaitsForTheRender)
{
    // The scene's own handler replaces the component while the scene is
    // made and rendered (the row lays its child out then).
    auto other = componentOf(engine, "import QtQuick\nRectangle { color: '#00ff00' }");
    engine.rootContext()->setContextProperty("generator", &generator);
    engine.rootContext()->setContextProperty("other", other.get());
    auto replacing = componentOf(engine, R"(
import QtQuick
Rectangle {
    color: 'blue'
    Row {
        Rectangle { width: 10; height: 10 }
        Rectangle { width: 10; height: 10; onXChanged: if (x > 0) generator.sourceComponent = other }
    }
}
)");
    ASSERT_TRUE(replacing->isReady()) << replacing->errorString().toStdString();
    generator.setSourceComponent(replacing.get());
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setActive(true);
    waitUntil([&] { return generator.sourceComponent() == other.get(); }, std::chrono::seconds(5));
    EXPECT_EQ(generator.sourceComponent(), other.get());
    // The new component renders after the next activation.
    generator.setActive(false);
    generator.setActive(true);
    ASSERT_NE(generator.item(), nullptr);
    EXPECT_EQ(generator.item()->property("color").value<QColor>(), QColor(0, 255, 0));
    ASSERT_TRUE(waitForFrames(frames, 4));
    EXPECT_TRUE(near(pixelOf(frameAt(frames, frames.size() - 1), 50, 50), QColor(0, 255, 0)))
        << pixelOf(frameAt(frames, frames.size() - 1), 50, 50).name().toStdString() << " "
        << frameAt(frames, frames.size() - 1).width();
}

} // namespace

TEST_F(GeneratorTest, AFailingReadBackKeepsTheLastGoodFrameGoingAndIsReportedOncePerRun)
{
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    QSignalSpy errors(&generator, &QmlMediaGenerator::errorOccurred);
    generator.setSourceComponent(scene.get());
    generator.setActive(true);
    ASSERT_TRUE(waitForFrames(frames, 5));

    generator.setReadBackFailureForTesting(true);
    // The picture rendered before the switch still goes out first.
    ASSERT_TRUE(waitForFrames(frames, 2));
    const qsizetype from = frames.size() - 1;
    ASSERT_TRUE(waitForFrames(frames, 15));
    const QVideoFrame frozen = frameAt(frames, from);
    const int column = squareColumn(frozen);
    ASSERT_GE(column, 0);
    EXPECT_FALSE(isWhite(frozen));
    int64_t previous = frozen.startTime();
    for (qsizetype i = from + 1; i < frames.size(); ++i) {
        const QVideoFrame frame = frameAt(frames, i);
        EXPECT_EQ(squareColumn(frame), column) << "frame " << i << " is not the last good one";
        EXPECT_GT(frame.startTime(), previous) << "frame " << i;
        previous = frame.startTime();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to render frame");
    EXPECT_GE(LogCapture::instance().count("readTexture failed - no data"), 15u);

    // Rendering again: the scene moves on, and a later failure is reported anew.
    generator.setReadBackFailureForTesting(false);
    ASSERT_TRUE(waitForFrames(frames, 10));
    EXPECT_NE(squareColumn(frameAt(frames, frames.size() - 1)), column);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(LogCapture::instance().count("rendering frames again"), 1u);
    generator.setReadBackFailureForTesting(true);
    ASSERT_TRUE(waitForFrames(frames, 3));
    EXPECT_EQ(errors.size(), 2);
}
