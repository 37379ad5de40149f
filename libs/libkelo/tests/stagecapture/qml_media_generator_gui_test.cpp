// The stage renderer without OpenGL (the offscreen platform, Qt Quick's
// software adaptation): the same states, the picture of a plain scene, and
// parts of a scene made asynchronously are in its first picture.
#include "event_waits.h"
#include "generator_scene.h"
#include "log_capture.h"

#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace capturetest;
using testsupport::waitUntil;

namespace {

// Drives the generator on Qt Quick's software renderer and checks the frames it published, which a
// signal spy keeps in order. This helper takes a frame out of the spy's record, so a test first
// waits until enough signals are there; an index beyond the end is not caught. Frame 0 after an
// activation is expected to be white, and the scene is looked for in later ones. A root object
// that cannot be drawn must give errors instead.
QVideoFrame frameAt(const QSignalSpy& spy, qsizetype index) { return spy.at(index).at(0).value<QVideoFrame>(); }

TEST(SoftwareGeneratorTest, RendersAPlainSceneThroughTheSameStates)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    LogCapture::instance().clear();
    QQmlEngine engine;
    auto scene = componentOf(engine, sceneQml);
    ASSERT_TRUE(scene->isReady());
    QmlMediaGenerator generator;
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setFrameSize(QSize(200, 120));
    generator.setSourceComponent(scene.get());
    testsupport::drainEvents(10);
    // A size and a component alone must not start the rendering; only setActive does.
    EXPECT_EQ(frames.size(), 0);

    // Cleared again so that the single initialization line counted below can only come from this
    // activation.
    LogCapture::instance().clear();
    generator.setActive(true);
    EXPECT_EQ(generator.backendName(), "Software");
    EXPECT_EQ(LogCapture::instance().withMessage("RHI offscreen window initialized").size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return frames.size() >= 6; }));
    EXPECT_TRUE(isWhite(frameAt(frames, 0)));
    EXPECT_EQ(frameAt(frames, 0).size(), QSize(200, 120));
    const QVideoFrame later = frameAt(frames, 4);
    EXPECT_EQ(later.pixelFormat(), QVideoFrameFormat::Format_RGBA8888);
    EXPECT_TRUE(near(pixelOf(later, 100, 0), QColor(255, 0, 0))) << pixelOf(later, 100, 0).name().toStdString();
    // The square covers rows 44 to 75 at this height (120 / 2 - 16, then 32 rows), so row 100
    // shows the background.
    EXPECT_TRUE(near(pixelOf(later, 5, 100), sceneColour)) << pixelOf(later, 5, 100).name().toStdString();

    // Off: nothing more; on again: white first.
    generator.setActive(false);
    const qsizetype stopped = frames.size();
    // The condition is never true, so this is simply a pause of 150 ms with the event loop
    // running; its result is meant to be ignored.
    waitUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(frames.size(), stopped);
    generator.setActive(true);
    ASSERT_TRUE(waitUntil([&] { return frames.size() > stopped; }));
    // The old count is the index of the first frame after switching on again.
    EXPECT_TRUE(isWhite(frameAt(frames, stopped)));

    // A new size while active rebuilds at once.
    generator.setFrameSize(QSize(64, 48));
    const qsizetype resized = frames.size();
    ASSERT_TRUE(waitUntil([&] { return frames.size() > resized + 3; }));
    // Only the newest frame is checked, after more than three have followed the change of size.
    EXPECT_EQ(frameAt(frames, frames.size() - 1).size(), QSize(64, 48));
}

TEST(SoftwareGeneratorTest, WhatTheSceneMakesAsynchronouslyIsInItsFirstPicture)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    // A controller that never carries incubation on by itself: only the
    // generator's renders do.
    QQmlIncubationController idle;
    // The engine does not take ownership, so the controller is a local declared before the
    // generator and outlives it.
    engine.setIncubationController(&idle);
    auto scene = componentOf(engine, R"(
import QtQuick
Rectangle {
    color: "#2060a0"
    Loader {
        asynchronous: true
        anchors.fill: parent
        sourceComponent: Rectangle { color: "#00ff00" }
    }
}
)");
    ASSERT_TRUE(scene->isReady());
    QmlMediaGenerator generator;
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    generator.setFrameSize(QSize(64, 48));
    generator.setSourceComponent(scene.get());
    generator.setActive(true);
    ASSERT_TRUE(waitUntil([&] { return frames.size() >= 2; }));
    EXPECT_TRUE(isWhite(frameAt(frames, 0)));
    // Every frame after the white one must be green at its centre; the blue background there would
    // mean that the Loader was drawn before its content was ready.
    for (qsizetype i = 1; i < frames.size(); ++i)
        EXPECT_TRUE(near(pixelOf(frameAt(frames, i), 32, 24), QColor(0, 255, 0)))
            << "picture " << i << ": " << pixelOf(frameAt(frames, i), 32, 24).name().toStdString();
    EXPECT_EQ(idle.incubatingObjectCount(), 0);
}

TEST(SoftwareGeneratorTest, ARootThatIsNoItemIsRefused)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    auto notAnItem = componentOf(engine, "import QtQml\nQtObject {}");
    QmlMediaGenerator generator;
    generator.setFrameSize(QSize(32, 32));
    QSignalSpy errors(&generator, &QmlMediaGenerator::errorOccurred);
    generator.setSourceComponent(notAnItem.get());
    generator.setActive(true);
    // No waiting is needed: both errors are there once setActive returns, the particular cause
    // first and the general failure after it.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(0).at(0).toString(), "component is not a QQuickItem");
    EXPECT_EQ(errors.at(1).at(0).toString(), "failed to initialize rendering");
}

} // namespace
