// The encoding thread: its checks, its queue limits (reached with the worker
// held at its gate, not by timing), stops at each stage of a run, and a
// failed set-up.
#include "capture_media.h"
#include "event_waits.h"
#include "log_capture.h"
#include "refusing_port.h"
#include "stagecapture/encoding_thread.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// Drives an EncodingThread from the test's own thread while an EncodingWorkerGate decides when its
// worker may go on, which makes queue lengths exact instead of a matter of timing. A test sets the
// gate before the start, enqueues items from the fixture's helpers, then lets some or all of them
// through. Results come back as queued signals, which arrive only while the test runs its event
// loop, and as files that readBack opens. A held gate has to be opened before a stop that waits,
// or the worker could not finish.
constexpr int64_t origin = 1767000000000;
const QSize size(160, 96);

// The thread's signals as they arrive on this thread (queued, so that only
// this thread touches the counts).
struct Received {
    // The thread object is the context of each connection and lives on the test's thread, so the
    // handlers run there and not in the worker. They capture this, so a Received must stay at its
    // address while signals are delivered.
    explicit Received(EncodingThread& thread)
    {
        QObject::connect(&thread, &EncodingThread::frameProcessed, &thread, [this](bool) { ++processed; },
            Qt::QueuedConnection);
        QObject::connect(&thread, &EncodingThread::encodingStopped, &thread, [this] { ++stopped; },
            Qt::QueuedConnection);
        QObject::connect(&thread, &EncodingThread::error, &thread, [this](const QString& e) { errors << e; },
            Qt::QueuedConnection);
    }
    // Counts failed items as well as encoded ones, since the signal's flag is ignored.
    int processed = 0;
    int stopped = 0;
    QStringList errors;
};

class EncodingThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The log capture is shared by the whole program, so records of an earlier test would
        // spoil the exact counts.
        LogCapture::instance().clear();
        picture = frameOf(colourBars(size, 0), size);
    }
    void TearDown() override { gate.open(); }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    bool start(EncodingThread& thread, const char* name, int sampleRate = 48000)
    {
        return thread.initialize(path(name), false, size.width(), size.height(), 30, sampleRate, sampleRate ? 2 : 0, {});
    }
    // Starts a run whose worker waits at its gate, past its set-up.
    void startHeld(EncodingThread& thread, const char* name)
    {
        gate.holdItems();
        // The gate is closed and handed over before the start, so the worker cannot slip past it.
        // Once it waits there, the queue changes only through the test.
        thread.setWorkerGateForTesting(&gate);
        ASSERT_TRUE(start(thread, name));
        ASSERT_TRUE(gate.waitForWorkerAtItem(20000));
    }
    // Times are in milliseconds: 33 per picture is about 30 a second.
    MediaFrame video(int i) const { return videoItem(picture, origin + i * 33); }
    // 960 samples at 48000 Hz last 20 ms, so block 3 starts at sample 2880 and at origin + 60.
    static MediaFrame audio(int i) { return audioItem(960, 2, int64_t(i) * 960, origin + i * 20); }

    QTemporaryDir folder;
    QVideoFrame picture;
    EncodingWorkerGate gate;
};

TEST_F(EncodingThreadTest, Checks)
{
    struct Row {
        int width, height, fps, sampleRate, channels;
        const char* url;
        bool starts;
        const char* record;
    };
    // Each refused row spoils one value of a valid set. The last row shows that a sample rate of 0
    // is accepted, even with 2 channels, while a negative one is not.
    const std::vector<Row> rows {
        { 0, 96, 30, 48000, 2, "a", false, "invalid frame dimensions" },
        { 160, -1, 30, 48000, 2, "a", false, "invalid frame dimensions" },
        { 160, 96, 0, 48000, 2, "a", false, "invalid frame rate" },
        { 160, 96, 30, -1, 2, "a", false, "invalid sample rate" },
        { 160, 96, 30, 48000, -1, "a", false, "invalid number of channels" },
        { 160, 96, 30, 48000, 2, "", false, "URL is empty" },
        { 160, 96, 30, 0, 2, "b", true, "encoding thread initialized" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        LogCapture::instance().clear();
        EncodingThread thread;
        // path() of an empty name would give the folder itself, so the empty URL is passed as an
        // empty string.
        const QString url = *row.url ? path(row.url) : QString();
        EXPECT_EQ(thread.initialize(url, false, row.width, row.height, row.fps, row.sampleRate, row.channels, {}),
            row.starts);
        EXPECT_EQ(LogCapture::instance().count(row.record), 1u) << describe(LogCapture::instance().records());
        EXPECT_EQ(thread.isRunning(), row.starts);
        thread.stop(true);
    }

    // A second start while running is refused.
    EncodingThread thread;
    ASSERT_TRUE(start(thread, "c"));
    EXPECT_FALSE(start(thread, "d"));
    EXPECT_EQ(LogCapture::instance().count("cannot initialize while encoding is active"), 1u);
    thread.stop(true);
}

// The stream key stays out of the thread's record.
TEST_F(EncodingThreadTest, UrlFieldShowsNoKey)
{
    testsupport::RefusingPort closed;
    EncodingThread thread;
    Received received(thread);
    ASSERT_TRUE(thread.initialize(QStringLiteral("rtmp://127.0.0.1:%1/app/secret-key-123").arg(closed.port()), true,
        160, 96, 30, 48000, 2, {}));
    // Waiting for the error brings the records of the failed connection into the search below, not
    // just those of the start.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.errors.isEmpty(); }));
    const auto records = LogCapture::instance().withMessage("encoding thread initialized");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("url.toStdString()"), QStringLiteral("rtmp://127.0.0.1:%1/app/...").arg(closed.port()).toStdString());
    for (const auto& record : LogCapture::instance().records())
        EXPECT_EQ(record.text.find("secret-key-123"), std::string::npos) << record.text;
}

TEST_F(EncodingThreadTest, ItemsOutsideARunAreIgnored)
{
    EncodingThread thread;
    thread.enqueueMediaFrame(video(0));
    EXPECT_EQ(thread.queueSize(), 0);
    ASSERT_TRUE(start(thread, "outside"));
    thread.stop(true);
    // Cleared after the stop, so that the check below sees only what the late items cause: they
    // are dropped without a record.
    LogCapture::instance().clear();
    thread.enqueueMediaFrame(video(1));
    thread.enqueueMediaFrame(audio(1));
    EXPECT_EQ(thread.queueSize(), 0);
    EXPECT_TRUE(LogCapture::instance().records().empty()) << describe(LogCapture::instance().records());
}

TEST_F(EncodingThreadTest, VideoQueueLimit)
{
    EncodingThread thread;
    Received received(thread);
    startHeld(thread, "video-limit");
    for (int i = 0; i < EncodingThread::maxQueuedVideoFrames; ++i)
        thread.enqueueMediaFrame(video(i));
    // The literal pins the value of the limit, which the loop takes from the constant.
    EXPECT_EQ(thread.queueSize(), 150);
    EXPECT_EQ(LogCapture::instance().count("video frame queue overflow, dropping current frame"), 0u);
    thread.enqueueMediaFrame(video(150));
    EXPECT_EQ(thread.queueSize(), 150);
    EXPECT_EQ(LogCapture::instance().count("video frame queue overflow, dropping current frame"), 1u);
    // Sound still goes in.
    thread.enqueueMediaFrame(audio(0));
    // Sound counts towards queueSize but not towards the limit for pictures: 150 pictures and 1
    // block.
    EXPECT_EQ(thread.queueSize(), 151);

    // One picture leaves, so 149 pictures and 1 block remain, 150 in all. That frees a place, and
    // the next picture is taken without a second overflow record.
    gate.allowItems(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.processed == 1; }));
    EXPECT_EQ(thread.queueSize(), 150);
    thread.enqueueMediaFrame(video(151));
    EXPECT_EQ(thread.queueSize(), 151);
    EXPECT_EQ(LogCapture::instance().count("video frame queue overflow, dropping current frame"), 1u);

    gate.open();
    thread.stop(true);
    EXPECT_EQ(thread.queueSize(), 0);
}

// The 501st sound block ends the run at once; the producer does not wait.
TEST_F(EncodingThreadTest, AudioQueueLimit)
{
    EncodingThread thread;
    Received received(thread);
    startHeld(thread, "audio-limit");
    for (int i = 0; i < EncodingThread::maxQueuedAudioBlocks; ++i)
        thread.enqueueMediaFrame(audio(i));
    EXPECT_TRUE(thread.isRunning());
    // The worker is still held: this returns only because it does not wait.
    thread.enqueueMediaFrame(audio(500));
    EXPECT_FALSE(thread.isRunning());
    // The block that overflows is still queued, 500 + 1, although the run has ended; the one after
    // it is ignored.
    EXPECT_EQ(thread.queueSize(), 501);
    EXPECT_EQ(LogCapture::instance().count("audio frame queue overflow, stopping the recording"), 1u);
    thread.enqueueMediaFrame(audio(501));
    EXPECT_EQ(thread.queueSize(), 501);

    gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.stopped == 1; }, std::chrono::seconds(60)));
    // The stop signal can arrive before the thread has quite returned, so its end is awaited
    // separately.
    EXPECT_TRUE(thread.wait(20000));
    // Ending the run discards nothing: the 501 queued blocks are all processed, and their signals
    // arrive before the stop signal.
    EXPECT_EQ(received.processed, 501);
}

// A stop while encoding drains the queue first.
TEST_F(EncodingThreadTest, StopEncodesWhatIsQueued)
{
    EncodingThread thread;
    // Both signals go into one list. Queued signals from one thread to one receiver keep their
    // order, so the list shows whether the stop came last.
    std::vector<std::string> order;
    QObject::connect(&thread, &EncodingThread::frameProcessed, &thread,
        [&order](bool success) { order.push_back(success ? "frame" : "failed"); }, Qt::QueuedConnection);
    QObject::connect(&thread, &EncodingThread::encodingStopped, &thread, [&order] { order.push_back("stopped"); },
        Qt::QueuedConnection);
    const QString url = path("drain");
    startHeld(thread, "drain");
    for (int i = 0; i < 10; ++i) {
        thread.enqueueMediaFrame(audio(i));
        thread.enqueueMediaFrame(video(i));
    }
    EXPECT_EQ(thread.queueSize(), 20);
    // Does not wait, as the worker is still held. The stop is therefore requested before the first
    // item is encoded, and the 20 frames expected below can only come from draining the queue.
    thread.stop(false);
    gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !order.empty() && order.back() == "stopped"; }));
    std::vector<std::string> expected(20, "frame");
    expected.push_back("stopped");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(thread.encodedVideoFrames(), 10);
    const FileInfo info = readBack((url + QStringLiteral(".mp4")).toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 10);
}

// A stop during the set-up: an output without frames, and the end reported.
TEST_F(EncodingThreadTest, StopDuringSetUp)
{
    EncodingThread thread;
    Received received(thread);
    gate.holdSetUp(true);
    thread.setWorkerGateForTesting(&gate);
    ASSERT_TRUE(start(thread, "setup"));
    for (int i = 0; i < 5; ++i)
        thread.enqueueMediaFrame(video(i));
    // Items queued during the set-up are discarded by this stop, unlike those of a run that is
    // already encoding: none is processed and the queue ends empty.
    thread.stop(false);
    gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.stopped == 1; }));
    EXPECT_EQ(received.processed, 0);
    EXPECT_EQ(thread.queueSize(), 0);
    const FileInfo info = readBack(path("setup.mp4").toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    // A track without samples may not be listed at all.
    const StreamInfo* stream = info.stream(AVMEDIA_TYPE_VIDEO);
    EXPECT_TRUE(!stream || stream->packets == 0);

    // The thread serves another run.
    gate.holdItems();
    ASSERT_TRUE(start(thread, "again"));
    // The gate set for the first run still serves this one. The items go in only after the set-up,
    // since the stop below would otherwise drop them as above.
    ASSERT_TRUE(gate.waitForWorkerAtItem(20000));
    thread.enqueueMediaFrame(audio(0));
    thread.enqueueMediaFrame(video(0));
    gate.open();
    thread.stop(true);
    // stop(true) waits for the worker, but its queued signals are delivered only when the event
    // loop runs.
    testsupport::drainEvents();
    // Counts both runs, as received stays connected throughout.
    EXPECT_EQ(received.stopped, 2);
    const FileInfo again = readBack(path("again.mp4").toStdString());
    ASSERT_TRUE(again.stream(AVMEDIA_TYPE_VIDEO));
    EXPECT_EQ(again.stream(AVMEDIA_TYPE_VIDEO)->packets, 1);
}

TEST_F(EncodingThreadTest, SetUpFailure)
{
    EncodingThread thread;
    Received received(thread);
    // The start succeeds although the folder does not exist, because the output is opened later by
    // the worker; the failure arrives as a signal.
    ASSERT_TRUE(thread.initialize(path("missing/folder/file"), false, 160, 96, 30, 48000, 2, {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.errors.isEmpty(); }));
    EXPECT_EQ(received.errors, QStringList { QStringLiteral("failed to initialize encoder") });
    EXPECT_TRUE(thread.wait(20000));
    testsupport::drainEvents();
    // A failed set-up reports an error and no stop. The events are drained first, so that a late
    // stop signal would be counted.
    EXPECT_EQ(received.stopped, 0);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(LogCapture::instance().count("failed to initialize encoder in streaming thread"), 1u);
    QElapsedTimer timer;
    timer.start();
    // Stopping a thread that has already ended must return promptly instead of waiting for a
    // worker.
    thread.stop(true);
    EXPECT_LT(timer.elapsed(), 1000);
}

} // namespace
