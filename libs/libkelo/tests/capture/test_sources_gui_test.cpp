// The generated sources: the debug and blue frame generators, the breakable
// dummy camera, the test-pattern device in every format it writes, and the
// injected-frame device.
#include "capture/blue_video_frame_generator.h"
#include "capture/broken_dummy_capture.h"
#include "capture/debug_video_frame_generator.h"
#include "capture/frame_inject_capture_device.h"
#include "capture/rgb_flag_generator.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// The picture a frame holds, read through the I420 converter.
QImage pictureOf(const QVideoFrame& frame) { return VideoDataConverter(frame, {}).toImage(); }

// Compares channel by channel and leaves alpha out. The tolerance is there because pictures read
// back through a YUV format do not return their exact colours: with 24, a green of 255 read as 231
// still passes and 230 does not.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Mean absolute difference of the colour channels of two pictures.
double meanDifference(const QImage& a, const QImage& b)
{
    // Both pictures are brought to one format first, so that a difference in storage alone does
    // not count.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    // Walks the size of the first picture only, so the second must be at least as large.
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Three channels for each pixel: in a picture of 2 by 1 where one pixel is off by 30 in red
    // alone, the result is 30 / 6 = 5. The first picture must not be empty, as its size is the
    // divisor.
    return sum / (3.0 * x.width() * x.height());
}

// Puts the shared format text back for the tests after.
struct FormatTextGuard {
    // The text is static state of the generator class, so it outlives the test. A destructor puts
    // it back even when a failed ASSERT leaves the test early.
    ~FormatTextGuard() { RGBFlagGenerator::setImageFormatString("Image_RGB32"); }
};

} // namespace

TEST(DebugVideoFrameGenerator, FrameRateRange)
{
    DebugVideoFrameGenerator generator;
    // The interval is in whole milliseconds: 1000 / 30 is cut to 33.
    EXPECT_EQ(generator.outputInterval(), 33);
    struct Row {
        int request;
        int rate;
        int interval;
        bool refused;
    };
    // The rows run in order on one generator. The refused requests stand first because they expect
    // the starting rate of 30 to be kept; behind the accepted 120 they would have to expect 120.
    // The interval is cut again: 1000 / 120 gives 8.
    const Row rows[] = {
        { 0, 30, 33, true },
        { 121, 30, 33, true },
        { -3, 30, 33, true },
        { 120, 120, 8, false },
        { 1, 1, 1000, false },
    };
    for (const Row& row : rows) {
        LogCapture log;
        // A new spy and a new log for each row, so the counts below belong to this request alone.
        QSignalSpy changed(&generator, &DebugVideoFrameGenerator::frameRateChanged);
        generator.setFrameRate(row.request);
        EXPECT_EQ(generator.frameRate(), row.rate) << row.request;
        EXPECT_EQ(generator.outputInterval(), row.interval) << row.request;
        EXPECT_EQ(changed.count(), row.refused ? 0 : 1) << row.request;
        const auto refused = log.withMessage("invalid frame rate given");
        // Stops here on a wrong count, because the record is read by index below.
        ASSERT_EQ(refused.size(), row.refused ? 1u : 0u) << row.request;
        if (row.refused) {
            EXPECT_EQ(refused[0].field("fps"), std::to_string(row.request));
        }
    }
}

TEST(DebugVideoFrameGenerator, StripesAcrossTheWidth)
{
    const QVideoFrame frame
        = DebugVideoFrameGenerator::makePatternFrame(DebugVideoFrameGenerator::StripedFrame, QSize(640, 480));
    ASSERT_TRUE(frame.isValid());
    // Mapping changes the frame object, so it is done on a copy that is not const; the copy shares
    // the picture data.
    QVideoFrame mapped = frame;
    ASSERT_TRUE(mapped.map(QVideoFrame::ReadOnly));
    // This image only wraps the mapped memory, without a copy, so it may be read only until the
    // unmap below. The line length comes from the frame because rows can be padded.
    const QImage image(mapped.bits(0), 640, 480, mapped.bytesPerLine(0), QImage::Format_RGB32);
    const QColor colors[] = { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::black };
    for (int x = 0; x < 640; ++x) {
        // 640 / 7 is cut to 91. Column 545 gives stripe 5 and 546 gives 6; from column 637 on the
        // division gives 7, which the minimum turns back into 6, so the rest of the width joins
        // the last stripe.
        const int stripe = std::min(x / 91, 6); // six of 91 pixels, the last of 94
        ASSERT_EQ(image.pixelColor(x, 240), colors[stripe]) << x;
        ASSERT_EQ(image.pixelColor(x, 0), colors[stripe]) << x;
        ASSERT_EQ(image.pixelColor(x, 479), colors[stripe]) << x;
    }
    mapped.unmap();

    // Odd and empty sizes.
    EXPECT_EQ(DebugVideoFrameGenerator::makePatternFrame(DebugVideoFrameGenerator::StripedFrame, QSize(7, 3)).size(),
        QSize(7, 3));
    EXPECT_FALSE(
        DebugVideoFrameGenerator::makePatternFrame(DebugVideoFrameGenerator::WhiteNoise, QSize(0, 0)).isValid());

    const QImage blue
        = pictureOf(DebugVideoFrameGenerator::makePatternFrame(DebugVideoFrameGenerator::BlueFrame, QSize(64, 48)));
    // Only loose bounds: the picture has been through the YUV conversion, and the exact blue is
    // not the point here.
    const QColor c = blue.pixelColor(10, 10);
    EXPECT_LT(c.red(), 30);
    EXPECT_GE(c.blue(), 40);
    // Noise: grey pixels of (nearly) every level.
    QVideoFrame noise = DebugVideoFrameGenerator::makePatternFrame(DebugVideoFrameGenerator::WhiteNoise, QSize(64, 48));
    ASSERT_TRUE(noise.map(QVideoFrame::ReadOnly));
    const QImage noisy(noise.bits(0), 64, 48, noise.bytesPerLine(0), QImage::Format_RGB32);
    // 64 by 48 makes 3072 samples for 256 possible levels, about 12 for each, so asking for more
    // than 100 different ones leaves a wide margin for chance.
    std::set<int> levels;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb p = noisy.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            levels.insert(qRed(p));
        }
    }
    noise.unmap();
    EXPECT_GT(levels.size(), 100u);
}

TEST(DebugVideoFrameGenerator, InactivePublishesNothingUntilSwitchedOn)
{
    DebugVideoFrameGenerator generator;
    // At 100 frames a second a tick is due every 10 ms, so a timer still running would show about
    // 15 frames in the wait of 150 ms below.
    generator.setFrameRate(100);
    generator.setActive(false);
    EXPECT_FALSE(generator.isOutputTimerActive());
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    QTest::qWait(150);
    EXPECT_EQ(frames.count(), 0);

    // Pattern and size are changed while the generator is off; they must take effect once it is
    // switched on again.
    generator.setPattern(DebugVideoFrameGenerator::BlueFrame);
    // A size with a negative side is refused and the old one stays.
    generator.setFrameSize(QSize(-1, 20));
    EXPECT_EQ(generator.frameSize(), QSize(640, 480));
    generator.setFrameSize(QSize(320, 240));
    generator.setActive(true);
    EXPECT_TRUE(generator.isOutputTimerActive());
    // The first ticks publish the picture made at construction (stripes of
    // the old size), later ones pictures of the new pattern and size.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !frames.isEmpty() && frames.last()[0].value<QVideoFrame>().size() == QSize(320, 240); }, 10000));
    // The spy has been listening since before the switch-on, so its first entry is the picture
    // made with the old size.
    EXPECT_EQ(frames.first()[0].value<QVideoFrame>().size(), QSize(640, 480));
    const auto last = frames.last()[0].value<QVideoFrame>();
    EXPECT_GT(last.startTime(), 1600000000000);
    const QColor c = pictureOf(last).pixelColor(5, 5);
    EXPECT_LT(c.green(), 30);
    EXPECT_GT(c.blue(), 40);
}

TEST(BlueVideoFrameGenerator, TicksAndLevels)
{
    BlueVideoFrameGenerator generator;
    EXPECT_EQ(generator.frameInterval(), 33);
    QSignalSpy fps(&generator, &BlueVideoFrameGenerator::fpsChanged);
    // Both rates give an interval of one second, so a rate of 0 never leads to a division by zero.
    for (int rate : { 0, 1 }) {
        generator.setFps(rate);
        EXPECT_EQ(generator.frameInterval(), 1000) << rate;
    }
    generator.setFps(1);
    // 0 and 1 are two changes although the interval is the same; the repeated 1 is none.
    EXPECT_EQ(fps.count(), 2);
    QSignalSpy speed(&generator, &BlueVideoFrameGenerator::speedChanged);
    generator.setSpeed(50.0);
    generator.setSpeed(75.5);
    // One signal for two calls: 50 is the speed already set, and only 75.5 changes it.
    EXPECT_EQ(speed.count(), 1);

    struct Row {
        qint64 elapsed;
        double speed;
        int level;
    };
    // The level is the elapsed seconds times the speed, cut to a whole number and wrapped at 255:
    // 5.5 s at 50 is 275, which gives 20, and 10.5 s is 525, which gives 15. 999 ms at speed 1 is
    // still 0, and a negative speed stays at 0.
    const Row rows[] = { { 0, 50, 0 }, { 1000, 50, 50 }, { 4000, 50, 200 }, { 5500, 50, 20 }, { 10500, 50, 15 },
        { 1000, 0, 0 }, { 999, 1, 0 }, { 2000, -50, 0 } };
    for (const Row& row : rows)
        EXPECT_EQ(BlueVideoFrameGenerator::blueLevel(row.elapsed, row.speed), row.level) << row.elapsed;

    // Pictures of odd size lose their last row and column.
    generator.setWidth(33);
    generator.setHeight(17);
    // The rate was left at 1 above; 60 brings the frame soon. Width 33 and height 17 become 32 and
    // 16.
    generator.setFps(60);
    QSignalSpy frames(&generator, &VideoFrameSource::videoFrameChanged);
    ASSERT_TRUE(frames.wait(5000));
    const auto frame = frames[0][0].value<QVideoFrame>();
    EXPECT_EQ(frame.size(), QSize(32, 16));
    const QColor c = pictureOf(frame).pixelColor(3, 3);
    EXPECT_LT(c.red(), 20);
    EXPECT_LT(c.green(), 20);
}

TEST(BrokenDummyCapture, TogglesBetweenWorkingAndBroken)
{
    // The broken state is shared by the whole program, so the test can only start if nobody has
    // left it switched.
    ASSERT_FALSE(BrokenDummyCapture::currentlyBroken());
    BrokenDummyCapture device;
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);

    VideoDataConverter data;
    ASSERT_TRUE(device.captureFrame(data));
    EXPECT_EQ(data.size(), QSize(640, 480));
    EXPECT_TRUE(near(data.toImage().pixelColor(320, 240), QColor("#40FFAC")));

    // Less than 200 ms before the switch the picture warns in red.
    device.setTogglePeriodForTesting(std::chrono::milliseconds(150));
    ASSERT_TRUE(device.captureFrame(data));
    EXPECT_TRUE(near(data.toImage().pixelColor(320, 240), QColor("#FF425E")));

    LogCapture log;
    // The wait runs the event loop, which a timer needs to fire. The state is static, so the
    // lambda captures nothing.
    ASSERT_TRUE(QTest::qWaitFor([] { return BrokenDummyCapture::currentlyBroken(); }, 10000));
    EXPECT_FALSE(device.captureFrame(data));
    {
        // The state is shared, also with devices made later.
        BrokenDummyCapture later;
        EXPECT_FALSE(later.captureFrame(data));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !BrokenDummyCapture::currentlyBroken(); }, 10000));
    EXPECT_TRUE(device.captureFrame(data));
    const auto toggles = log.withMessage("broken dummy capture is break toggled");
    // At least two, not exactly two, as the short period goes on toggling while the test runs.
    ASSERT_GE(toggles.size(), 2u);
    EXPECT_EQ(toggles[0].level, flog::DEBU);
    EXPECT_EQ(toggles[0].field("currentlyBroken"), "yes");
    EXPECT_EQ(toggles[1].field("currentlyBroken"), "no");

    // Toggling by hand, then back for the tests after.
    device.setTogglePeriodForTesting(BrokenDummyCapture::togglePeriod);
    // The short period may have left either state, so the device is first brought to working; then
    // one toggle must break it and the next one mend it.
    if (BrokenDummyCapture::currentlyBroken())
        device.toggleBreakCamera();
    device.toggleBreakCamera();
    EXPECT_TRUE(BrokenDummyCapture::currentlyBroken());
    EXPECT_FALSE(device.captureFrame(data));
    // Ends in the working state, which the first check of this test relies on.
    device.toggleBreakCamera();
    EXPECT_FALSE(BrokenDummyCapture::currentlyBroken());
}

TEST(RGBFlagGenerator, FormatTexts)
{
    FormatTextGuard guard;
    EXPECT_EQ(RGBFlagGenerator::imageFormatString(), "Image_RGB32");
    struct Row {
        const char* text;
        bool accepted;
        bool logged;
    };
    // The order matters, as each accepted text becomes the current one for the next row. The
    // current text is refused without a record, an unknown one with a record. The prefix must
    // match in case, the format name need not: "Image_rgb888" is taken, "image_RGB888" is not.
    const Row rows[] = {
        { "Image_RGB32", false, false }, // the current text
        { "Image_rgb888", true, false },
        { "Image_rgb888", false, false },
        { "image_RGB888", false, true },
        { "Image_Invalid", false, true },
        { "VideoFrame_Invalid", false, true },
        { "VideoFrame_nv12", true, false },
        { "Image_Image_ARGB32", true, false }, // every prefix is removed
        { "VideoFrame_Format_NV12", false, true },
        { "", false, true },
    };
    for (const Row& row : rows) {
        LogCapture log;
        // Kept to prove that a refused text leaves the current one in place.
        const QString before = RGBFlagGenerator::imageFormatString();
        EXPECT_EQ(RGBFlagGenerator::setImageFormatString(row.text), row.accepted) << row.text;
        EXPECT_EQ(RGBFlagGenerator::imageFormatString(), row.accepted ? QString(row.text) : before) << row.text;
        const auto records = log.withMessage("unknown format string");
        ASSERT_EQ(records.size(), row.logged ? 1u : 0u) << row.text;
        if (row.logged) {
            EXPECT_EQ(records[0].level, flog::ERRO);
            EXPECT_EQ(records[0].field("formatName"), row.text);
        }
    }
    EXPECT_EQ(RGBFlagGenerator::imageFormatFromString("Image_ARGB32"), QImage::Format_ARGB32);
    EXPECT_EQ(RGBFlagGenerator::videoFrameFormatFromString("VideoFrame_yuv420p"), QVideoFrameFormat::Format_YUV420P);
}

TEST(RGBFlagGenerator, BandsInEveryWrittenFormat)
{
    FormatTextGuard guard;
    const QStringList formats { "Image_RGB32", "Image_ARGB32", "Image_RGB888", "VideoFrame_NV12", "VideoFrame_NV21",
        "VideoFrame_UYVY", "VideoFrame_YUYV", "VideoFrame_YUV420P", "VideoFrame_ARGB8888",
        "VideoFrame_ARGB8888_Premultiplied", "VideoFrame_XRGB8888", "VideoFrame_BGRA8888",
        "VideoFrame_BGRA8888_Premultiplied", "VideoFrame_BGRX8888", "VideoFrame_ABGR8888", "VideoFrame_XBGR8888",
        "VideoFrame_RGBA8888", "VideoFrame_RGBX8888" };
    RGBFlagGenerator device;
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    for (const QString& format : formats) {
        // The device was made before the loop and reads the shared text at each capture, so one
        // device can go through all the formats.
        RGBFlagGenerator::setImageFormatString(format);
        VideoDataConverter data;
        ASSERT_TRUE(device.captureFrame(data)) << format.toStdString();
        ASSERT_EQ(data.size(), QSize(640, 480));
        const QImage picture = data.toImage();
        EXPECT_TRUE(near(picture.pixelColor(600, 100), Qt::red)) << format.toStdString();
        EXPECT_TRUE(near(picture.pixelColor(600, 240), Qt::green)) << format.toStdString();
        EXPECT_TRUE(near(picture.pixelColor(600, 400), Qt::blue)) << format.toStdString();
    }

    // The frame's picture is the RGB32 test picture with the pixel format as
    // an extra line.
    const QVideoFrame frame
        = RGBFlagGenerator::makeVideoFrame(QSize(640, 480), QVideoFrameFormat::Format_YUV420P, true);
    const QImage expected
        = RGBFlagGenerator::drawImage(QSize(640, 480), QImage::Format_RGB32, true, { "VideoFormat: YUV420P" });
    // The bound leaves room for rounding and for coarser colour at edges, not for a wrong band:
    // one third drawn green instead of red would alone give 170 / 3, about 57.
    EXPECT_LT(meanDifference(pictureOf(frame), expected), 2.0);
    EXPECT_GT(meanDifference(pictureOf(frame),
                  RGBFlagGenerator::drawImage(QSize(640, 480), QImage::Format_RGB32, true, { "VideoFormat: NV12" })),
        0.01);

    // Indexed pictures cannot be painted: no frame, no record.
    EXPECT_TRUE(RGBFlagGenerator::drawImage(QSize(640, 480), QImage::Format_Indexed8, true, {}).isNull());
    // The setter knows this format name and takes it, so the refusal comes only at the capture,
    // when there is no picture to hand over.
    RGBFlagGenerator::setImageFormatString("Image_Indexed8");
    VideoDataConverter data;
    EXPECT_FALSE(device.captureFrame(data));
}

TEST(RGBFlagGenerator, FormatsTheConverterRefusesDeliverNothing)
{
    FormatTextGuard guard;
    RGBFlagGenerator device;
    RGBFlagGenerator::setImageFormatString("VideoFrame_AYUV");
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    LogCapture log;
    // Goes through the whole tick, not just captureFrame, to show that a refused frame ends in no
    // signal. The log must name the reason once.
    device.performCapture();
    EXPECT_EQ(frames.count(), 0);
    EXPECT_EQ(log.count("unsupported video frame pixel format"), 1u) << describe(log.records());

    // A pixel format Qt makes no frame of gives the error picture.
    for (int i = 1; i < QVideoFrameFormat::NPixelFormats; ++i) {
        // Counting starts at 1 because 0 is Format_Invalid. Formats Qt can make a frame of are
        // skipped, so the checks below run only for the others.
        const auto format = QVideoFrameFormat::PixelFormat(i);
        if (QVideoFrame(QVideoFrameFormat(QSize(640, 480), format)).isValid())
            continue;
        const QVideoFrame error = RGBFlagGenerator::makeVideoFrame(QSize(640, 480), format, true);
        ASSERT_TRUE(error.isValid()) << i;
        const QImage picture = pictureOf(error);
        // This point is blue in the normal picture, so black tells the error picture apart. With
        // false as the last argument there is no such picture, only an invalid frame.
        EXPECT_TRUE(near(picture.pixelColor(600, 400), Qt::black)) << i;
        EXPECT_FALSE(RGBFlagGenerator::makeVideoFrame(QSize(640, 480), format, false).isValid()) << i;
    }
}

TEST(FrameInjectCaptureDevice, DeliversTheInjectedFrameAtEveryTick)
{
    FrameInjectCaptureDevice device(nullptr);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
    // Nothing has been injected yet, so a tick delivers nothing.
    device.performCapture();
    EXPECT_EQ(frames.count(), 0);

    const QVideoFrame injected
        = RGBFlagGenerator::makeVideoFrame(QSize(320, 240), QVideoFrameFormat::Format_NV12, false);
    FrameInjectCaptureDevice::injectFrame(injected);
    // Two ticks after one injection: the frame stays in its slot and is not used up by the first.
    device.performCapture();
    device.performCapture();
    ASSERT_EQ(frames.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto frame = frames[i][0].value<QVideoFrame>();
        EXPECT_EQ(frame.size(), QSize(320, 240));
        EXPECT_TRUE(near(pictureOf(frame).pixelColor(300, 40), Qt::red));
    }
    // An invalid frame empties the slot. The slot is static, so this also leaves nothing behind
    // for other tests.
    FrameInjectCaptureDevice::injectFrame(QVideoFrame());
    device.performCapture();
    EXPECT_EQ(frames.count(), 2);
}
