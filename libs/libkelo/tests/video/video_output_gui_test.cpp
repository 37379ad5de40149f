/*
 * Checks the last stretch of the video path: the limiter that holds back quick changes of frame
 * size, and the adapter that hands frames to the sink of a video output item. The first tests
 * drive both from C++, with a settable clock and a plain object in place of the item. The scene
 * tests load QML documents and let property bindings connect source, limiter, adapter and output.
 * No test waits: delivery is checked right after a frame is set.
 */
#include "test_frames.h"
#include "video/video_frame_source.h"
#include "video/video_output_adapter.h"
#include "video/video_size_change_limiter.h"
#include "video/video_types.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVideoSink>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using testframes::solidFrame;

namespace {

QVideoFrame frameOfSize(QSize size) { return QVideoFrame(QVideoFrameFormat(size, QVideoFrameFormat::Format_NV12)); }

// A stand-in for the VideoOutput item: an object with a "videoSink" property.
std::unique_ptr<QObject> fakeItem(QVideoSink* sink)
{
    auto item = std::make_unique<QObject>();
    // On a plain QObject this creates a dynamic property. The adapter looks the sink up by that
    // name, so no real item is needed.
    item->setProperty("videoSink", QVariant::fromValue(sink));
    return item;
}

} // namespace

TEST(VideoSizeChangeLimiter, TimingTable)
{
    struct Step {
        qint64 time;
        // An empty optional stands for a null frame, which the limiter treats differently from a
        // frame with a size.
        std::optional<QSize> size; // none: a null frame
        bool passes;
    };
    struct Row {
        const char* name;
        int maxChangesPerSecond;
        std::vector<Step> steps;
    };
    const QSize a(640, 360), b(1280, 720);
    // With a limit of 1, a new size passes only when more than 1000 ms have gone by since the last
    // change. After the change at 0, b is refused at 1000 and passes at 1001. The frame at 500 has
    // the current size, so it passes and does not restart the wait. After the change at 1001, a is
    // refused at 1500 and passes at 2002.
    const Row rows[] = {
        { "one change per second", 1,
            { { 0, a, true }, { 400, b, false }, { 500, a, true }, { 999, b, false }, { 1000, b, false },
                { 1001, b, true }, { 1001, b, true }, { 1500, a, false }, { 2001, b, true }, { 2002, a, true } } },
        { "no limit at 0", 0, { { 0, a, true }, { 1, b, true }, { 1, a, true }, { 2, b, true } } },
        { "no limit below 0", -3, { { 0, a, true }, { 0, b, true }, { 0, a, true } } },
        { "above 1000 only the same millisecond", 2000, { { 5, a, true }, { 5, b, false }, { 6, b, true } } },
        { "null frames", 1,
            { { 0, a, true }, { 100, std::nullopt, true }, { 200, b, true }, // out held no valid frame
                { 300, std::nullopt, true }, { 1250, std::nullopt, true }, // the stopwatch stays at 300
                { 1260, a, true }, { 1300, b, false } } },
    };
    for (const Row& row : rows) {
        qint64 now = 0;
        VideoSizeChangeLimiter limiter;
        // The limiter reads this variable instead of real time, so the steps can sit on exact
        // milliseconds. The variable is declared before the limiter and outlives it.
        limiter.setClock([&now] { return now; });
        limiter.setMaxChangesPerSecond(row.maxChangesPerSecond);
        VideoFrameSource source;
        limiter.setVideoSource(&source);
        QSignalSpy published(limiter.out(), &VideoFrameSource::videoFrameChanged);
        int index = 0;
        for (const Step& step : row.steps) {
            // The clock has to move before the frame is set, because the limiter decides while the
            // frame is being delivered.
            now = step.time;
            const QVideoFrame frame = step.size ? frameOfSize(*step.size) : QVideoFrame();
            // Comparing counts before and after shows that a refused frame publishes nothing, and
            // also that an accepted one is published once.
            const int before = int(published.count());
            source.setVideoFrame(frame);
            EXPECT_EQ(published.count() - before, step.passes ? 1 : 0) << row.name << ", step " << index;
            if (step.passes)
                EXPECT_EQ(limiter.out()->videoFrame(), frame) << row.name << ", step " << index;
            ++index;
        }
    }
}

TEST(VideoSizeChangeLimiter, MaxChangesPerSecondNotifiesChangesOnly)
{
    VideoSizeChangeLimiter limiter;
    QSignalSpy changed(&limiter, &VideoSizeChangeLimiter::maxChangesPerSecondChanged);
    limiter.setMaxChangesPerSecond(1);
    limiter.setMaxChangesPerSecond(1);
    limiter.setMaxChangesPerSecond(0);
    // Three calls give two signals, since setting 1 a second time changes nothing.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(changed[1][0].toInt(), 0);
}

TEST(VideoOutputAdapter, HandsFramesToTheItemsSink)
{
    QVideoSink sink;
    QSignalSpy shown(&sink, &QVideoSink::videoFrameChanged);
    VideoFrameSource source;
    VideoOutputAdapter adapter;
    adapter.setVideoSource(&source);

    // Without an item frames are only stored.
    source.setVideoFrame(solidFrame(QSize(8, 8), Qt::red));
    auto item = fakeItem(&sink);
    QSignalSpy outputChanged(&adapter, &VideoOutputAdapter::videoOutputChanged);
    adapter.setVideoOutput(item.get());
    EXPECT_EQ(adapter.videoSink(), &sink);
    EXPECT_EQ(outputChanged.count(), 1);
    // Calling update shows the stored frame again, if there is one; here the sink must stay empty.
    adapter.update(); // the stored frame was dropped with the new item
    EXPECT_FALSE(sink.videoFrame().isValid());

    const QVideoFrame blue = solidFrame(QSize(8, 8), Qt::blue);
    source.setVideoFrame(blue);
    EXPECT_EQ(sink.videoFrame(), blue);
    // Setting another item drops the stored frame, so the adapter has to recognise the item it
    // already has and leave everything alone.
    adapter.setVideoOutput(item.get()); // the same item: nothing happens
    EXPECT_EQ(outputChanged.count(), 1);
    adapter.update();
    EXPECT_EQ(sink.videoFrame(), blue);

    // Binding to a running source shows its frame at once.
    VideoFrameSource running;
    const QVideoFrame green = solidFrame(QSize(8, 8), Qt::green);
    running.setVideoFrame(green);
    // No new frame is set after this call: the green one arrives through the binding itself.
    adapter.setVideoSource(&running);
    EXPECT_EQ(sink.videoFrame(), green);

    // Destroying the item clears the sink; frames are only stored afterwards.
    const int framesShown = int(shown.count());
    // The sink is a local of the test and not owned by the item, so it can still be examined after
    // the item is gone.
    item.reset();
    EXPECT_EQ(adapter.videoOutput(), nullptr);
    EXPECT_EQ(adapter.videoSink(), nullptr);
    // One signal for setting the item and one for its destruction.
    EXPECT_EQ(outputChanged.count(), 2);
    running.setVideoFrame(blue);
    EXPECT_EQ(shown.count(), framesShown);

    // An item without a video sink gives none.
    QObject plain;
    adapter.setVideoOutput(&plain);
    EXPECT_EQ(adapter.videoSink(), nullptr);
    adapter.setVideoOutput(nullptr);
    // The item without a sink and the final null each add one signal to the two counted before.
    EXPECT_EQ(outputChanged.count(), 4);
}

TEST(VideoOutputAdapter, OtherDestroyedObjectsAreIgnored)
{
    QVideoSink sink;
    auto item = fakeItem(&sink);
    VideoOutputAdapter adapter;
    adapter.setVideoOutput(item.get());
    QObject other;
    // The slot compares the object with its current item, so a stray call must not clear the
    // output or the sink.
    adapter.onVideoOutputDestroyed(&other);
    EXPECT_EQ(adapter.videoOutput(), item.get());
    EXPECT_EQ(adapter.videoSink(), &sink);
}

// Loads a QML document around a source that the test feeds from C++.
class VideoOutputScene : public ::testing::Test {
protected:
    // The types have to be registered before a document that imports them is loaded; once for the
    // whole suite is enough.
    static void SetUpTestSuite() { libkelo::registerVideoTypes(); }

    // The source is passed as an initial property because the documents declare it as required,
    // and creation fails if such a property is not set. A failure is only recorded here, with the
    // QML error text, and gives a null pointer, so each test asserts the result before using it.
    std::unique_ptr<QObject> create(const QByteArray& document)
    {
        QQmlComponent component(&engine);
        component.setData(document, QUrl("qrc:/video/scene.qml"));
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({ { "source", QVariant::fromValue(&source) } }));
        EXPECT_TRUE(root) << component.errorString().toStdString();
        return root;
    }

    QQmlEngine engine;
    VideoFrameSource source;
};

TEST_F(VideoOutputScene, TheItemsSinkReceivesEveryFrame)
{
    const QVideoFrame first = solidFrame(QSize(32, 16), Qt::red);
    source.setVideoFrame(first);
    // The aliases make the inner objects reachable from C++ as properties of the root.
    auto root = create(R"(
        import QtQuick
        import QtMultimedia
        import ruzazu 1.0
        Item {
            required property VideoFrameSource source
            property alias adapter: adapter
            property alias output: output
            width: 64; height: 32
            VideoOutput {
                id: output
                anchors.fill: parent
                VideoOutputAdapter { id: adapter; videoOutput: output; videoSource: source }
            }
            Component.onCompleted: adapter.wasmMaxFPS = 24
        })");
    ASSERT_TRUE(root);
    auto* adapter = root->property("adapter").value<VideoOutputAdapter*>();
    auto* output = root->property("output").value<QObject*>();
    ASSERT_TRUE(adapter && output);
    auto* sink = output->property("videoSink").value<QVideoSink*>();
    ASSERT_TRUE(sink);
    EXPECT_EQ(adapter->videoSink(), sink);
    // The document assigned 24 on completion, yet the value is still 0: this build ignores writes
    // to the property.
    EXPECT_EQ(adapter->wasmMaxFPS(), 0);

    QSignalSpy received(sink, &QVideoSink::videoFrameChanged);
    QSignalSpy wasm(adapter, &VideoOutputAdapter::wasmMaxFPSChanged);
    // The same write from C++ is also dropped, without a change signal.
    adapter->setProperty("wasmMaxFPS", 30);
    EXPECT_EQ(adapter->property("wasmMaxFPS").toInt(), 0);
    EXPECT_EQ(wasm.count(), 0);
    // Keeping the handles keeps each frame's data alive, so the comparison below is between the
    // very same frames, in order.
    std::vector<QVideoFrame> sent;
    for (int i = 0; i < 10; ++i) {
        sent.push_back(solidFrame(QSize(32, 16), i % 2 ? Qt::green : Qt::blue));
        source.setVideoFrame(sent.back());
    }
    // Ten frames, ten signals, without an event loop in between: none is merged or skipped. It is
    // an assertion because the loop below indexes the records.
    ASSERT_EQ(received.count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(received[i][0].value<QVideoFrame>(), sent[size_t(i)]);
}

TEST_F(VideoOutputScene, LimiterBetweenSourceAndOutput)
{
    auto root = create(R"(
        import QtQuick
        import QtMultimedia
        import ruzazu 1.0
        Item {
            required property VideoFrameSource source
            property alias output: output
            property alias limiter: limiter
            VideoSizeChangeLimiter { id: limiter; videoSource: source; maxChangesPerSecond: 1 }
            VideoOutput {
                id: output
                VideoOutputAdapter { videoOutput: output; videoSource: limiter.out }
            }
        })");
    ASSERT_TRUE(root);
    auto* limiter = root->property("limiter").value<VideoSizeChangeLimiter*>();
    ASSERT_TRUE(limiter);
    qint64 now = 0;
    // Set before the first frame, so that every decision of the limiter uses the test's clock.
    limiter->setClock([&now] { return now; });
    auto* sink = root->property("output").value<QObject*>()->property("videoSink").value<QVideoSink*>();
    source.setVideoFrame(solidFrame(QSize(32, 16), Qt::red));
    now = 10;
    // The width changes only 10 ms after the first frame, so the limiter holds this frame back and
    // the output keeps the 32x16 picture.
    source.setVideoFrame(solidFrame(QSize(64, 16), Qt::red));
    EXPECT_EQ(sink->videoFrame().size(), QSize(32, 16));
    now = 1200;
    // A held-back frame is not shown later on its own; the new size appears with the next frame
    // after the wait, here 1200 ms after the first.
    source.setVideoFrame(solidFrame(QSize(64, 16), Qt::red));
    EXPECT_EQ(sink->videoFrame().size(), QSize(64, 16));
}
