#include "event_waits.h"
#include "log_capture.h"
#include "shell/feature_manager.h"
#include "video/encoder_base.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QVideoFrame>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testsupport::waitUntil;

namespace {

// A codec double: answers every frame with one byte, as a keyframe when one
// was asked for unless told otherwise; can block on a semaphore.
class FakeEncoder : public EncoderBase {
public:
    explicit FakeEncoder(const EncoderProperties& properties)
        : EncoderBase(properties)
    {
    }

    VideoFrameData encodeFrame(QVideoFrame frame, bool keyframe) override
    {
        if (blockFirst) {
            blockFirst = false;
            entered.release();
            release.acquire();
        }
        std::lock_guard lock(mutex);
        asked.push_back(keyframe);
        frames.push_back(frame.startTime());
        if (emptyResult)
            return VideoFrameData();
        return VideoFrameData(VideoCodec::VP8, 0, keyframe && !refuseKeyframes, QByteArray("x"));
    }
    void setBitratePerSecond(int) override { }

    std::mutex mutex;
    std::vector<bool> asked;
    std::vector<qint64> frames;
    bool emptyResult = false;
    bool refuseKeyframes = false;
    bool blockFirst = false;
    QSemaphore entered;
    QSemaphore release;
};

// Runs the event loop until |done| holds or |timeout| has passed.
QVideoFrame frameAt(qint64 start)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_YUV420P));
    frame.setStartTime(start);
    return frame;
}

class EncoderBaseTest : public ::testing::Test {
protected:
    void SetUp() override { restoreDefaults(); }
    void TearDown() override { restoreDefaults(); }

    static void restoreDefaults()
    {
        FeatureManager* f = FeatureManager::instance();
        f->setKeyframeOnDemand(true);
        f->setEnableRandomAdditionalDelay(true);
        f->setRegularKeyframeInterval(8000);
        f->setKeyframeRequestDelay(1000);
        f->setMaxRandomAdditionalDelay(250);
    }

    EncoderProperties properties(int maxQueued = 0)
    {
        EncoderProperties p;
        p.maxQueuedFrames = maxQueued;
        p.timePointNow = [this] { return now; };
        return p;
    }

    // Queues one frame at the current time and lets the encoder work it off.
    void feed(FakeEncoder& encoder)
    {
        encoder.queueFrame(
            frameAt(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()));
        QCoreApplication::processEvents();
    }

    Clock::time_point now = Clock::time_point(100s);
};

} // namespace

TEST_F(EncoderBaseTest, KeyframePolicy)
{
    struct Step {
        std::chrono::milliseconds at; // since the start of the row
        enum { Frame, Request, OnDemandOff, OnDemandOn } what;
        bool keyframe = false; // for frames: whether it was asked as a keyframe
    };
    struct Row {
        const char* name;
        bool randomDelay;
        int maxRandom;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        { "first frame, then the regular interval", true, 250,
            { { 0ms, Step::Frame, true }, { 33ms, Step::Frame, false }, { 7999ms, Step::Frame, false },
                { 8000ms, Step::Frame, true }, { 8033ms, Step::Frame, false } } },
        { "a request is served after 1000 to 1249 ms", true, 250,
            { { 0ms, Step::Frame, true }, { 100ms, Step::Request }, { 1099ms, Step::Frame, false },
                { 1349ms, Step::Frame, true }, { 1382ms, Step::Frame, false } } },
        { "a second request is ignored", false, 250,
            { { 0ms, Step::Frame, true }, { 100ms, Step::Request }, { 900ms, Step::Request },
                { 1099ms, Step::Frame, false }, { 1100ms, Step::Frame, true } } },
        { "on-demand off: requests never make keyframes", false, 250,
            { { 0ms, Step::OnDemandOff }, { 0ms, Step::Frame, true }, { 10ms, Step::Request },
                { 5000ms, Step::Frame, false }, { 8000ms, Step::Frame, true } } },
        { "switching on-demand off clears a pending request", false, 250,
            { { 0ms, Step::Frame, true }, { 10ms, Step::Request }, { 20ms, Step::OnDemandOff },
                { 30ms, Step::OnDemandOn }, { 1500ms, Step::Frame, false } } },
        { "random delay off: exactly the request delay", false, 250,
            { { 0ms, Step::Frame, true }, { 100ms, Step::Request }, { 1099ms, Step::Frame, false },
                { 1100ms, Step::Frame, true } } },
        { "random delay 0: no random part", true, 0,
            { { 0ms, Step::Frame, true }, { 100ms, Step::Request }, { 1099ms, Step::Frame, false },
                { 1100ms, Step::Frame, true } } },
    };
    for (const Row& row : rows) {
        restoreDefaults();
        FeatureManager::instance()->setEnableRandomAdditionalDelay(row.randomDelay);
        FeatureManager::instance()->setMaxRandomAdditionalDelay(row.maxRandom);
        const Clock::time_point start = now;
        FakeEncoder encoder(properties());
        std::vector<bool> expected;
        for (const Step& step : row.steps) {
            now = start + step.at;
            switch (step.what) {
            case Step::Frame:
                feed(encoder);
                expected.push_back(step.keyframe);
                break;
            case Step::Request:
                encoder.requestKeyframe();
                break;
            case Step::OnDemandOff:
                FeatureManager::instance()->setKeyframeOnDemand(false);
                break;
            case Step::OnDemandOn:
                FeatureManager::instance()->setKeyframeOnDemand(true);
                break;
            }
        }
        EXPECT_EQ(encoder.asked, expected) << row.name;
        now = start + 100s;
    }
}

TEST_F(EncoderBaseTest, RandomDelayStaysBelowItsBound)
{
    // With the defaults every request is served between 1000 and 1249 ms.
    for (int i = 0; i < 40; ++i) {
        FakeEncoder encoder(properties());
        feed(encoder);
        const Clock::time_point requested = now;
        encoder.requestKeyframe();
        now = requested + 999ms;
        feed(encoder);
        now = requested + 1249ms;
        feed(encoder);
        ASSERT_EQ(encoder.asked.size(), 3u);
        EXPECT_FALSE(encoder.asked[1]);
        EXPECT_TRUE(encoder.asked[2]);
        now += 10s;
    }
}

TEST_F(EncoderBaseTest, RequestsAreLogged)
{
    FeatureManager::instance()->setEnableRandomAdditionalDelay(false);
    LogCapture log;
    FakeEncoder encoder(properties());
    feed(encoder);
    encoder.requestKeyframe();
    now += 300ms;
    encoder.requestKeyframe();
    const auto received = log.withMessage("received keyframe request");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].field("keyframeSendDelay"), "1000 ms");
    const auto ignored = log.withMessage("ignoring new keyframe request (already waiting for keyframe)");
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].field("lastRequest"), "300 ms");
    // A regular keyframe also clears the request.
    now += 8000ms;
    feed(encoder);
    EXPECT_EQ(log.count("keyframe request time invalidated"), 1u);
    EXPECT_EQ(log.count("generated keyframe"), 2u);
}

TEST_F(EncoderBaseTest, ABlockedCodecLeavesTheNewestThreeFrames)
{
    QThread thread;
    auto* encoder = new FakeEncoder(properties(3));
    encoder->blockFirst = true;
    // Moved before the start: moving reads the event dispatcher a starting
    // thread is still making.
    encoder->moveToThread(&thread);
    thread.start();
    std::atomic<int> out { 0 };
    QObject::connect(
        encoder, &EncoderBase::outVideoFrameData, encoder, [&out] { ++out; }, Qt::DirectConnection);
    QMetaObject::invokeMethod(encoder, "queueFrame", Q_ARG(QVideoFrame, frameAt(0)));
    encoder->entered.acquire(); // frame 0 is being encoded
    for (qint64 start = 1; start <= 5; ++start)
        QMetaObject::invokeMethod(encoder, "queueFrame", Q_ARG(QVideoFrame, frameAt(start)));
    encoder->release.release();
    ASSERT_TRUE(waitUntil([&] { return out == 4; }));
    {
        std::lock_guard lock(encoder->mutex);
        EXPECT_EQ(encoder->frames, (std::vector<qint64> { 0, 3, 4, 5 }));
    }
    QMetaObject::invokeMethod(
        encoder, [encoder] { delete encoder; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST_F(EncoderBaseTest, EmptyResultsAndRefusedKeyframes)
{
    LogCapture log;
    FakeEncoder encoder(properties());
    QSignalSpy out(&encoder, &EncoderBase::outVideoFrameData);
    QSignalSpy keyframes(&encoder, &EncoderBase::keyframeGenerated);
    encoder.emptyResult = true;
    feed(encoder);
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(keyframes.count(), 0);

    // Still no keyframe produced: the next frame asks again, and a refusal is
    // logged and asked again after it.
    encoder.emptyResult = false;
    encoder.refuseKeyframes = true;
    now += 33ms;
    feed(encoder);
    now += 33ms;
    feed(encoder);
    EXPECT_EQ(encoder.asked, (std::vector<bool> { true, true, true }));
    EXPECT_EQ(log.count("requested keyframe from encoder but received an intraframe"), 2u);
    EXPECT_EQ(out.count(), 2);
    EXPECT_EQ(keyframes.count(), 0);

    encoder.refuseKeyframes = false;
    now += 33ms;
    feed(encoder);
    ASSERT_EQ(keyframes.count(), 1);
    EXPECT_EQ(keyframes[0][0].value<Clock::time_point>(), now);
    now += 33ms;
    feed(encoder);
    EXPECT_FALSE(encoder.asked.back());
    // Invalid frames are dropped.
    encoder.queueFrame(QVideoFrame());
    QCoreApplication::processEvents();
    EXPECT_EQ(encoder.asked.size(), 5u);
}

TEST_F(EncoderBaseTest, WatchdogReportsSilence)
{
    LogCapture log;
    FakeEncoder encoder(properties());
    encoder.setWatchdogInterval(50ms);
    ASSERT_TRUE(
        waitUntil([&] { return log.count("encoder has not been processing any frames for a long time") >= 2; }));
    const auto records = log.withMessage("encoder has not been processing any frames for a long time");
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].field("timeout"), "50 ms");
    EXPECT_EQ(keysOf(records[0]), (std::vector<std::string> { "func", "obj", "timeout" }));
}
