/*
 * Drives VideoEncoder from its defaults and property changes up to real encoding on a thread of
 * the manager. Enabling it starts an encoder, a codec change while enabled restarts it, and frames
 * set on a VideoFrameSource pass through it and come out as outVideoFrameData. The delay test
 * reads time from a clock stepped by hand, so its limits can be checked to the millisecond
 * whatever the speed of the machine. Where a manager is used, the encoder is deleted first and the
 * manager only once the threads or the shutdown have finished.
 */
#include "event_waits.h"
#include "log_capture.h"
#include "test_frames.h"
#include "video/video_encoder.h"
#include "video/video_frame_source.h"
#include "video/video_thread_manager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

using testsupport::drainEvents;
using testsupport::waitUntil;

namespace {

// Builds a 64 x 48 test picture that lasts 33 units from start, the same spacing the tests use
// between frames. The number selects the reference picture.
QVideoFrame frameAt(qint64 start, int number = 0)
{
    QVideoFrame frame
        = testframes::frameOf(testframes::referencePicture(QSize(64, 48), number), QVideoFrameFormat::Format_YUV420P);
    frame.setStartTime(start);
    frame.setEndTime(start + 33);
    return frame;
}

// A clock the test steps by hand, read on the encoders' threads too. It starts
// well after the steady clock's epoch, which the encoder takes for "never".
class SteppedClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The returned function holds its own reference to the counter, so it sees later calls of
    // advance() and stays valid without this object. After advance(299ms) it returns one hour plus
    // 299 ms.
    VideoEncoder::Clock function() const
    {
        return [elapsed = m_elapsed] { return start + std::chrono::milliseconds(elapsed->load()); };
    }
    TimePoint now() const { return function()(); }
    // Atomic because an encoder thread may read the time while the test moves it.
    void advance(std::chrono::milliseconds by) { *m_elapsed += by.count(); }

private:
    static constexpr TimePoint start = TimePoint(std::chrono::hours(1));
    // Shared with the clock functions, which may outlive this object on a failed test.
    std::shared_ptr<std::atomic<std::chrono::milliseconds::rep>> m_elapsed
        = std::make_shared<std::atomic<std::chrono::milliseconds::rep>>(0);
};

} // namespace

TEST(VideoEncoder, DefaultsAndClamps)
{
    VideoEncoder encoder;
    EXPECT_FALSE(encoder.enabled());
    EXPECT_EQ(encoder.codec(), VideoCodec::VP8);
    EXPECT_EQ(encoder.bitrate(), 90000);
    EXPECT_EQ(encoder.fps(), 1);
    EXPECT_EQ(encoder.initialDelay(), 0);
    EXPECT_EQ(encoder.logText(), "VideoEncoder{enabled=false,bitrate=90000,codec=vp8}");

    struct Row {
        int set;
        int expected;
    };
    QSignalSpy bitrates(&encoder, &VideoEncoder::bitrateChanged);
    // Values are clamped to 500 through 100000000. The repeated 500000 changes nothing, so four
    // calls give three signals.
    for (Row row : { Row { 100, 500 }, { 200000000, 100000000 }, { 500000, 500000 }, { 500000, 500000 } }) {
        encoder.setBitrate(row.set);
        EXPECT_EQ(encoder.bitrate(), row.expected) << row.set;
    }
    EXPECT_EQ(bitrates.count(), 3);
    QSignalSpy rates(&encoder, &VideoEncoder::fpsChanged);
    // Setting 0 is clamped to 1, which is already the default, so only the steps to 60 and to 30
    // are signalled.
    for (Row row : { Row { 0, 1 }, { 75, 60 }, { 30, 30 } }) {
        encoder.setFps(row.set);
        EXPECT_EQ(encoder.fps(), row.expected) << row.set;
    }
    EXPECT_EQ(rates.count(), 2);
    QSignalSpy delays(&encoder, &VideoEncoder::initialDelayChanged);
    encoder.setInitialDelay(750);
    encoder.setInitialDelay(750);
    ASSERT_EQ(delays.count(), 1);
    EXPECT_EQ(delays[0][0].toInt(), 750);
}

TEST(VideoEncoder, KeyframeRequestsAreCountedWithoutAnEncoder)
{
    VideoEncoder encoder;
    QSignalSpy requested(&encoder, &VideoEncoder::keyframeRequested);
    QSignalSpy counted(&encoder, &VideoEncoder::keyframeRequestCountChanged);
    encoder.requestKeyframe();
    encoder.requestKeyframe();
    EXPECT_EQ(encoder.keyframeRequestCount(), 2);
    EXPECT_EQ(requested.count(), 2);
    EXPECT_EQ(counted.count(), 2);
    // A stop resets the counters without a notification.
    encoder.stopEncoder();
    EXPECT_EQ(encoder.keyframeRequestCount(), 0);
    EXPECT_EQ(counted.count(), 2);
}

// The encoder stays enabled throughout, so each codec change by itself decides whether an encoder
// is stopped, created or left out.
TEST(VideoEncoder, StartsAndStopsWithItsProperties)
{
    LogCapture log;
    {
        VideoEncoder encoder;
        encoder.setEnabled(true);
        EXPECT_EQ(log.count("created encoder"), 1u);
        // No thread manager: the encoder stays here, and that is reported.
        const auto missing = log.withMessage("no video thread manager instance found");
        ASSERT_EQ(missing.size(), 1u);
        // The record already shows enabled=true: the property is set before the encoder is
        // started.
        EXPECT_EQ(missing[0].field("obj"), "VideoEncoder{enabled=true,bitrate=90000,codec=vp8}");

        log.clear();
        encoder.setCodec(VideoCodec::VP9);
        std::vector<std::string> messages;
        for (const auto& record : log.all())
            messages.push_back(record.message);
        // The whole list is compared because the order matters: the old encoder is stopped before
        // the new configuration arrives and the next encoder is created.
        EXPECT_EQ(messages,
            (std::vector<std::string> { "changing codec", "stopping encoder", "received updated VpxConfig",
                "created encoder", "no video thread manager instance found" }));
        const auto changing = log.withMessage("changing codec");
        EXPECT_EQ(changing[0].field("old"), "VP8");
        EXPECT_EQ(changing[0].field("new"), "VP9");

        log.clear();
        // None leaves the front enabled but without an encoder, so going back to VP8 is enough to
        // start one.
        encoder.setCodec(VideoCodec::None);
        EXPECT_EQ(log.count("created encoder"), 0u);
        encoder.setCodec(VideoCodec::VP8);
        EXPECT_EQ(log.count("created encoder"), 1u);

        log.clear();
        encoder.setCodec(VideoCodec::Invalid);
        // The codec change and this explicit start together must give exactly one error.
        encoder.startEncoder();
        const auto unsupported = log.withMessage("unsupported video codec");
        ASSERT_EQ(unsupported.size(), 1u);
        EXPECT_EQ(unsupported[0].level, flog::ERRO);
        EXPECT_EQ(unsupported[0].field("codec"), "Invalid");
        drainEvents();
    }
    // Runs what the destroyed encoder left in the event queue while the log capture still exists.
    drainEvents();
}

TEST(VideoEncoder, EncodesOnItsThreadAfterTheInitialDelay)
{
    ShutdownHandler handler;
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 4);
    VideoFrameSource source;
    SteppedClock clock;
    auto* encoder = new VideoEncoder;
    // Set before enabling, so that the initial delay is measured on the stepped clock from the
    // beginning.
    encoder->setClock(clock.function());
    encoder->setVideoSource(&source);
    encoder->setInitialDelay(300);
    encoder->setBitrate(300000);
    std::vector<VideoFrameData> out;
    QObject::connect(encoder, &VideoEncoder::outVideoFrameData, [&out](const VideoFrameData& d) { out.push_back(d); });
    QSignalSpy keyframes(encoder, &VideoEncoder::keyframeGenerated);
    QSignalSpy in(encoder, &VideoEncoder::videoFrameIn);
    encoder->setEnabled(true);

    // The frames of the first 300 ms are dropped.
    source.setVideoFrame(frameAt(0));
    clock.advance(299ms);
    source.setVideoFrame(frameAt(299));
    // 299 ms is still inside the delay, while the frame at exactly 300 ms is let through.
    EXPECT_EQ(in.count(), 0);
    clock.advance(1ms);
    // Frames 33 ms apart, each encoded before the next comes: the first is the only keyframe.
    qint64 t = 300;
    // Frame time and clock move together: the frames start at 300, 333, 366, 399 and 432, and both
    // stand at 465 after the loop.
    for (int i = 0; i < 5; ++i, t += 33, clock.advance(33ms)) {
        source.setVideoFrame(frameAt(t, i));
        ASSERT_TRUE(waitUntil([&] { return out.size() == size_t(i + 1); })) << i;
    }
    EXPECT_EQ(in.count(), 5);
    EXPECT_TRUE(out[0].keyframe);
    // Output timestamps count from the first frame encoded, not from the source's zero: 300
    // becomes 0 and 432 becomes 132.
    EXPECT_EQ(out[0].timestamp, 0u);
    EXPECT_EQ(out[4].timestamp, 4u * 33);
    EXPECT_EQ(encoder->keyframeCount(), 1);
    EXPECT_EQ(keyframes.count(), 1);

    // A requested keyframe comes with the first frame once the request delay (1 s and a
    // random part below 250 ms) has passed. The request reaches the encoder before the
    // next frame, which comes at the same time and is no keyframe.
    encoder->requestKeyframe();
    EXPECT_EQ(encoder->keyframeRequestCount(), 1);
    // Taken before the clock moves again, so the differences below are the time since the request.
    const auto requestedAt = clock.now();
    source.setVideoFrame(frameAt(t, 5));
    ASSERT_TRUE(waitUntil([&] { return out.size() == 6u; }));
    EXPECT_FALSE(out.back().keyframe);
    // Steps on until the second keyframe appears. The 2000 ms limit ends the loop if it never
    // does, and the assertion after it tells the two cases apart.
    for (int frameNumber = 6; encoder->keyframeCount() == 1 && clock.now() - requestedAt < 2000ms; ++frameNumber) {
        clock.advance(33ms);
        source.setVideoFrame(frameAt(t += 33, frameNumber));
        ASSERT_TRUE(waitUntil([&] { return out.size() == size_t(frameNumber + 1); })) << frameNumber;
    }
    ASSERT_EQ(encoder->keyframeCount(), 2);
    EXPECT_TRUE(out.back().keyframe);
    EXPECT_GE(clock.now() - requestedAt, 1000ms);
    // The clock is seen only in steps of 33 ms, so the keyframe can come up to one step after the
    // delay ends. A delay of 1240 ms, for instance, is noticed at 38 steps, or 1254 ms.
    EXPECT_LT(clock.now() - requestedAt, 1250ms + 33ms);

    // Disabled: later frames are dropped; the thread ends with its encoder.
    encoder->setEnabled(false);
    // Disabling stops the encoder, which resets its keyframe count from 2 to 0.
    EXPECT_EQ(encoder->keyframeCount(), 0);
    const int sent = int(in.count());
    source.setVideoFrame(frameAt(t += 33, 99));
    EXPECT_EQ(in.count(), sent);
    delete encoder;
    // The encoder's thread is a child of the manager and ends after the delete, not within it, so
    // the manager has to wait for the list to become empty.
    ASSERT_TRUE(waitUntil([&] { return manager->findChildren<QThread*>().isEmpty(); }));
    delete manager;
}

// Twenty frames are handed over without waiting for output, so encoding may still be under way
// when shutdown starts and the encoder is deleted. Shutdown must still complete, exactly once,
// before the manager goes.
TEST(VideoEncoder, DestroyedWithFramesQueuedDuringShutdown)
{
    ShutdownHandler handler;
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 4);
    VideoFrameSource source;
    auto* encoder = new VideoEncoder;
    encoder->setVideoSource(&source);
    encoder->setCodec(VideoCodec::VP9);
    encoder->setEnabled(true);
    for (int i = 0; i < 20; ++i)
        source.setVideoFrame(frameAt(33 * i, i));
    handler.shutdown();
    delete encoder;
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    delete manager;
}
