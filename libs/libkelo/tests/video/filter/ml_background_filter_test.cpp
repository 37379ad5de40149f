// The background filter: its image stages in tables, and the pipeline over
// generated camera frames with the generated test models (bright = person).
#include "filter_test_frames.h"
#include "log_capture.h"
#include "video/filter/mediapipe_segmentation_model.h"
#include "video/filter/ml_background_filter.h"
#include "video/filter/processing_time_stats.h"
#include "video/filter/selfie_segmentation_model.h"
#include "video/frame_views.h"
#include "video/video_data_converter.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>

using namespace filter_test;
using Config = MLBackgroundFilterSettings::Config;

namespace {

// The largest difference of any channel of any pixel. 0 means identical pictures, which many tests
// demand. Both pictures must have the same size and type, or absdiff throws. The difference is
// viewed as one channel because minMaxLoc returns no position for several, and then needs no case
// for the channel count.
double worstDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double worst = 0;
    cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
    return worst;
}

// How often |stage| was lapped.
int laps(const ProcessingTimeStats& stats, const std::string& stage)
{
    // A stage that has not been lapped at all may have no entry yet, which counts as 0.
    const auto found = stats.samples().find(stage);
    if (found == stats.samples().end())
        return 0;
    // A negative duration stands for a slot without a lap and must not be counted, so the length
    // of the list would be the wrong number.
    return int(
        std::count_if(found->second.durations.begin(), found->second.durations.end(), [](double d) { return d >= 0; }));
}

// Points the models to the generated ones for the length of a test. The folder is a static
// setting, so it has to be put back or later tests would load the wrong files.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { AbstractORTSegmentationModel::setModelFolder(":/test_models"); }
    void TearDown() override { AbstractORTSegmentationModel::setModelFolder(":/ml_models"); }

    // A picture file of |size| whose left half is red and right half blue.
    QString writePicture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < size.height(); ++y)
            for (int x = size.width() / 2; x < size.width(); ++x)
                image.setPixelColor(x, y, Qt::blue);
        // The same name gives the same path, so a second call overwrites the earlier picture. The
        // test of the re-read picture relies on it.
        const QString path = dir.filePath(name);
        // EXPECT instead of ASSERT, because an ASSERT returns without a value and is not allowed
        // in a function that has one.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Each test has its own folder, deleted with its contents at the end.
    QTemporaryDir dir;
};

} // namespace

// ---- image stages -------------------------------------------------------

TEST(FilterStages, OddKernelSizes)
{
    struct Row {
        double value;
        int kernel;
    };
    // The fraction is dropped and an even number goes up to the next odd one: 8.5 becomes 8 and
    // then 9, 11.8 becomes 11 and stays, 2.9 becomes 2 and then 3. Values below 1 give 1, a kernel
    // that changes nothing. The huge value shows the upper limit, without which the conversion to
    // int would overflow.
    const Row rows[] = {
        { 0.5 * 11 + 3, 9 }, // smoothingFactor 0.5
        { 1.0 * 11 + 3, 15 }, // smoothingFactor 1.0
        { 0.8 * 11 + 3, 11 }, // the default smoothing
        { 0.05 * 40, 3 }, // featheringFactor 0.05
        { 0.1 * 40, 5 }, // the default feathering
        { 10, 11 },
        { 30, 31 },
        { 60, 61 },
        { 1, 1 },
        { 0, 1 },
        { -3, 1 },
        { 2.9, 3 },
        { 1e300, 1000001 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MLBackgroundFilter::oddKernelSize(row.value), row.kernel) << row.value;
}

TEST(FilterStages, FitAndCrop)
{
    struct Row {
        cv::Size picture;
        cv::Size scaled;
        cv::Point crop;
    };
    // The larger of the two scales is used, so the picture covers the frame, and the surplus is
    // cut evenly. For 1000 x 1000 the scales are 1.28 and 0.72; 1.28 gives 1280 x 1280, and (1280
    // - 720) / 2 = 280 rows go at the top. For 3000 x 720 the scale is 1 and (3000 - 1280) / 2 =
    // 860 columns go at the left.
    const Row rows[] = {
        { { 1920, 1080 }, { 1280, 720 }, { 0, 0 } },
        { { 1000, 1000 }, { 1280, 1280 }, { 0, 280 } },
        { { 500, 2000 }, { 1280, 5120 }, { 0, 2200 } },
        { { 3000, 720 }, { 3000, 720 }, { 860, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture);
        cv::Mat picture(row.picture, CV_8UC3, cv::Scalar(10, 20, 30));
        const cv::Mat fitted = MLBackgroundFilter::fitBackground(picture, { 1280, 720 });
        EXPECT_EQ(fitted.size(), cv::Size(1280, 720));
        cv::Size whole;
        cv::Point offset;
        // The result is a view into the scaled picture. locateROI gives the size of that whole
        // picture and the view's place in it, so scaling and cropping can both be checked from the
        // result.
        fitted.locateROI(whole, offset);
        EXPECT_EQ(whole, row.scaled);
        EXPECT_EQ(offset, row.crop);
    }
}

TEST(FilterStages, BlobFilterErasesSmallBlobsOnly)
{
    // 256 x 144 = 36864 pixels; 0.1 of it is 3686.4.
    cv::Mat mask(144, 256, CV_8UC1, cv::Scalar(0));
    // Its area is about 3.14 * 50 * 60 = 9425 pixels, well above the limit of 3686.4.
    cv::ellipse(mask, cv::Point(128, 80), cv::Size(50, 60), 0, 0, 360, cv::Scalar(255), cv::FILLED); // person
    // A contour runs through the centres of the border pixels, so a square of 60 pixels encloses
    // only 59 * 59. The sizes of this square and the next lie on either side of the limit.
    mask(cv::Rect(2, 2, 60, 60)).setTo(200); // contour area 59 * 59 = 3481: erased
    mask(cv::Rect(185, 2, 70, 70)).setTo(255); // 69 * 69 = 4761: kept
    cv::Mat ring(144, 256, CV_8UC1, cv::Scalar(0));
    // The outer contour encloses 39 * 39 = 1521, below the limit. The whole area has to go,
    // including the piece inside the hole, which would otherwise remain as a new speck.
    mask(cv::Rect(2, 100, 40, 40)).setTo(255); // a small blob with a hole
    mask(cv::Rect(12, 110, 20, 20)).setTo(0);
    mask(cv::Rect(18, 116, 6, 6)).setTo(255); // something inside the hole

    const cv::Mat before = mask.clone();
    cv::Mat out;
    MLBackgroundFilter::filterBinaryContoursByArea(mask, out, 0.1);
    EXPECT_EQ(cv::countNonZero(out(cv::Rect(0, 0, 64, 64))), 0);
    EXPECT_EQ(cv::countNonZero(out(cv::Rect(0, 98, 44, 44))), 0);
    EXPECT_EQ(worstDifference(out(cv::Rect(185, 2, 70, 70)), before(cv::Rect(185, 2, 70, 70))), 0.0);
    // The window holds the whole person, columns 78 to 178 and rows 20 to 140, and must come
    // through without a changed pixel.
    EXPECT_EQ(worstDifference(out(cv::Rect(70, 15, 120, 129)), before(cv::Rect(70, 15, 120, 129))), 0.0);

    // In place, and switched off by 0 or by a fraction beyond the pixel count.
    cv::Mat inPlace = before.clone();
    // Input and output are the same picture here, so the function must not read pixels it has
    // already erased.
    MLBackgroundFilter::filterBinaryContoursByArea(inPlace, inPlace, 0.1);
    EXPECT_EQ(worstDifference(inPlace, out), 0.0);
    for (double off : { 0.0, -1.0, 40000.0 }) {
        cv::Mat untouched = before.clone();
        MLBackgroundFilter::filterBinaryContoursByArea(untouched, untouched, off);
        EXPECT_EQ(worstDifference(untouched, before), 0.0) << off;
    }
}

TEST(FilterStages, RefinementDefaultsAndVariants)
{
    // The size of the model's mask. The target is 1280 x 720, five times as large in both
    // directions, which gives the positions checked below.
    cv::Mat raw(144, 256, CV_8UC1, cv::Scalar(20));
    cv::ellipse(raw, cv::Point(128, 84), cv::Size(40, 56), 0, 0, 360, cv::Scalar(240), cv::FILLED);
    cv::circle(raw, cv::Point(20, 20), 4, cv::Scalar(255), cv::FILLED); // a speck
    // A soft band around the person.
    cv::Mat soft = raw.clone();
    cv::ellipse(soft, cv::Point(128, 84), cv::Size(46, 62), 0, 0, 360, cv::Scalar(150), 6);

    Config config;
    cv::Mat refined;
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, config, refined);
    ASSERT_EQ(refined.size(), cv::Size(1280, 720));
    ASSERT_EQ(refined.type(), CV_8UC1);
    // The person's centre (128, 84) times 5 is (640, 420); at() takes the row first. The speck at
    // (20, 20) is looked for at (100, 100) in the same way.
    EXPECT_EQ(refined.at<uint8_t>(420, 640), 255);
    EXPECT_EQ(refined.at<uint8_t>(700, 10), 0);
    EXPECT_EQ(refined.at<uint8_t>(100, 100), 0) << "the speck is erased";
    // Feathered edge: values in between exist.
    EXPECT_GT(cv::countNonZero((refined > 0) & (refined < 255)), 0);

    // The to-zero threshold without binarisation keeps a soft mask.
    Config softConfig;
    // Feathering is off as well, so the grey levels counted below cannot come from its box filter.
    softConfig.useMaskThresholding = false;
    softConfig.featheringFactor = 0;
    MLBackgroundFilter::refineForegroundMaskNative(soft, { 1280, 720 }, softConfig, refined);
    // Counts how many different levels occur, not how many pixels have them: a wide edge with a
    // few steps would not pass as a soft mask.
    int levels = 0;
    for (int v = 1; v < 255; ++v)
        levels += cv::countNonZero(refined == v) > 0;
    EXPECT_GT(levels, 20);

    // featheringFactor 0.05: box 3 by 3 and no dilation at 0.2.
    Config thin;
    // The number of dilations is the shrink factor times the kernel size, without its fraction.
    // Here the kernel is 0.05 * 40 = 2, made odd 3, and 0.2 * 3 = 0.6 gives none, so switching
    // shrinking off makes no difference. The default 0.1 gives a kernel of 5 and 0.2 * 5 = 1
    // dilation.
    thin.featheringFactor = 0.05;
    Config thinNoShrink = thin;
    thinNoShrink.shrinkBeforeFeatheringFactor = 0;
    cv::Mat a;
    cv::Mat b;
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, thin, a);
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, thinNoShrink, b);
    EXPECT_EQ(worstDifference(a, b), 0.0);
    // The default feathering dilates once: the person shrinks.
    Config noShrink;
    noShrink.shrinkBeforeFeatheringFactor = 0;
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, Config(), a);
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, noShrink, b);
    // The sum of the mask measures how much counts as person, so a smaller sum means the outline
    // moved inwards.
    EXPECT_LT(cv::sum(a)[0], cv::sum(b)[0]);

    // makeBinaryMask: only 0 and 255 remain.
    Config binary;
    // The feathering would leave values in between, so the binarisation has to take effect after
    // it.
    binary.makeBinaryMask = true;
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, binary, refined);
    EXPECT_EQ(cv::countNonZero((refined > 0) & (refined < 255)), 0);
}

TEST(FilterStages, SettingsBeyondThePictureGiveTheLargestUsefulValue)
{
    cv::Mat raw(144, 256, CV_8UC1, cv::Scalar(20));
    cv::ellipse(raw, cv::Point(128, 84), cv::Size(40, 56), 0, 0, 360, cv::Scalar(240), cv::FILLED);
    // A pair of settings that must give the same mask: one far too large, and the one at which the
    // step already reaches across the picture. Limiting the value keeps a wild setting from
    // costing endless time or overflowing without changing what it means.
    struct Row {
        const char* name;
        Config huge;
        Config largest;
    };
    Config smoothingHuge;
    smoothingHuge.smoothingFactor = 1e9;
    Config smoothingLargest;
    // The inverse of the kernel formula: (257 - 3) / 11 * 11 + 3 = 257, the first odd size that
    // covers the mask's 256 columns.
    smoothingLargest.smoothingFactor = (257 - 3) / 11.0; // kernel 257: the mask's width
    Config featherHuge;
    featherHuge.featheringFactor = 1e12;
    // Shrinking depends on the feathering kernel, so it is switched off to compare the feathering
    // alone.
    featherHuge.shrinkBeforeFeatheringFactor = 0;
    Config featherLargest = featherHuge;
    // Times 40 this is 1281, the first odd size above the frame's width of 1280.
    featherLargest.featheringFactor = 1281 / 40.0;
    Config shrinkHuge;
    shrinkHuge.shrinkBeforeFeatheringFactor = 1e15;
    Config shrinkLargest;
    // The default feathering has a kernel of 5, so this makes 1280 / 5 * 5 = 1280 dilations, one
    // for each column of the frame.
    shrinkLargest.shrinkBeforeFeatheringFactor = 1280 / 5.0;
    const Row rows[] = {
        { "smoothing", smoothingHuge, smoothingLargest },
        { "feathering", featherHuge, featherLargest },
        { "shrinking", shrinkHuge, shrinkLargest },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cv::Mat huge;
        cv::Mat largest;
        MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, row.huge, huge);
        MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, row.largest, largest);
        EXPECT_EQ(worstDifference(huge, largest), 0.0);
    }

    // A blur far beyond the picture is the blur of the picture's size.
    DataStore<cv::UMat> pool;
    const cv::Mat picture = scene({ 64, 36 }, 0);
    cv::Mat bgr;
    cv::cvtColor(picture, bgr, cv::COLOR_GRAY2BGR);
    const cv::Mat mask(36, 64, CV_8UC1, cv::Scalar(0));
    // The second blur is 65, the first odd size above the width of 64. Both must end in the same
    // kernel, on either path.
    Config blurHuge = blurPreset(2'000'000'000);
    Config blurLargest = blurPreset(65);
    for (bool openCL : { false, true }) {
        blurHuge.preferOpenCL = blurLargest.preferOpenCL = openCL;
        cv::Mat a;
        cv::Mat b;
        MLBackgroundFilter::processBackground(bgr, mask, a, blurHuge, pool, 1.0);
        MLBackgroundFilter::processBackground(bgr, mask, b, blurLargest, pool, 1.0);
        EXPECT_EQ(worstDifference(a, b), 0.0) << "OpenCL preferred: " << openCL;
    }
}

TEST(FilterStages, BackgroundBlurSizes)
{
    // One store serves all the calls of this test. Its size is checked at the end, so it has to
    // live outside the loop.
    DataStore<cv::UMat> pool;
    cv::Mat bgr;
    cv::cvtColor(scene({ 320, 180 }, 0), bgr, cv::COLOR_GRAY2BGR);
    const cv::Mat mask(180, 320, CV_8UC1, cv::Scalar(0));
    // The setting is a preference only; both passes demand the same results, whichever way the
    // blur is computed.
    for (bool openCL : { false, true }) {
        SCOPED_TRACE(openCL ? "OpenCL preferred" : "processor");
        Config config = blurPreset(0);
        config.preferOpenCL = openCL;
        cv::Mat out;
        // 0: the source unchanged, even at the pipeline's downscale.
        MLBackgroundFilter::processBackground(bgr, mask, out, config, pool, 0.65);
        EXPECT_EQ(worstDifference(out, bgr), 0.0);
        // 1: kernel 1 and radius 0 or 1 change nothing.
        config.blurSize = 1;
        MLBackgroundFilter::processBackground(bgr, mask, out, config, pool, 1.0);
        EXPECT_EQ(worstDifference(out, bgr), 0.0);
        // 30 at the pipeline's factor: blurred, back at full size, in place.
        config.blurSize = 30;
        // Source and target are the same picture, and the blur works on a version scaled down by
        // 0.65. The result must be back at the full size despite that.
        cv::Mat inPlace = bgr.clone();
        MLBackgroundFilter::processBackground(inPlace, mask, inPlace, config, pool, 0.65);
        EXPECT_EQ(inPlace.size(), bgr.size());
        EXPECT_GT(worstDifference(inPlace, bgr), 10.0);
        cv::Scalar mean;
        cv::Scalar deviationBlurred;
        cv::Scalar deviationInput;
        // A corner of the background. Blurring evens out its pattern, so the spread of its values
        // falls while the mean may stay; the spread is therefore the measure.
        cv::meanStdDev(inPlace(cv::Rect(0, 0, 80, 60)), mean, deviationBlurred);
        cv::meanStdDev(bgr(cv::Rect(0, 0, 80, 60)), mean, deviationInput);
        EXPECT_LT(deviationBlurred[0], deviationInput[0] / 2);
    }
    // Buffers are taken from the store again instead of being added with each call. Growth with
    // the number of calls would exceed 3 here.
    EXPECT_LE(pool.size(), 3u);
}

TEST(FilterStages, CompositionWithFullMasks)
{
    cv::Mat input(36, 64, CV_8UC3);
    // Random pixels, so a swapped or shifted channel shows up, which an even colour would hide.
    cv::randu(input, 0, 256);
    cv::Mat background(36, 64, CV_8UC3);
    cv::randu(background, 0, 256);
    // The masks have three channels, one weight for each colour channel, and the two masks of a
    // call add up to 255.
    const cv::Mat full(36, 64, CV_8UC3, cv::Scalar::all(255));
    const cv::Mat none(36, 64, CV_8UC3, cv::Scalar::all(0));
    cv::Mat out;
    MLBackgroundFilter::composeImage(input, background, full, none, out);
    EXPECT_EQ(worstDifference(out, input), 0.0);
    MLBackgroundFilter::composeImage(input, background, none, full, out);
    EXPECT_EQ(worstDifference(out, background), 0.0);
    // 128 + 127 = 255, so brightness is kept. An input of 200 over a background of 100 gives 200 *
    // 128 / 255 + 100 * 127 / 255 = 150.2, stored as 150.
    const cv::Mat half(36, 64, CV_8UC3, cv::Scalar::all(128));
    const cv::Mat otherHalf(36, 64, CV_8UC3, cv::Scalar::all(127));
    MLBackgroundFilter::composeImage(input, background, half, otherHalf, out);
    cv::Mat expected;
    cv::addWeighted(input, 128 / 255.0, background, 127 / 255.0, 0, expected);
    // The two ways of computing may round differently by one step.
    EXPECT_LE(worstDifference(out, expected), 1.0);
}

TEST(FilterStages, BackgroundPictureNames)
{
    struct Row {
        QString setting;
        QString file;
    };
    // Only a prefix at the very start is taken as a scheme: qrc: turns into the resource prefix,
    // and a file URL into a path with its %20 decoded. The same letters further inside belong to a
    // folder name and must stay, or the file would not be found.
    const Row rows[] = {
        { "qrc:/backgrounds/beach.jpg", ":/backgrounds/beach.jpg" },
        { "file:///home/user/Pictures/beach.jpg", "/home/user/Pictures/beach.jpg" },
        { "file:///home/user/My%20Pictures/beach.jpg", "/home/user/My Pictures/beach.jpg" },
        { "/home/user/file:/beach.jpg", "/home/user/file:/beach.jpg" },
        { "/home/user/a file:/x/file:/beach.jpg", "/home/user/a file:/x/file:/beach.jpg" },
        { "relative/beach.jpg", "relative/beach.jpg" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MLBackgroundFilter::backgroundImageFile(row.setting), row.file) << row.setting.toStdString();
}

TEST_F(FilterTest, BackgroundPictureLoadingAndFallback)
{
    ASSERT_TRUE(dir.isValid());
    // A real folder with a colon in its name, to show that the plain path is not mistaken for a
    // URL when the file is opened.
    QDir(dir.path()).mkpath("odd file:/folder");
    const QString plain = writePicture("odd file:/folder/picture.png", { 40, 20 });
    const QString url = QUrl::fromLocalFile(writePicture("url picture.png", { 30, 10 })).toString();
    QFile corrupt(dir.filePath("corrupt.png"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // Begins with the PNG signature, so the file is recognised as a PNG and fails only while being
    // decoded, unlike the missing file.
    corrupt.write("\x89PNG\r\n\x1a\nthis is not a picture");
    // Closing writes the buffered bytes out; the filter opens the file by its name.
    corrupt.close();

    MLBackgroundFilter filter;
    Config config = blurPreset(0);
    for (const auto& [setting, size] : { std::pair { plain, cv::Size(40, 20) }, std::pair { url, cv::Size(30, 10) } }) {
        config.backgroundImagePath = setting;
        filter.setConfig(config);
        EXPECT_EQ(filter.backgroundImage().size(), size) << setting.toStdString();
        EXPECT_EQ(filter.backgroundImage().at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 255)); // red, in BGR order
    }

    // The limit applies to the whole process, so the earlier value is kept for restoring it.
    const int limit = QImageReader::allocationLimit();
    const QString large = writePicture("large.png", { 1000, 1000 });
    for (const QString& failing : { dir.filePath("missing.png"), dir.filePath("corrupt.png"), large }) {
        SCOPED_TRACE(failing.toStdString());
        if (failing == large)
            QImageReader::setAllocationLimit(1); // megabytes: the picture needs about 4
        LogCapture log;
        config.backgroundImagePath = failing;
        filter.setConfig(config);
        // Put back right after the load and before the checks, as a failing ASSERT leaves the test
        // at once.
        QImageReader::setAllocationLimit(limit);
        const auto warnings = log.withMessage("Failed to load background image, using fallback");
        ASSERT_EQ(warnings.size(), 1u) << describe(log.records());
        EXPECT_EQ(warnings[0].level, flog::WARN);
        EXPECT_EQ(warnings[0].field("backgroundImagePath"), failing.toStdString());
        EXPECT_FALSE(warnings[0].field("error").empty());
        ASSERT_EQ(filter.backgroundImage().size(), cv::Size(10, 10));
        // As one channel the 10 x 10 fallback has 300 values, and all must be 255: a white
        // picture.
        EXPECT_EQ(cv::countNonZero(filter.backgroundImage().reshape(1) != 255), 0);
    }

    config.backgroundImagePath.clear();
    // An empty path means no picture, not a failed load, so the earlier picture goes and no
    // fallback takes its place.
    filter.setConfig(config);
    EXPECT_TRUE(filter.backgroundImage().empty());
}

// ---- pipeline -----------------------------------------------------------

TEST_F(FilterTest, DisabledReturnsTheVeryFrame)
{
    MLBackgroundFilter filter;
    Config config = blurPreset();
    filter.setConfig(config);
    // Makes sure there was a model to begin with; otherwise the null after disabling would prove
    // nothing.
    ASSERT_NE(filter.segmentationModel(), nullptr);
    config.enabled = false;
    filter.setConfig(config);
    EXPECT_EQ(filter.segmentationModel(), nullptr);
    const QVideoFrame input = frame(0);
    EXPECT_TRUE(filter.processFrame(input, {}) == input);
}

TEST_F(FilterTest, ModelTypeSwitchReplacesTheModelBlurChangeKeepsIt)
{
    const QString picture = writePicture("picture.png", { 40, 20 });
    MLBackgroundFilter filter;
    Config config = blurPreset(10);
    config.backgroundImagePath = picture;
    filter.setConfig(config);
    // Kept only to compare addresses. Once the type is switched it must no longer be dereferenced.
    const AbstractORTSegmentationModel* mediapipe = filter.segmentationModel();
    ASSERT_NE(mediapipe, nullptr);
    // In the order batch, height, width, channels. The height of 144 tells this model from the
    // square one that follows.
    EXPECT_EQ(mediapipe->inputShapes().at(0), (std::vector<int64_t> { 1, 144, 256, 3 }));

    // The same path with another size. A filter that compared paths only would keep the 40 x 20
    // picture.
    writePicture("picture.png", { 50, 30 });
    config.blurSize = 30;
    filter.setConfig(config);
    EXPECT_EQ(filter.segmentationModel(), mediapipe);
    EXPECT_EQ(filter.backgroundImage().size(), cv::Size(50, 30)) << "the picture is read again";

    config.modelType = MLProcessingInfo::SelfieSegmentation;
    filter.setConfig(config);
    ASSERT_NE(filter.segmentationModel(), nullptr);
    EXPECT_EQ(filter.segmentationModel()->inputShapes().at(0), (std::vector<int64_t> { 1, 256, 256, 3 }));

    LogCapture log;
    // A value outside the enum, as a damaged setting could hold. The earlier model must not stay
    // in use for it.
    config.modelType = static_cast<MLProcessingInfo::ModelType>(7);
    filter.setConfig(config);
    EXPECT_EQ(filter.segmentationModel(), nullptr);
    const auto unknown = log.withMessage("Requested unknown ORT segmentation model type.");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].level, flog::CRIT);
    EXPECT_EQ(unknown[0].field("type"), "invalid");
    EXPECT_EQ(unknown[0].field("preferHWExecution"), "yes");
    // Clears the report about the type, so the count below concerns the frame alone.
    log.clear();
    const QVideoFrame input = frame(0);
    EXPECT_TRUE(filter.processFrame(input, {}) == input);
    EXPECT_EQ(log.count("no segmentation model (nullptr)"), 1u);
}

TEST_F(FilterTest, SimilarPicturesAndTheUpdatePeriodSkipInference)
{
    // Settings, the frames to send given by their variant numbers, and how often the model must
    // run for them. Equal variants are equal pictures.
    struct Row {
        const char* name;
        double threshold;
        int period;
        std::vector<int> variants;
        int inferences;
    };
    // The two checks work together: a frame similar to the last one is dropped before the period
    // is counted. In the last row, 0, 1, 1, 2, 2, 3 counts as 0, 1, 2, 3; the model runs for the
    // first and for the third of those, which is 2 runs.
    const Row rows[] = {
        { "identical frames", 40, 1, { 0, 0 }, 1 },
        { "identical frames, check off", 0, 1, { 0, 0 }, 2 },
        // Model runs on the first (no masks yet), third, sixth and ninth.
        { "period 3", 40, 3, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 4 },
        { "period 3, repeated frames do not count", 40, 3, { 0, 1, 1, 2, 2, 3 }, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the filter, which keeps a pointer to it, so it is destroyed after the
        // filter.
        ProcessingTimeStats stats;
        MLBackgroundFilter filter;
        filter.setProcessingTimeStatsForTesting(&stats);
        Config config = blurPreset(10);
        config.imageSimilarityThreshold = row.threshold;
        config.maskUpdatePeriod = row.period;
        filter.setConfig(config);
        for (int variant : row.variants)
            filter.processFrame(frame(variant), {});
        EXPECT_EQ(laps(stats, "mask inference"), row.inferences);
        // A skipped inference saves only the mask. An output frame is still made for every input.
        EXPECT_EQ(laps(stats, "output image to frame conversion"), int(row.variants.size()));
    }
}

TEST_F(FilterTest, SizeChangeForcesAnUpdate)
{
    ProcessingTimeStats stats;
    MLBackgroundFilter filter;
    filter.setProcessingTimeStatsForTesting(&stats);
    Config config = blurPreset(10);
    config.maskUpdatePeriod = 3;
    // Covering 640 x 360 takes the scale 1.8: 720 x 360, with 40 columns cut from either side. The
    // border between red and blue thus stays in the middle.
    config.backgroundImagePath = writePicture("picture.png", { 400, 200 });
    filter.setConfig(config);
    filter.processFrame(frame(0), {});
    filter.processFrame(frame(1), {});
    // With a period of 3 the second frame still uses the mask of the first.
    EXPECT_EQ(laps(stats, "mask inference"), 1);
    const QVideoFrame small = filter.processFrame(frame(2, false, { 640, 360 }), {});
    EXPECT_EQ(laps(stats, "mask inference"), 2);
    EXPECT_EQ(small.size(), QSize(640, 360));
    // The mask is kept at the size of the frame, since it is mixed with it pixel by pixel.
    EXPECT_EQ(filter.foregroundMask().size(), cv::Size(640, 360));
    // The picture was fitted again: red left, blue right at the new size.
    const cv::Mat out = bgrOf(small);
    EXPECT_EQ(out.at<cv::Vec3b>(5, 5), cv::Vec3b(0, 0, 255));
    EXPECT_EQ(out.at<cv::Vec3b>(5, 634), cv::Vec3b(255, 0, 0));
}

TEST_F(FilterTest, AsynchronousBlurStartsFromTheSecondFrame)
{
    for (bool nv12 : { false, true }) {
        MLBackgroundFilter filter;
        Config config = blurPreset(30);
        config.asyncBackgroundProcessing = true;
        config.imageSimilarityThreshold = 0;
        filter.setConfig(config);
        const QVideoFrame first = filter.processFrame(frame(0, nv12), {});
        // The first frame has no earlier result to fall back on, so it must be blurred within the
        // call.
        EXPECT_EQ(filter.asyncBackgroundRunsForTesting(), 0);
        EXPECT_EQ(first.pixelFormat(), QVideoFrameFormat::Format_BGRA8888);
        for (int i = 1; i < 6; ++i) {
            const QVideoFrame out = filter.processFrame(frame(i, nv12), {});
            EXPECT_EQ(out.size(), QSize(1280, 720));
        }
        // One run for each of the five frames after the first.
        EXPECT_EQ(filter.asyncBackgroundRunsForTesting(), 5);

        // A blur size of 0 never goes to the pool.
        config.blurSize = 0;
        filter.setConfig(config);
        filter.processFrame(frame(7, nv12), {});
        // With nothing to blur, a trip to the pool would cost time for nothing, so the counter
        // must stand still although the asynchronous setting is still on.
        EXPECT_EQ(filter.asyncBackgroundRunsForTesting(), 5);
    }
}

TEST_F(FilterTest, ProcessorBlurRunsBesideTheInference)
{
    // The processor blur reads only the picture: it goes to the pool before
    // the inference with either setting (the asynchronous one takes over from
    // the second frame), but not with a blur size of 0.
    MLBackgroundFilter filter;
    Config config = blurPreset(30);
    config.preferOpenCL = false;
    config.imageSimilarityThreshold = 0;
    filter.setConfig(config);
    for (int i = 0; i < 3; ++i)
        filter.processFrame(frame(i), {});
    // Here the first frame counts too: its blur needs no mask, so it can go to the pool at once
    // and be finished within the same call.
    EXPECT_EQ(filter.blursBesideInferenceForTesting(), 3);
    EXPECT_EQ(filter.asyncBackgroundRunsForTesting(), 0);

    config.asyncBackgroundProcessing = true;
    filter.setConfig(config);
    for (int i = 3; i < 6; ++i)
        filter.processFrame(frame(i), {});
    EXPECT_EQ(filter.blursBesideInferenceForTesting(), 3);
    // All three frames run asynchronously, including the first one after the change. New settings
    // do not throw away what earlier frames left, so the filter does not start over with a first
    // frame.
    EXPECT_EQ(filter.asyncBackgroundRunsForTesting(), 3);

    config.asyncBackgroundProcessing = false;
    config.blurSize = 0;
    filter.setConfig(config);
    filter.processFrame(frame(6), {});
    EXPECT_EQ(filter.blursBesideInferenceForTesting(), 3);
}

TEST_F(FilterTest, BlurBesideTheInferenceWithoutAFreePoolThread)
{
    // Every thread of the pool busy elsewhere: the frame does the blur it
    // handed to the pool itself instead of waiting for a thread, and gives
    // the picture a free pool gives.
    Config config = blurPreset(30);
    config.preferOpenCL = false;
    config.imageSimilarityThreshold = 0;
    config.maskSimilarityThreshold = 0;
    // Gives the expected picture while the pool is still free. It has to run before the threads
    // are occupied.
    MLBackgroundFilter free;
    free.setConfig(config);
    const QVideoFrame expected = free.processFrame(frame(1), {});

    QThreadPool& pool = *QThreadPool::globalInstance();
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Counts the tasks that really hold a thread. Handing them to the pool is not enough, as they
    // might still be waiting in its queue.
    std::atomic<int> blocked { 0 };
    for (int i = 0; i < pool.maxThreadCount(); ++i) {
        pool.start([&] {
            ++blocked;
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
        });
    }
    // Until every thread is held, the filter's blur could still find a free one and the test would
    // miss its case.
    while (blocked.load() < pool.maxThreadCount())
        std::this_thread::yield();
    MLBackgroundFilter busy;
    busy.setConfig(config);
    // Returns although no pool thread can take the blur. If the call waited for one, the test
    // would hang here, since the threads are released only afterwards.
    const QVideoFrame made = busy.processFrame(frame(1), {});
    {
        // Changed under the lock, so a task cannot check the flag, miss the change and then go to
        // sleep after the notification.
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The tasks refer to the mutex, the condition and the flag on this stack, so they must end
    // before the test does. For the same reason nothing may leave the test early while they are
    // blocked.
    pool.waitForDone();
    EXPECT_EQ(busy.blursBesideInferenceForTesting(), 1);
    EXPECT_EQ(worstDifference(bgrOf(made), bgrOf(expected)), 0.0);
}

TEST_F(FilterTest, TemporalSmoothing)
{
    MLBackgroundFilter filter;
    Config config = blurPreset(10);
    config.imageSimilarityThreshold = 0;
    config.maskSimilarityThreshold = 0;
    filter.setConfig(config);

    // What the model and the refinement make of two different pictures.
    auto model = AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(true);
    ASSERT_NE(model, nullptr);
    // The mask of a picture without any blending: the model's output refined with the given steps.
    // The filter's masks can then be computed by hand from these.
    auto refined = [&](const cv::Mat& grey, const Config& steps) {
        cv::Mat bgr;
        cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
        cv::Mat raw;
        model->segment(bgr, raw);
        cv::Mat mask;
        MLBackgroundFilter::refineForegroundMaskNative(raw, bgr.size(), steps, mask);
        return mask;
    };
    const cv::Mat a = scene({ 1280, 720 }, 0, 225);
    cv::Mat b = scene({ 1280, 720 }, 3, 225);
    // Makes the two masks differ over a large area, so a missing or reversed blend cannot go
    // unnoticed.
    cv::rectangle(b, cv::Rect(50, 50, 350, 500), cv::Scalar(230), cv::FILLED); // a second person
    const cv::Mat first = refined(a, config);
    const cv::Mat second = refined(b, config);
    ASSERT_GT(worstDifference(first, second), 0.0);

    filter.processFrame(bgraFrame(a), {});
    // Without an earlier mask the first one is taken as it is.
    EXPECT_EQ(worstDifference(filter.foregroundMask(), first), 0.0);
    filter.processFrame(bgraFrame(b), {});
    cv::Mat expected;
    // The old mask has the weight 0.3 and the new one 0.7: a pixel going from 200 to 100 becomes
    // 60 + 70 = 130.
    cv::addWeighted(first, 0.3, second, 0.7, 0.0, expected);
    EXPECT_EQ(worstDifference(filter.foregroundMask(), expected), 0.0);

    // A frame refined as a whole picture (a dilation wider than the row by
    // row steps take), then one by rows again: each blends with the mask of
    // the frame before it.
    Config wide = config;
    // With the default kernel of 5 this makes 3.0 * 5 = 15 dilations, where the default makes one.
    wide.shrinkBeforeFeatheringFactor = 3.0;
    filter.setConfig(wide);
    filter.processFrame(bgraFrame(a), {});
    cv::Mat third;
    // Blends with the mask kept from the frame before, which was itself a blend, and not with the
    // raw result for that frame. An old mask therefore fades away over several frames.
    cv::addWeighted(expected, 0.3, refined(a, wide), 0.7, 0.0, third);
    EXPECT_EQ(worstDifference(filter.foregroundMask(), third), 0.0);
    // Changing the settings must not drop the kept mask: the next frame still blends with the
    // third.
    filter.setConfig(config);
    filter.processFrame(bgraFrame(b), {});
    cv::Mat fourth;
    cv::addWeighted(third, 0.3, second, 0.7, 0.0, fourth);
    EXPECT_EQ(worstDifference(filter.foregroundMask(), fourth), 0.0);
    filter.processFrame(bgraFrame(a), {});
    cv::Mat fifth;
    cv::addWeighted(fourth, 0.3, first, 0.7, 0.0, fifth);
    EXPECT_EQ(worstDifference(filter.foregroundMask(), fifth), 0.0);
}

TEST_F(FilterTest, BlurPresetKeepsThePersonAndBlursTheBackground)
{
    for (bool nv12 : { false, true }) {
        SCOPED_TRACE(nv12 ? "NV12" : "BGRA");
        MLBackgroundFilter filter;
        filter.setConfig(blurPreset(30));
        const QVideoFrame input = frame(0, nv12);
        const QVideoFrame output = filter.processFrame(input, {});
        ASSERT_FALSE(output == input);
        EXPECT_EQ(output.pixelFormat(), QVideoFrameFormat::Format_BGRA8888);
        EXPECT_EQ(output.size(), input.size());
        EXPECT_EQ(output.startTime(), 1000);
        EXPECT_EQ(output.endTime(), 34000);

        // What the converter made of the input, for comparison.
        cv::Mat converted;
        {
            // With blur 0 and no picture the background is the frame itself, so mixing changes
            // nothing and only the conversion remains. Comparing with this keeps conversion losses
            // of NV12 out of the result.
            MLBackgroundFilter plain;
            Config none = blurPreset(0);
            plain.setConfig(none);
            converted = bgrOf(plain.processFrame(input, {}));
        }
        const cv::Mat out = bgrOf(output);
        // Lies well inside the person, away from the feathered edge. There the mask is full and no
        // trace of the blur is permitted.
        const cv::Rect person(personCentre.x - 120, personCentre.y - 180, 240, 360);
        EXPECT_EQ(worstDifference(out(person), converted(person)), 0.0);
        const cv::Rect background(20, 20, 200, 200);
        cv::Scalar mean;
        cv::Scalar deviationOut;
        cv::Scalar deviationIn;
        cv::meanStdDev(out(background), mean, deviationOut);
        cv::meanStdDev(converted(background), mean, deviationIn);
        // Outside the person the pattern must have lost at least two thirds of its spread.
        EXPECT_LT(deviationOut[0], deviationIn[0] / 3);
    }
}

TEST_F(FilterTest, ReplacementPictureBehindThePerson)
{
    MLBackgroundFilter filter;
    Config config = blurPreset(0);
    // The same proportions as the frame, so the picture is scaled without a cut and changes from
    // red to blue at column 640.
    config.backgroundImagePath = writePicture("picture.png", { 1920, 1080 });
    filter.setConfig(config);
    const cv::Mat out = bgrOf(filter.processFrame(frame(0), {}));
    EXPECT_EQ(out.at<cv::Vec3b>(10, 10), cv::Vec3b(0, 0, 255));
    EXPECT_EQ(out.at<cv::Vec3b>(10, 1270), cv::Vec3b(255, 0, 0));
    // The person stays as it was sent, a grey of 225, without a tint from the picture behind it.
    EXPECT_EQ(out.at<cv::Vec3b>(personCentre.y, personCentre.x), cv::Vec3b(225, 225, 225));
}

TEST_F(FilterTest, FilteredFrameIsTheStagesComposed)
{
    // The pipeline mixes straight into the output frame from the BGRA
    // picture; the same frame built from the image stages over the BGR
    // picture, with the mask the filter kept, has the very same pixels.
    struct Row {
        const char* name;
        bool nv12;
        int blurSize;
        bool picture;
        bool openCL = true;
    };
    const Row rows[] = {
        { "blur 30", false, 30, false },
        { "blur 30, NV12", true, 30, false },
        { "no blur", false, 0, false },
        { "replacement picture", false, 0, true },
        { "replacement picture blurred", true, 10, true },
        { "blur 30 on the processor", false, 30, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MLBackgroundFilter filter;
        Config config = blurPreset(row.blurSize);
        config.preferOpenCL = row.openCL;
        if (row.picture)
            config.backgroundImagePath = writePicture("picture.png", { 1000, 1000 });
        filter.setConfig(config);
        const QVideoFrame input = frame(2, row.nv12);
        const QVideoFrame output = filter.processFrame(input, {});
        ASSERT_FALSE(output == input);

        cv::Mat bgra(720, 1280, CV_8UC4);
        // Uses the same converter as an independent copy of the input; the view receives the row
        // length and the total of 1280 * 720 * 4 bytes.
        VideoDataConverter::convertFrom(input, ARGBView(bgra.data, int(bgra.step), qint64(bgra.total() * 4)), {});
        cv::Mat bgr;
        cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
        // Taken from the filter rather than computed again, so a difference found below comes from
        // the background or the mixing and not from the model.
        const cv::Mat mask = filter.foregroundMask();
        ASSERT_EQ(mask.size(), bgr.size());
        cv::Mat background
            = row.picture ? MLBackgroundFilter::fitBackground(filter.backgroundImage(), bgr.size()) : bgr;
        if (row.blurSize > 0) {
            DataStore<cv::UMat> pool;
            cv::Mat blurred;
            // The factor 0.65 has to be the pipeline's own. Another one would blur a picture of
            // another size and the pixels would differ.
            MLBackgroundFilter::processBackground(background, mask, blurred, config, pool, 0.65);
            background = blurred;
        }
        EXPECT_EQ(worstDifference(bgrOf(output), composedByStages(bgr, background, mask)), 0.0);
        // A second handle to the same frame, needed because the output is const. No pixels are
        // copied.
        QVideoFrame readable = output;
        auto mapper = VideoFrameMapper::forReading(readable);
        // Lies directly on the mapped memory, so it is valid only while the mapper lives. The cast
        // is needed by the constructor; the view is only read.
        const cv::Mat view(
            720, 1280, CV_8UC4, const_cast<uchar*>(mapper.frame().bits(0)), size_t(mapper.frame().bytesPerLine(0)));
        cv::Mat alpha;
        cv::extractChannel(view, alpha, 3);
        // The output must be opaque everywhere, as a renderer could otherwise let something shine
        // through.
        EXPECT_EQ(cv::countNonZero(alpha != 255), 0);
    }
}

TEST_F(FilterTest, FrameReadInPlaceGivesWhatItsConvertedCopyGives)
{
    // A BGRA frame is read where it lies; the same picture in RGBA is
    // converted first. Over frames that follow each other (the mask blended
    // with the last one's), both give the very same pixels.
    for (const int blurSize : { 0, 30 }) {
        SCOPED_TRACE(blurSize);
        // Two filters, because each blends with its own last mask. One filter fed with both frames
        // would blend the second with the first.
        MLBackgroundFilter inPlace;
        MLBackgroundFilter converted;
        Config config = blurPreset(blurSize);
        config.imageSimilarityThreshold = 0;
        config.preferOpenCL = false;
        inPlace.setConfig(config);
        converted.setConfig(config);
        for (const int variant : { 0, 3, 6 }) {
            const QVideoFrame bgra = frame(variant);
            QVideoFrame rgba(QVideoFrameFormat(bgra.size(), QVideoFrameFormat::Format_RGBA8888));
            {
                // The block ends both mappings before the frames go to the filters.
                QVideoFrame source = bgra;
                auto from = VideoFrameMapper::forReading(source);
                auto to = VideoFrameMapper::forWriting(rgba);
                for (int y = 0; y < bgra.height(); ++y) {
                    // Rows are addressed by the length the frame reports, which may be larger than
                    // four times the width.
                    const uchar* in = from.frame().bits(0) + y * from.frame().bytesPerLine(0);
                    uchar* out = to.frame().bits(0) + y * to.frame().bytesPerLine(0);
                    for (int x = 0; x < bgra.width(); ++x) {
                        // Bytes 0 and 2 change places, blue and red; green and alpha stay. The
                        // picture is the same, only its layout differs.
                        out[4 * x] = in[4 * x + 2];
                        out[4 * x + 1] = in[4 * x + 1];
                        out[4 * x + 2] = in[4 * x];
                        out[4 * x + 3] = in[4 * x + 3];
                    }
                }
            }
            const QVideoFrame a = inPlace.processFrame(bgra, {});
            const QVideoFrame b = converted.processFrame(rgba, {});
            // Rules out the case where both filters merely passed their input on, which would
            // compare as equal as well.
            ASSERT_FALSE(a == bgra);
            EXPECT_EQ(worstDifference(bgrOf(a), bgrOf(b)), 0.0);
        }
    }
}

TEST_F(FilterTest, FrameHandedOutIsNotOverwrittenByTheNext)
{
    // The receiver may hold a frame while the next ones are filtered (a
    // renderer, a recorder): its pixels stay as they were handed out.
    for (bool async : { false, true }) {
        SCOPED_TRACE(async ? "asynchronous blur" : "synchronous blur");
        MLBackgroundFilter filter;
        Config config = blurPreset(30);
        config.asyncBackgroundProcessing = async;
        config.imageSimilarityThreshold = 0;
        filter.setConfig(config);
        const QVideoFrame input = frame(0);
        // The pixels as they are before anything is filtered, to show later that the input was
        // only read.
        const cv::Mat inputPixels = bgrOf(input);
        const QVideoFrame first = filter.processFrame(input, {});
        const cv::Mat firstPixels = bgrOf(first);
        // Keeps the later frames alive too, so several outputs are held at once and none of their
        // buffers may be used twice.
        std::vector<QVideoFrame> later;
        for (int i = 1; i < 4; ++i)
            later.push_back(filter.processFrame(frame(i * 3), {}));
        EXPECT_EQ(worstDifference(bgrOf(first), firstPixels), 0.0);
        EXPECT_EQ(worstDifference(bgrOf(input), inputPixels), 0.0);
        for (const QVideoFrame& next : later) {
            EXPECT_FALSE(next == first);
            // The later pictures differ from the first. Had one been written into its memory, the
            // comparison above would have shown it.
            EXPECT_GT(worstDifference(bgrOf(next), firstPixels), 0.0);
        }
    }
}

// ---- faults -------------------------------------------------------------

TEST_F(FilterTest, BadFramesPassOnUnfiltered)
{
    MLBackgroundFilter filter;
    auto now = MLBackgroundFilter::Clock::now();
    filter.setClockForTesting([&now] { return now; });
    filter.setConfig(blurPreset(30));

    struct Row {
        const char* name;
        QVideoFrame frame;
    };
    // Both variables refer to one frame. While it is mapped for writing through the second,
    // mapping it for reading through the first fails, which is what the filter will meet.
    QVideoFrame mappedElsewhere = frame(0);
    QVideoFrame writer = mappedElsewhere;
    ASSERT_TRUE(writer.map(QVideoFrame::WriteOnly));
    const Row rows[] = {
        { "0 x 0", QVideoFrame(QVideoFrameFormat(QSize(0, 0), QVideoFrameFormat::Format_BGRA8888)) },
        { "unsupported format", QVideoFrame(QVideoFrameFormat(QSize(64, 32), QVideoFrameFormat::Format_Y16)) },
        { "fails to map", mappedElsewhere },
        { "no frame", QVideoFrame() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        // Moves past the reporting interval of one second, so the failure of each row is logged
        // and not swallowed by the one before.
        now += std::chrono::seconds(2);
        EXPECT_TRUE(filter.processFrame(row.frame, {}) == row.frame);
        const auto records = log.records();
        ASSERT_FALSE(records.empty());
        EXPECT_TRUE(records.back().level == flog::ERRO || records.back().level == flog::WARN) << describe(records);
    }
    // Ended only after the table has run, as the third row depends on the mapping.
    writer.unmap();

    // Odd sizes are filtered.
    for (bool nv12 : { false, true }) {
        // NV12 keeps its colour at half the resolution, so odd sizes need rounding there. The
        // output must still have the exact size of the input.
        const QVideoFrame odd = frame(0, nv12, { 641, 481 });
        const QVideoFrame out = filter.processFrame(odd, {});
        EXPECT_EQ(out.size(), odd.size()) << nv12;
    }
}

TEST_F(FilterTest, FailuresAreReportedOnceASecond)
{
    MLBackgroundFilter filter;
    auto now = MLBackgroundFilter::Clock::now();
    filter.setClockForTesting([&now] { return now; });
    filter.setConfig(blurPreset(30));
    const QVideoFrame unsupported(QVideoFrameFormat(QSize(64, 32), QVideoFrameFormat::Format_Y16));

    LogCapture log;
    // Reads the log anew at each call and keeps only errors, so other messages do not disturb the
    // counts.
    auto errors = [&log] {
        std::vector<CapturedRecord> found;
        for (const auto& record : log.records())
            if (record.level == flog::ERRO)
                found.push_back(record);
        return found;
    };
    EXPECT_TRUE(filter.processFrame(unsupported, {}) == unsupported);
    ASSERT_EQ(errors().size(), 1u) << describe(log.records());
    EXPECT_EQ(errors()[0].message, "unsupported video frame pixel format");
    EXPECT_EQ(errors()[0].field("pixelFormat"), "Format_Y16");
    // Counts the frames passed on since the last report, this one included.
    EXPECT_EQ(errors()[0].field("framesPassedOn"), "1");
    // Four more failures at 0.2, 0.4, 0.6 and 0.8 seconds, all within the interval: they are
    // counted but not logged.
    for (int i = 0; i < 4; ++i) {
        now += std::chrono::milliseconds(200);
        filter.processFrame(unsupported, {});
    }
    EXPECT_EQ(errors().size(), 1u);
    // Now exactly one second after the first report, which is enough for the next. It accounts for
    // the four silent frames and this one, hence 5.
    now += std::chrono::milliseconds(200);
    filter.processFrame(unsupported, {});
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[1].field("framesPassedOn"), "5");

    // The video goes on.
    const QVideoFrame good = frame(0);
    EXPECT_EQ(filter.processFrame(good, {}).pixelFormat(), QVideoFrameFormat::Format_BGRA8888);
    // The same frame once more: even when the picture is unchanged, a filtered frame is returned
    // and not the input.
    EXPECT_FALSE(filter.processFrame(good, {}) == good);
}

TEST_F(FilterTest, CorruptModelIsRetriedAtTheNextConfig)
{
    // Placed under the name by which the default model type is looked up, so the file is found and
    // fails only when it is loaded.
    QFile::copy(":/test_models/corrupt.onnx", dir.filePath("mediapipe.onnx"));
    AbstractORTSegmentationModel::setModelFolder(dir.path());
    LogCapture log;
    MLBackgroundFilter filter;
    Config config = blurPreset(30);
    filter.setConfig(config);
    EXPECT_EQ(filter.segmentationModel(), nullptr);
    const auto failed = log.withMessage("failed to create segmentation model");
    ASSERT_EQ(failed.size(), 1u) << describe(log.records());
    EXPECT_EQ(failed[0].level, flog::ERRO);
    EXPECT_FALSE(failed[0].field("error").empty());
    const QVideoFrame input = frame(0);
    // Without a model the input itself goes out, so the video continues unfiltered.
    EXPECT_TRUE(filter.processFrame(input, {}) == input);
    EXPECT_EQ(log.count("no segmentation model (nullptr)"), 1u);

    AbstractORTSegmentationModel::setModelFolder(":/test_models");
    // A setting that has nothing to do with the model. The next configuration must nevertheless
    // try again to create the missing model, now from the good folder.
    config.blurSize = 10;
    filter.setConfig(config);
    EXPECT_NE(filter.segmentationModel(), nullptr);
    EXPECT_FALSE(filter.processFrame(input, {}) == input);
}
