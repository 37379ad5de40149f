// The plain background blur: the settings object's signals, the mask and its
// placement, the divisor and radius rules, and settings outside the ranges the
// interface uses (run under the sanitizers, they must stay inside the buffers).
#include "capture/background_blur_processor.h"
#include "capture/background_blur_settings.h"
#include "test_frames.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

// One-pixel black and white squares: any blur turns them grey.
QImage checkerboard(QSize size)
{
    // A pixel is white where x + y is odd, so (0, 0) is black and (1, 0) white. Neighbours in a
    // row or column differ by the full 255, and their mean is about 128.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    }
    return image;
}

// The starting point for the tests below, which change single fields. Offsets of 50 and 50 put the
// middle of the cutout at the middle of the picture.
BackgroundBlurSettingsInfo defaults()
{
    BackgroundBlurSettingsInfo info;
    info.enabled = true;
    info.radius = 2;
    info.scaleDownFactor = 2;
    info.blurTwice = true;
    info.smoothDownscale = true;
    info.smoothUpscale = true;
    info.cutoutSizeFactor = 75;
    info.cutoutXOffset = 50;
    info.cutoutYOffset = 50;
    return info;
}

// One channel is enough because the pictures are grey, with red, green and blue alike.
int grey(const QImage& image, int x, int y) { return qGreen(image.pixel(x, y)); }

} // namespace

TEST(BackgroundBlurSettings, OneEmissionPerChangeWithTheValuesOfItsTurn)
{
    BackgroundBlurSettings settings;
    QSignalSpy info(&settings, &BackgroundBlurSettings::backgroundBlurSettingsInfoChanged);
    QSignalSpy radius(&settings, &BackgroundBlurSettings::radiusChanged);
    settings.setRadius(2);
    settings.setCutoutSizeFactor(75);
    settings.setCutoutSizeFactor(75);
    // The new value differs from 2 by about 2e-14, so it counts as equal; together with the
    // repeated 75 above, this makes two calls that signal nothing.
    settings.setRadius(2 * (1 + 1e-14)); // equal within the relative tolerance
    EXPECT_EQ(radius.count(), 1);
    EXPECT_EQ(info.count(), 0); // queued: one turn later
    QCoreApplication::processEvents();
    // One emission belongs to the radius and one to the size factor. Both were queued and run
    // after both setters, so even the first carries the final 2 and 75.
    ASSERT_EQ(info.count(), 2);
    for (const auto& emission : info) {
        const auto values = emission.at(0).value<BackgroundBlurSettingsInfo>();
        EXPECT_EQ(values.radius, 2.0);
        EXPECT_EQ(values.cutoutSizeFactor, 75);
    }
    // NaN compares equal to nothing, so setting it counts as a change.
    settings.setRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(radius.count(), 2);

    std::ostringstream text;
    text << defaults();
    EXPECT_EQ(text.str(),
        "BlurSettingsInfo{enabled=1,radius=2,scaleDownFactor=2,smoothDownscale=1,smoothUpscale=1,blurTwice=1,"
        "cutoutSizeFactor=75,coX=50,coY=50}");
}

TEST(BackgroundBlurProcessor, DefaultMaskOnA720pPicture)
{
    BackgroundBlurProcessor processor;
    processor.setSettingsInfo(defaults());
    const QVideoFrame out = processor.processFrame(videoFrameOf(checkerboard({ 1280, 720 })));
    ASSERT_TRUE(out.isValid());
    EXPECT_EQ(out.size(), QSize(1280, 720));
    // The cutout may reach beyond the picture: 960 rows starting at -120 end 120 rows below the
    // 720. Its centre is 304 + 336 = 640 and -120 + 480 = 360, the middle of the picture.
    EXPECT_EQ(processor.cutout(), QRect(304, -120, 672, 960));
    EXPECT_EQ(processor.mask().width(), 672);
    EXPECT_EQ(processor.mask().height(), 960);
    EXPECT_EQ(processor.mask().stride(), 672 * 4);
    // Full value in the middle, nothing at the corner or at the middle of the top edge: the
    // ellipse fades out before it reaches the border of its rectangle.
    EXPECT_EQ(processor.mask().valueAt(336, 480), 255);
    EXPECT_EQ(processor.mask().valueAt(0, 0), 0);
    EXPECT_EQ(processor.mask().valueAt(336, 0), 0);

    // Picture rows 0 .. 719 take mask rows 120 .. 839: white through the mask
    // over black shows the mask's own values.
    RadialMask& mask = const_cast<RadialMask&>(processor.mask());
    QImage black(1280, 720, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage white(1280, 720, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The top left has a negative y, so applyTo has to skip the first 120 mask rows and must not
    // write above the picture.
    mask.applyTo(black, white, processor.cutout().topLeft());
    for (int row : { 0, 100, 360, 719 }) {
        for (int column : { 0, 150, 336, 500, 671 })
            EXPECT_NEAR(grey(black, 304 + column, row), mask.valueAt(column, row + 120), 2) << row << " " << column;
    }
    // The mask covers columns 304 to 975, as 304 + 672 = 976. The columns right beside it must
    // stay black.
    EXPECT_EQ(grey(black, 303, 360), 0);
    EXPECT_EQ(grey(black, 976, 360), 0);
}

TEST(BackgroundBlurProcessor, SharpInsideBlurredOutside)
{
    const QImage input = checkerboard({ 640, 360 });
    struct Row {
        const char* name;
        int factor;
        bool centreSharp;
    };
    // A size factor of 0 leaves no cutout, so the centre is blurred like the corners.
    const Row rows[] = { { "default ellipse", 75, true }, { "factor 0: all blurred", 0, false } };
    for (const Row& row : rows) {
        BackgroundBlurProcessor processor;
        BackgroundBlurSettingsInfo info = defaults();
        info.cutoutSizeFactor = row.factor;
        processor.setSettingsInfo(info);
        QVideoFrame in = videoFrameOf(input);
        // The blurred picture comes back in a frame that must still carry the times of the input,
        // or playback would lose its timing.
        in.setStartTime(1000);
        in.setEndTime(1033);
        const QVideoFrame out = processor.processFrame(in);
        EXPECT_EQ(out.startTime(), 1000) << row.name;
        EXPECT_EQ(out.endTime(), 1033) << row.name;
        const QImage image = out.toImage().convertToFormat(QImage::Format_RGB32);
        // A corner is grey; the centre keeps its black and white squares.
        EXPECT_NEAR(grey(image, 2, 2), 128, 40) << row.name;
        // Pixel 320, 180 is black and 321, 180 white in the input. Kept sharp they differ by
        // nearly 255; the limit of 240 leaves room for losses in colour conversion.
        const int centre = grey(image, 320, 180);
        const int neighbour = grey(image, 321, 180);
        if (row.centreSharp)
            EXPECT_GT(std::abs(centre - neighbour), 240) << row.name;
        else
            EXPECT_LT(std::abs(centre - neighbour), 60) << row.name;
    }
}

TEST(BackgroundBlurProcessor, DivisorAndRadius)
{
    struct Row {
        const char* name;
        QSize size;
        int scaleDownFactor;
        double radius;
        QSize blurSize;
        int radiusUsed;
    };
    // The sizes are whole-number divisions: 1920 x 1080 with factor 2 is divided by 3 and gives
    // 640 x 360, and 641 x 361 by 4 gives 160 x 90. For 6 x 6 a factor of 100 would leave nothing,
    // so the divisor stops at 3 and 2 x 2 remain. The radius loses its fraction, 2.9 to 2, and
    // ends at 64.
    const Row rows[] = {
        { "1080p gets one more", { 1920, 1080 }, 2, 2, { 640, 360 }, 2 },
        { "720p", { 1280, 720 }, 2, 2, { 640, 360 }, 2 },
        { "below 2 means 1", { 640, 480 }, 1, 2, { 640, 480 }, 2 },
        { "negative means 1", { 640, 480 }, -3, 2, { 640, 480 }, 2 },
        { "truncated radius", { 640, 480 }, 2, 2.9, { 320, 240 }, 2 },
        { "huge radius", { 640, 480 }, 2, 1e9, { 320, 240 }, 64 },
        { "at least 2 x 2 left", { 6, 6 }, 100, 3, { 2, 2 }, 3 },
        { "odd sizes", { 641, 361 }, 4, 3, { 160, 90 }, 3 },
    };
    for (const Row& row : rows) {
        BackgroundBlurProcessor processor;
        BackgroundBlurSettingsInfo info = defaults();
        info.scaleDownFactor = row.scaleDownFactor;
        info.radius = row.radius;
        info.blurTwice = false;
        processor.setSettingsInfo(info);
        const QVideoFrame out = processor.processFrame(videoFrameOf(checkerboard(row.size)));
        EXPECT_EQ(out.size(), row.size) << row.name;
        EXPECT_EQ(processor.blurSize(), row.blurSize) << row.name;
        EXPECT_EQ(processor.lastRadius(), row.radiusUsed) << row.name;
    }
}

TEST(BackgroundBlurProcessor, FramesPassedThrough)
{
    BackgroundBlurProcessor processor;
    const QVideoFrame in = videoFrameOf(checkerboard({ 64, 48 }));
    // The radius is cut to a whole number, so 0.999 counts as 0 and there is nothing to blur.
    // Negative values and NaN are treated the same way.
    for (double radius : { 0.0, 0.5, 0.999, -4.0, std::numeric_limits<double>::quiet_NaN() }) {
        BackgroundBlurSettingsInfo info = defaults();
        info.radius = radius;
        processor.setSettingsInfo(info);
        // Two QVideoFrames are equal when they refer to the same frame, so this shows that the
        // input itself is returned and not a copy with equal pixels.
        EXPECT_TRUE(processor.processFrame(in) == in) << radius;
    }
    processor.setSettingsInfo(defaults());
    EXPECT_FALSE(processor.processFrame(QVideoFrame()).isValid());
}

TEST(BackgroundBlurProcessor, SettingsOutsideTheirRangesStayInsideThePicture)
{
    struct Row {
        int factor;
        int x;
        int y;
    };
    // Covers a cutout larger than the picture, centres far outside it on either side, a negative
    // size and values large enough to strain the integer arithmetic.
    const Row rows[] = { { 200, 50, 50 }, { 142, 100, 100 }, { 75, -50, 500 }, { 75, 150, -10 }, { -5, 50, 50 },
        { 100000, -100000, 100000 } };
    // Wide, odd, upright and tiny pictures, since the cutout depends on the shape of the picture
    // as well as on the settings.
    for (const QSize size : { QSize(640, 360), QSize(641, 361), QSize(360, 640), QSize(3, 3) }) {
        for (const Row& row : rows) {
            BackgroundBlurProcessor processor;
            BackgroundBlurSettingsInfo info = defaults();
            info.cutoutSizeFactor = row.factor;
            info.cutoutXOffset = row.x;
            info.cutoutYOffset = row.y;
            processor.setSettingsInfo(info);
            const QVideoFrame out = processor.processFrame(videoFrameOf(checkerboard(size)));
            EXPECT_EQ(out.size(), size) << row.factor << " " << row.x << " " << row.y;
            // Only the horizontal extent is bounded here. Vertically the cutout may stick out, as
            // the 720p mask does with its top at -120, and the rows outside are skipped when the
            // mask is applied.
            EXPECT_LE(processor.mask().width(), size.width());
            EXPECT_GE(processor.cutout().left(), 0);
            EXPECT_LE(processor.cutout().left() + processor.mask().width(), size.width());
        }
    }
}
