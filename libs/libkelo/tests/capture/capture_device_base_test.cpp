// The capture device base: status and its signals, the rate setting and the
// drift correction of the timer, fitting pictures to requests and limits,
// freeze and pause, and failures of the device and of its pictures.
#include "capture/capture_device_base.h"
#include "capture/scripted_capture_device.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Tests run a scripted device on a clock that moves only when a test moves it, and check the
// device's state, signals, log records and published frames. They mostly call performCapture
// directly: the timer needs a running event loop, so it cannot fire by itself, and each interval
// can be worked out by hand. Only the last test waits in an event loop for the real timer. A
// script stands in for the hardware: it fills the converter and returns whether it got a picture,
// or throws. Scripts and settings can be changed between two ticks of the same device.
QColor centre(const QVideoFrame& frame)
{
    const QImage image = VideoDataConverter(frame, {}).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class CaptureDeviceBaseTest : public ::testing::Test {
protected:
    CaptureDeviceBaseTest()
    {
        // The lambda reads the member at each call, so a test sets the time simply by changing
        // clock. The member is declared before the device and so outlives it.
        device.setClock([this] { return clock; });
    }

    // Moves the clock on by |ms| and runs one tick.
    void tickAfter(qint64 ms)
    {
        // The clock must move before the tick: performCapture compares the present time with that
        // of an earlier tick.
        clock += ms;
        device.performCapture();
    }

    // Starts away from zero, so a frame time that came straight from the clock would not pass for
    // one counted from the first capture.
    qint64 clock = 1000;
    ScriptedCaptureDevice device { ScriptedCaptureDevice::picture(QSize(64, 48)) };
};

} // namespace

TEST_F(CaptureDeviceBaseTest, StatusMovesThroughStartCaptureStop)
{
    QSignalSpy status(&device, &CaptureDeviceBase::statusChanged);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Stopped);
    // Stopping a device that is already stopped must not signal, or the counts below would be one
    // too high.
    device.stopCapture();
    EXPECT_EQ(status.count(), 0);

    device.startCapture();
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    EXPECT_TRUE(device.isCaptureTimerActive());
    // 1000 / 30 in whole milliseconds.
    EXPECT_EQ(device.captureInterval(), 33);
    // A second start while Starting changes nothing, so the count stays at one.
    device.startCapture();
    EXPECT_EQ(status.count(), 1);

    // A failed tick leaves the status; the first good one reaches Capturing.
    device.setScript([](VideoDataConverter&) { return false; });
    // A script returning false is an ordinary miss: the device keeps running and shows it only
    // through lastCaptureSucceeded.
    tickAfter(33);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    EXPECT_FALSE(device.lastCaptureSucceeded());
    device.setScript(ScriptedCaptureDevice::picture(QSize(64, 48)));
    tickAfter(33);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Capturing);
    EXPECT_TRUE(device.lastFrame().isValid());
    // Further good ticks stay in Capturing without signalling it again.
    tickAfter(33);
    EXPECT_EQ(status.count(), 2);

    device.stopCapture();
    EXPECT_EQ(device.status(), CaptureDeviceBase::Stopped);
    EXPECT_FALSE(device.isCaptureTimerActive());
    // Stopping also drops the last frame, so a later start cannot hand out a picture from the
    // earlier run.
    EXPECT_FALSE(device.lastFrame().isValid());
    ASSERT_EQ(status.count(), 3);
    EXPECT_EQ(status[0][0].value<CaptureDeviceBase::Status>(), CaptureDeviceBase::Starting);
    EXPECT_EQ(status[1][0].value<CaptureDeviceBase::Status>(), CaptureDeviceBase::Capturing);
    EXPECT_EQ(status[2][0].value<CaptureDeviceBase::Status>(), CaptureDeviceBase::Stopped);
}

TEST_F(CaptureDeviceBaseTest, CaptureIdsAreNeverReused)
{
    // The fixture has already made one device, and earlier tests in the same process may have made
    // more, so the ids are compared with this one and not with fixed numbers.
    const int first = device.captureId();
    ScriptedCaptureDevice second;
    ScriptedCaptureDevice third;
    EXPECT_EQ(second.captureId(), first + 1);
    EXPECT_EQ(third.captureId(), first + 2);
}

TEST_F(CaptureDeviceBaseTest, FrameRateSettings)
{
    struct Row {
        int request;
        int fps;
        int interval;
        bool refused;
        bool signalled;
    };
    // The rows share one device and build on each other, so their order matters. After the row for
    // 60, the requests 61 and 1001 are also taken as 60 and signal nothing; after the row for 1,
    // the huge request becomes 60 again and does signal.
    const Row rows[] = {
        { 30, 30, 33, false, false }, // unchanged
        { 0, 30, 33, true, false },
        { -5, 30, 33, true, false },
        { 15, 15, 66, false, true },
        { 60, 60, 16, false, true },
        { 61, 60, 16, false, false }, // above the encoders' limit: taken as 60
        { 1001, 60, 16, false, false },
        { 1, 1, 1000, false, true },
        { 2000000000, 60, 16, false, true },
    };
    // Started first, so that each change of rate is made while the timer runs and must leave it
    // running.
    device.startCapture();
    for (const Row& row : rows) {
        // Made anew for each row, so that records and signals of earlier rows are not counted
        // again.
        LogCapture log;
        QSignalSpy changed(&device, &CaptureDeviceBase::fpsChanged);
        device.setFps(row.request);
        SCOPED_TRACE(row.request);
        EXPECT_EQ(device.fps(), row.fps);
        EXPECT_EQ(device.captureInterval(), row.interval);
        EXPECT_TRUE(device.isCaptureTimerActive());
        EXPECT_EQ(changed.count(), row.signalled ? 1 : 0);
        const auto refused = log.withMessage("invalid fps setting");
        // A refused request keeps the old rate and logs one error; a request above the limit is
        // lowered without that record.
        ASSERT_EQ(refused.size(), row.refused ? 1u : 0u);
        if (row.refused) {
            EXPECT_EQ(refused[0].level, flog::ERRO);
            EXPECT_EQ(refused[0].field("newFps"), std::to_string(row.request));
            EXPECT_FALSE(refused[0].field("obj").empty());
        }
    }
}

// After each tick the interval is changed by a tenth of the error, which is the measured gap less
// the target of 1000 / fps. At 30 fps a gap of 43 is 10 late, so 33 becomes 32; a gap of 38 is 5
// late, and the half rounds to a whole step, giving 31.
TEST_F(CaptureDeviceBaseTest, TimerIntervalFollowsTheTicks)
{
    struct Row {
        const char* name;
        int fps;
        std::vector<qint64> gaps; // ms between ticks, the first counted from startCapture
        std::vector<int> intervals; // the interval after each tick
    };
    // The third row shows the lower bound: a gap of 400 is 367 late, a step of 37, and 33 - 37 is
    // held at 1. Each gap of 1 is then 32 early, a step of 3, which gives 4 and 7. In the fourth
    // the target is 100, so 200 late takes 20 off.
    const Row rows[] = {
        { "late ticks lower it, halves round away from zero", 30, { 43, 38, 33 }, { 32, 31, 31 } },
        { "early ticks raise it", 30, { 23, 28, 27 }, { 34, 35, 36 } },
        { "never below 1 ms", 30, { 400, 1, 1 }, { 1, 4, 7 } },
        { "a tenth of a large error", 10, { 300, 100 }, { 80, 80 } },
        { "1 ms target", 60, { 16, 16 }, { 16, 16 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new device for each row, because the interval carries over from tick to tick.
        ScriptedCaptureDevice d(ScriptedCaptureDevice::picture(QSize(16, 16)));
        qint64 t = 0;
        d.setClock([&t] { return t; });
        d.setFps(row.fps);
        d.startCapture();
        for (size_t i = 0; i < row.gaps.size(); ++i) {
            t += row.gaps[i];
            d.performCapture();
            EXPECT_EQ(d.captureInterval(), row.intervals[i]) << "tick " << i;
        }
    }
}

// Ticks during a pause neither ask the device nor touch the interval or the time of the last tick.
// The first tick after the pause therefore sees the whole pause as its gap.
TEST_F(CaptureDeviceBaseTest, PauseCountsAsElapsedTimeAndClearsTheLastResult)
{
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    QSignalSpy paused(&device, &CaptureDeviceBase::pauseCaptureChanged);
    device.startCapture();
    tickAfter(33);
    ASSERT_EQ(frames.count(), 1);
    EXPECT_TRUE(device.lastCaptureSucceeded());

    device.setPauseCapture(true);
    // Setting the same value again must not signal.
    device.setPauseCapture(true);
    EXPECT_EQ(paused.count(), 1);
    for (int i = 0; i < 12; ++i)
        tickAfter(33);
    EXPECT_EQ(frames.count(), 1);
    // One call only, from before the pause: the twelve paused ticks never reached the script.
    EXPECT_EQ(device.calls, 1);
    EXPECT_EQ(device.captureInterval(), 33);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Capturing);
    // The old result stands while paused; it is cleared when the pause ends, before any new tick.
    EXPECT_TRUE(device.lastCaptureSucceeded());

    device.setPauseCapture(false);
    EXPECT_FALSE(device.lastCaptureSucceeded());
    EXPECT_EQ(paused.count(), 2);
    // Twelve ticks of 33 are 396 ms, and 4 more make 400. That is 367 over the target, so the
    // interval falls to its lower bound of 1, and the next gap of 1 raises it by 3 to 4.
    clock += 4; // 400 ms since the last tick before the pause
    device.performCapture();
    EXPECT_EQ(device.captureInterval(), 1);
    tickAfter(1);
    EXPECT_EQ(device.captureInterval(), 4);
    EXPECT_EQ(frames.count(), 3);
}

// The request is turned to the source's orientation and then taken as it is, even if the shape
// changes, unless it is larger than the source in both directions. The limit is turned too, but
// scales the picture with its shape kept. Rounding up to even sides comes last, so a result can
// pass an odd limit by one: 1280x720 within 1001x1001 gives 1001x563, then 1002x564.
TEST(CaptureDeviceBaseFit, TargetSizes)
{
    struct Row {
        QSize source;
        QSize frameSize;
        QSize maxFrameSize;
        QSize expected;
    };
    // A size without positive sides means that nothing is asked for or limited.
    const QSize none(-1, -1);
    const Row rows[] = {
        { { 1280, 720 }, none, none, { 1280, 720 } },
        { { 1280, 720 }, { 480, 640 }, none, { 640, 480 } }, // portrait request on a landscape source
        { { 720, 1280 }, { 640, 480 }, none, { 480, 640 } },
        { { 320, 240 }, { 640, 480 }, none, { 320, 240 } }, // never upscaled
        { { 1280, 960 }, { 1920, 1080 }, none, { 1280, 960 } },
        { { 2000, 720 }, { 1920, 1080 }, none, { 1920, 1080 } }, // larger in height only
        { { 1920, 1080 }, none, { 1280, 1280 }, { 1280, 720 } },
        { { 1920, 1080 }, none, { 720, 1280 }, { 1280, 720 } }, // limit turned with the source
        { { 1080, 1920 }, none, { 1280, 720 }, { 720, 1280 } },
        { { 1920, 1080 }, { 1920, 1080 }, { 640, 640 }, { 640, 360 } },
        { { 1001, 601 }, none, none, { 1002, 602 } }, // odd sides grow by one
        { { 1280, 720 }, { 641, 481 }, none, { 642, 482 } },
        { { 1280, 720 }, none, { 1001, 1001 }, { 1002, 564 } },
        { { 640, 640 }, { 480, 640 }, none, { 640, 480 } }, // a square counts as landscape
        { { 1280, 720 }, { 0, 480 }, none, { 1280, 720 } }, // not positive: no request
        { { 1280, 720 }, none, { 0, 100 }, { 1280, 720 } },
    };
    for (const Row& row : rows) {
        // A static function, so the sizes are checked without a device or a picture.
        EXPECT_EQ(CaptureDeviceBase::fitTargetSize(row.source, row.frameSize, row.maxFrameSize), row.expected)
            << row.source.width() << "x" << row.source.height() << " request " << row.frameSize.width() << "x"
            << row.frameSize.height() << " limit " << row.maxFrameSize.width() << "x" << row.maxFrameSize.height();
    }
}

// The same fitting seen from outside, in the size of the frames that leave the device.
TEST_F(CaptureDeviceBaseTest, PublishedFramesAreFittedAndStamped)
{
    struct Row {
        QSize source;
        QSize frameSize;
        QSize maxFrameSize;
        QSize published;
    };
    const QSize none(-1, -1);
    // Each request differs from the one before it, none included, so each of the five rows signals
    // frameSizeChanged once. A new row that repeats its neighbour's request would break that
    // count.
    const Row rows[] = {
        { { 1280, 720 }, { 480, 640 }, none, { 640, 480 } },
        { { 320, 240 }, { 640, 480 }, none, { 320, 240 } },
        { { 1920, 1080 }, none, { 1280, 1280 }, { 1280, 720 } },
        { { 2000, 720 }, { 1920, 1080 }, none, { 1920, 1080 } },
        { { 1280, 720 }, { 641, 481 }, none, { 642, 482 } },
    };
    QSignalSpy sizes(&device, &CaptureDeviceBase::frameSizeChanged);
    device.setFps(25);
    device.startCapture();
    for (const Row& row : rows) {
        device.setScript(ScriptedCaptureDevice::picture(row.source));
        device.setFrameSize(row.frameSize);
        device.setMaxFrameSize(row.maxFrameSize);
        QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
        // 40 ms is exactly the interval at 25 fps, so the timer needs no correction.
        tickAfter(40);
        ASSERT_EQ(frames.count(), 1);
        const auto frame = frames[0][0].value<QVideoFrame>();
        EXPECT_EQ(frame.size(), row.published);
        EXPECT_EQ(frame.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
    }
    EXPECT_EQ(sizes.count(), 5);
    device.setFrameSize(QSize(641, 481));
    EXPECT_EQ(sizes.count(), 5);

    // Times count from reaching Capturing; each frame lasts 1000 / fps.
    const qint64 before = device.lastFrame().startTime();
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    tickAfter(40);
    const auto frame = frames[0][0].value<QVideoFrame>();
    EXPECT_EQ(frame.startTime(), before + 40);
    // 1000 / 25 is 40, so each frame ends where the next one starts.
    EXPECT_EQ(frame.endTime(), frame.startTime() + 40);
}

TEST_F(CaptureDeviceBaseTest, ActualRateMeasuredOverEachSecond)
{
    QSignalSpy actual(&device, &CaptureDeviceBase::actualFpsChanged);
    device.setFps(10);
    device.startCapture();
    // The first frame comes at the first of these ticks, so the eleventh is exactly 1000 ms after
    // it, which is not yet enough for a measurement.
    for (int i = 0; i < 11; ++i)
        tickAfter(100);
    EXPECT_EQ(actual.count(), 0);
    // 12 frames over the 1100 ms since the first: 10.9 per second.
    tickAfter(100);
    ASSERT_EQ(actual.count(), 1);
    // The fraction is cut off, not rounded: 10.9 is reported as 10.
    EXPECT_EQ(actual[0][0].toInt(), 10);
    EXPECT_EQ(device.actualFps(), 10);
    // Another 1100 ms at the same pace leave the value at 10, and an unchanged value is not
    // signalled.
    for (int i = 0; i < 11; ++i)
        tickAfter(100);
    EXPECT_EQ(actual.count(), 1);
}

TEST_F(CaptureDeviceBaseTest, FreezeRepeatsTheLastFrameWithFreshTimes)
{
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    QSignalSpy frozen(&device, &CaptureDeviceBase::freezeCaptureChanged);
    device.startCapture();

    // Frozen before any frame exists: the device is still asked.
    device.setFreezeCapture(true);
    // The freeze has been asked for, but isFrozen stays false until there is a frame to repeat.
    EXPECT_FALSE(device.isFrozen());
    device.setScript([](VideoDataConverter&) { return false; });
    tickAfter(33);
    EXPECT_EQ(device.calls, 1);
    EXPECT_EQ(frames.count(), 0);
    device.setScript(ScriptedCaptureDevice::picture(QSize(64, 48), Qt::red));
    tickAfter(33);
    EXPECT_EQ(device.calls, 2);
    ASSERT_EQ(frames.count(), 1);
    EXPECT_TRUE(device.isFrozen());

    // The device would now deliver blue, so a red repeat proves that the script was not asked; the
    // unchanged call count says the same.
    device.setScript(ScriptedCaptureDevice::picture(QSize(64, 48), Qt::blue));
    tickAfter(33);
    tickAfter(33);
    EXPECT_EQ(device.calls, 2);
    ASSERT_EQ(frames.count(), 3);
    auto first = frames[0][0].value<QVideoFrame>();
    auto repeat = frames[2][0].value<QVideoFrame>();
    EXPECT_EQ(repeat.size(), QSize(64, 48));
    // Two ticks of 33 after the first frame. QVideoFrame is explicitly shared, so a repeat stamped
    // on the same frame would change the times of the one already handed out.
    EXPECT_EQ(repeat.startTime(), first.startTime() + 66);
    // The frame handed out first keeps its own times.
    EXPECT_EQ(first.startTime(), 0);
    // Frames are published as YUV, which does not give back the exact colour, so a bound is tested
    // instead of pure red.
    EXPECT_GT(centre(repeat).red(), 200);
    EXPECT_EQ(centre(repeat), centre(first));

    device.setFreezeCapture(false);
    // One signal for setting and one for clearing; the moment the freeze took hold added none.
    EXPECT_EQ(frozen.count(), 2);
    tickAfter(33);
    EXPECT_EQ(device.calls, 3);
    EXPECT_GT(centre(frames[3][0].value<QVideoFrame>()).blue(), 200);
}

// Each row fails in its own way, yet all end alike: no frame, one error record that names the
// object, and a timer still corrected. Exceptions do not leave performCapture.
TEST_F(CaptureDeviceBaseTest, DeviceFailuresAreLoggedAndPublishNothing)
{
    struct Row {
        const char* name;
        ScriptedCaptureDevice::Script script;
        std::string message;
        std::string field;
        std::string value;
    };
    // An own exception keeps its message and fields, while a standard one is logged under a
    // general message with its text in a field. The oversized pictures have even sides, so that
    // the size limit refuses them and not the check for even sizes.
    const Row rows[] = {
        { "own exception",
            [](VideoDataConverter&) -> bool {
                // The lambdas that only throw must name bool themselves, since their result would
                // otherwise be deduced as void.
                throw FLOG_EXCEPTION("camera went away") << flog::makeField("device", "cam0");
            },
            "camera went away", "device", "cam0" },
        { "standard exception", [](VideoDataConverter&) -> bool { throw std::runtime_error("bad alloc of sorts"); },
            "failed to capture image", "exception", "bad alloc of sorts" },
        { "unsupported image format",
            [](VideoDataConverter& data) {
                data.convertFrom(QImage(QSize(16, 16), QImage::Format_Mono));
                return true;
            },
            "unsupported image format", "", "" },
        { "odd picture", ScriptedCaptureDevice::picture(QSize(1001, 601)), "frame size is not even", "size",
            "QSize[1001x601]" },
        { "empty picture reported as captured", [](VideoDataConverter&) { return true; },
            "captured picture size not supported", "size", "QSize[-1x-1]" },
        { "picture too wide", ScriptedCaptureDevice::picture(QSize(8194, 2)), "captured picture size not supported",
            "size", "QSize[8194x2]" },
        { "picture too high", ScriptedCaptureDevice::picture(QSize(2, 8200)), "captured picture size not supported",
            "size", "QSize[2x8200]" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedCaptureDevice d(row.script);
        qint64 t = 0;
        d.setClock([&t] { return t; });
        d.startCapture();
        QSignalSpy frames(&d, &CaptureDeviceBase::capturedFrame);
        LogCapture log;
        // 43 ms is 10 over the target of 33, so even a failed tick takes one off the interval.
        t += 43;
        d.performCapture();
        EXPECT_EQ(frames.count(), 0);
        EXPECT_EQ(d.captureInterval(), 32); // corrected all the same
        const auto records = log.withMessage(row.message);
        ASSERT_EQ(records.size(), 1u) << describe(log.records());
        EXPECT_EQ(records[0].level, flog::ERRO);
        EXPECT_FALSE(records[0].field("obj").empty());
        // An empty field name marks a failure for which no further detail is checked.
        if (!row.field.empty()) {
            EXPECT_EQ(records[0].field(row.field), row.value);
        }
    }
    // The largest picture allowed passes.
    ScriptedCaptureDevice d(ScriptedCaptureDevice::picture(QSize(8192, 2)));
    // Scaling 8192 to 1024 divides by eight, which leaves a quarter of a line in height; the
    // published frame still has two lines.
    d.setMaxFrameSize(QSize(1024, 1024));
    d.startCapture();
    QSignalSpy frames(&d, &CaptureDeviceBase::capturedFrame);
    d.performCapture();
    ASSERT_EQ(frames.count(), 1);
    EXPECT_EQ(frames[0][0].value<QVideoFrame>().size(), QSize(1024, 2));
}

TEST_F(CaptureDeviceBaseTest, TimerDrivesTheCaptures)
{
    // Takes the fixture's clock away: nothing would move it while the event loop runs.
    device.setClock({});
    device.setFps(60);
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    device.startCapture();
    // Returns as soon as a frame arrives. One is due after about 16 ms, so the two seconds are
    // only slack for a busy machine.
    EXPECT_TRUE(frames.wait(2000));
    EXPECT_EQ(device.status(), CaptureDeviceBase::Capturing);
}
