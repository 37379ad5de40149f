// The OpenCL masked blur against a processor reference of its formula, its
// refusals, and the loader that assembles the kernel sources. Runs twice in
// CI: with the OpenCL driver (pocl's processor device) and with OpenCV's
// OpenCL disabled, where the blur must refuse quietly.
#include "log_capture.h"
#include "video/filter/ocl_code_loader.h"
#include "video/filter/opencv_ocl_processing.h"
#include "video/filter/opencv_utils.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// One pass of the kernel's formula on the processor.
cv::Mat referencePass(const cv::Mat& source, const cv::Mat& mask, bool horizontal, int radius, float intensity)
{
    cv::Mat out(source.size(), CV_8UC3);
    const int width = source.cols;
    const int height = source.rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = horizontal ? x : y;
            const int length = horizontal ? width : height;
            float sum[3] = { 0, 0, 0 };
            float weights = 0;
            // The window is cut off at the picture's edges instead of inventing pixels outside it:
            // at c = 0 with radius 6 it covers 0 to 6.
            for (int i = std::max(0, c - radius); i <= std::min(length - 1, c + radius); ++i) {
                const int nx = horizontal ? i : x;
                const int ny = horizontal ? y : i;
                // The weight falls linearly with distance. Radius 3 gives 0, 1, 2, 3, 2, 1, 0, so
                // the two ends of the window add nothing.
                const float d = float(radius - std::abs(i - c));
                // The mask counts against a neighbour: 0 gives full weight, 255 gives none, and a
                // soft value such as 51 gives 0.8.
                const float m = 1.0f - float(mask.at<uint8_t>(ny, nx)) / 255.0f;
                const float w = m * d;
                if (w <= 0)
                    continue;
                const cv::Vec3b& p = source.at<cv::Vec3b>(ny, nx);
                // The intensity scales the colours but not the weights, so it darkens the result
                // instead of cancelling out: an even 200 at 0.5 becomes 100.
                for (int k = 0; k < 3; ++k)
                    sum[k] += float(p[k]) * intensity * w;
                weights += w;
            }
            cv::Vec3b& o = out.at<cv::Vec3b>(y, x);
            for (int k = 0; k < 3; ++k) {
                // Without any weight there is nothing to divide by, so the pixel keeps its source
                // colour, and the intensity is not applied to it.
                const float value = weights > 0 ? sum[k] / weights : float(source.at<cv::Vec3b>(y, x)[k]);
                // The cast cuts the fraction off, so 99.9 is stored as 99. The clamp matters for
                // an intensity above 1, which could pass 255.
                o[k] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

cv::Mat reference(const cv::Mat& image, const cv::Mat& mask, int radius, float intensity)
{
    // The vertical pass runs first and the horizontal pass reads its 8-bit result, both under the
    // same mask. The order is part of the reference, because the first pass already cuts fractions
    // off.
    return referencePass(referencePass(image, mask, false, radius, intensity), mask, true, radius, intensity);
}

// Takes the width first, while cv::Mat takes rows first. The default seed makes calls of the same
// size and type return the same picture; pass another seed where image and mask should not be
// related.
cv::Mat noise(int width, int height, int type, uint64_t seed = 99)
{
    cv::Mat picture(height, width, type);
    cv::RNG rng(seed);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

double worstDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double worst = 0;
    // Viewing the channels as one plane makes the result the largest difference in any channel of
    // any pixel.
    cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
    return worst;
}

bool openCLPresent() { return OpencvOclProcessing::deviceAvailable(); }

class OclBlur : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!openCLPresent())
            GTEST_SKIP() << "no OpenCL device";
        // The capture starts before instance() is called, so what is logged while the holder is
        // built can be shown if it turns out not ready.
        LogCapture log;
        ASSERT_TRUE(OpencvOclProcessing::instance().isReady()) << describe(log.records());
    }

    // The blur of |image| under |mask| through the kernel; fails the test when
    // the blur refuses.
    cv::Mat blur(const cv::Mat& image, const cv::Mat& mask, int radius, float intensity)
    {
        cv::UMat output;
        EXPECT_TRUE(OpencvOclProcessing::instance().applySepAlphaWeightedBlur(
            image.getUMat(cv::ACCESS_READ), mask.getUMat(cv::ACCESS_READ), output, radius, intensity));
        // The mapped view belongs to the local output, so the caller gets a copy that outlives it.
        return output.getMat(cv::ACCESS_READ).clone();
    }
};

} // namespace

TEST_F(OclBlur, MatchesTheProcessorReference)
{
    struct Row {
        const char* name;
        cv::Mat mask;
        int radius;
        float intensity;
    };
    // This is 96 wide and 64 high; the masks below name the same size rows first, as 64, 96.
    const cv::Mat image = noise(96, 64, CV_8UC3);
    cv::Mat person(64, 96, CV_8UC1, cv::Scalar(0));
    cv::ellipse(person, cv::Point(48, 32), cv::Size(20, 25), 0, 0, 360, cv::Scalar(255), cv::FILLED);
    // Radius 120 is larger than both sides, so the window spans a whole row or column and the cut
    // at both edges is tested at once.
    const Row rows[] = {
        { "background everywhere", cv::Mat(64, 96, CV_8UC1, cv::Scalar(0)), 6, 1.0f },
        { "person in the middle", person, 6, 1.0f },
        { "soft mask", noise(96, 64, CV_8UC1, 7), 4, 1.0f },
        { "radius beyond the picture", cv::Mat(64, 96, CV_8UC1, cv::Scalar(0)), 120, 1.0f },
        { "half intensity", cv::Mat(64, 96, CV_8UC1, cv::Scalar(0)), 5, 0.5f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One level of difference is allowed: where a value lies close to a whole number, a tiny
        // difference in float arithmetic can change the stored byte by one.
        EXPECT_LE(worstDifference(blur(image, row.mask, row.radius, row.intensity),
                      reference(image, row.mask, row.radius, row.intensity)),
            1.0);
    }
}

TEST_F(OclBlur, EdgeCasesOfTheFormula)
{
    const cv::Mat image = noise(64, 48, CV_8UC3);
    const cv::Mat person(48, 64, CV_8UC1, cv::Scalar(255));
    const cv::Mat background(48, 64, CV_8UC1, cv::Scalar(0));

    // No neighbour has weight: every pixel keeps its colour.
    EXPECT_EQ(worstDifference(blur(image, person, 8, 1.0f), image), 0.0);
    // Radius 1: the only neighbour with weight is the pixel itself.
    EXPECT_EQ(worstDifference(blur(image, background, 1, 1.0f), image), 0.0);
    // At radius 0 the pixel's own weight is 0 as well, so the colour survives through the fallback
    // for pixels without weight.
    EXPECT_EQ(worstDifference(blur(image, background, 0, 1.0f), image), 0.0);

    // Half intensity in each pass: about a quarter of the plain blur.
    const cv::Mat grey(48, 64, CV_8UC3, cv::Scalar(200, 120, 40));
    const cv::Mat quarter = blur(grey, background, 5, 0.5f);
    // The grey picture is even, so the weights cancel and only the intensity is left: 200 goes to
    // 100 in the first pass and to 50 in the second, 120 ends at 30 and 40 at 10.
    for (const cv::Vec3b& pixel : cv::Mat_<cv::Vec3b>(quarter)) {
        EXPECT_NEAR(pixel[0], 50, 1);
        EXPECT_NEAR(pixel[1], 30, 1);
        EXPECT_NEAR(pixel[2], 10, 1);
    }

    // A background pixel next to the person takes its colour from the
    // background only.
    cv::Mat split(48, 64, CV_8UC3, cv::Scalar(0, 0, 0));
    // Columns 32 to 63 are white here and are marked as person in the mask below, so any white
    // that leaks into the background shows up.
    split(cv::Rect(32, 0, 32, 48)).setTo(cv::Scalar(255, 255, 255));
    cv::Mat mask(48, 64, CV_8UC1, cv::Scalar(0));
    mask(cv::Rect(32, 0, 32, 48)).setTo(255);
    // By the reference formula, the vertical pass leaves column 33 white, as that whole column is
    // masked. The horizontal pass then finds weight only in the black columns 28 to 31, with 1, 2,
    // 3 and 4, so the pixel turns black.
    const cv::Mat blurred = blur(split, mask, 6, 1.0f);
    EXPECT_EQ(blurred.at<cv::Vec3b>(20, 31), cv::Vec3b(0, 0, 0));
    // A person pixel closer than the radius to the background takes the
    // background's colour.
    EXPECT_EQ(blurred.at<cv::Vec3b>(20, 33), cv::Vec3b(0, 0, 0));
}

TEST_F(OclBlur, RefusesWrongTypesAndSizes)
{
    LogCapture log;
    cv::UMat output;
    const cv::UMat image = noise(640, 360, CV_8UC3).getUMat(cv::ACCESS_READ);
    auto& processing = OpencvOclProcessing::instance();

    // Each of the three calls breaks one rule: a mask with three channels, an image with four,
    // then correct types with a mask of half the size.
    EXPECT_FALSE(processing.applySepAlphaWeightedBlur(
        image, noise(640, 360, CV_8UC3).getUMat(cv::ACCESS_READ), output, 5, 1.0f));
    EXPECT_FALSE(processing.applySepAlphaWeightedBlur(noise(640, 360, CV_8UC4).getUMat(cv::ACCESS_READ),
        noise(640, 360, CV_8UC1).getUMat(cv::ACCESS_READ), output, 5, 1.0f));
    EXPECT_FALSE(processing.applySepAlphaWeightedBlur(
        image, noise(320, 180, CV_8UC1).getUMat(cv::ACCESS_READ), output, 5, 1.0f));

    const auto types = log.withMessage("Unexpected cv::Mat type");
    // The third call passes both type checks, so it adds no type record. The records are in the
    // order of the calls.
    ASSERT_EQ(types.size(), 2u) << describe(log.records());
    EXPECT_EQ(types[0].level, flog::CRIT);
    EXPECT_EQ(types[0].field("name"), "mask");
    EXPECT_EQ(types[0].field("expected"), "CV_8UC1");
    EXPECT_EQ(types[0].field("actual"), "CV_8UC3");
    EXPECT_EQ(types[1].field("name"), "image");
    EXPECT_EQ(types[1].field("expected"), "CV_8UC3");
    EXPECT_EQ(types[1].field("actual"), "CV_8UC4");
    const auto sizes = log.withMessage("Unexpected cv::Mat size mismatch");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].level, flog::CRIT);
    EXPECT_EQ(sizes[0].field("mat1"), "image");
    EXPECT_EQ(sizes[0].field("mat2"), "mask");
    // Sizes are logged width first, the other way round from a cv::Mat's rows and columns.
    EXPECT_EQ(sizes[0].field("size1"), "QSize[640x360]");
    EXPECT_EQ(sizes[0].field("size2"), "QSize[320x180]");
    EXPECT_EQ(keysOf(sizes[0]).at(1), "obj");
}

TEST_F(OclBlur, OutputEndsAtTheImagesSize)
{
    const cv::UMat image = noise(640, 360, CV_8UC3).getUMat(cv::ACCESS_READ);
    const cv::UMat mask = cv::Mat(360, 640, CV_8UC1, cv::Scalar(0)).getUMat(cv::ACCESS_READ);
    cv::UMat empty;
    ASSERT_TRUE(OpencvOclProcessing::instance().applySepAlphaWeightedBlur(image, mask, empty, 3, 1.0f));
    EXPECT_EQ(empty.size(), cv::Size(640, 360));
    EXPECT_EQ(empty.type(), CV_8UC3);
    // Starts with the wrong size and a visible colour, so an output that is not reallocated, or is
    // only partly written, differs from the one that started empty.
    cv::UMat small(100, 100, CV_8UC3, cv::Scalar(1, 2, 3));
    ASSERT_TRUE(OpencvOclProcessing::instance().applySepAlphaWeightedBlur(image, mask, small, 3, 1.0f));
    EXPECT_EQ(small.size(), cv::Size(640, 360));
    EXPECT_EQ(worstDifference(small.getMat(cv::ACCESS_READ), empty.getMat(cv::ACCESS_READ)), 0.0);
}

// This is not an OclBlur test, because that fixture skips exactly when there is no device.
TEST(OclBlurWithoutOpenCL, RefusesQuietly)
{
    if (openCLPresent())
        GTEST_SKIP() << "OpenCL present";
    LogCapture log;
    cv::UMat output;
    EXPECT_FALSE(OpencvOclProcessing::instance().isReady());
    // Types and sizes are valid here, so the absent device is the reason left for the refusal.
    EXPECT_FALSE(
        OpencvOclProcessing::instance().applySepAlphaWeightedBlur(noise(64, 48, CV_8UC3).getUMat(cv::ACCESS_READ),
            noise(64, 48, CV_8UC1).getUMat(cv::ACCESS_READ), output, 3, 1.0f));
    // Unlike a wrong type or size, a missing device leaves no record at all, at any level.
    EXPECT_TRUE(log.records().empty()) << describe(log.records());
}

TEST(OclCodeLoader, ShippedKernelResolvesItsInclude)
{
    const auto utils = OclCodeLoader::loadFileToString(QStringLiteral(":/opencl_kernels/utils.cl"));
    const auto kernel = OclCodeLoader::loadFileToString(QStringLiteral(":/opencl_kernels/masked_1d_blur.cl"));
    ASSERT_TRUE(utils && kernel);
    // The checks below rest on the include being the very first line: only then does the assembled
    // text start with the included file.
    ASSERT_TRUE(kernel->startsWith(QStringLiteral("#include \"utils.cl\"\n")));

    OclCodeLoader loader(QStringLiteral(":/opencl_kernels"));
    const auto assembled = loader.loadCodeFromFile(QStringLiteral("masked_1d_blur.cl"));
    ASSERT_TRUE(assembled);
    EXPECT_FALSE(assembled->contains(QStringLiteral("#include")));
    EXPECT_TRUE(assembled->startsWith(*utils));
    // The include line and the line break after it are replaced.
    const qsizetype includeLine = QStringLiteral("#include \"utils.cl\"\n").size();
    // The included file's own final line break is part of its size, so the replaced line break is
    // not added back.
    EXPECT_EQ(assembled->size(), kernel->size() - includeLine + utils->size());
    EXPECT_TRUE(assembled->contains(QStringLiteral("__kernel void masked1DBlur")));
}

TEST(OclCodeLoader, IncludesAreReadOnceAndMissingOnesRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ASSERT inside the lambda returns from the lambda only, so after a failed write the test
    // itself goes on. The file is closed when the lambda ends, which puts the text on disk before
    // the loader reads it.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("common.cl", "int common(void) { return 1; }\n");
    // Includes the same file twice, the second time indented and with trailing spaces. Both places
    // receive the text, as there is no include guard.
    write("a.cl", "#include \"common.cl\"\nint a(void) { return common(); }\n  #include \"common.cl\"  \n");
    // The first include can be resolved and the other two cannot, so the logged list shows that
    // only the failed names are reported, in source order.
    write("broken.cl", "#include \"common.cl\"\n#include \"missing.cl\"\n#include \"gone.cl\"\nint b;\n");

    LogCapture log;
    OclCodeLoader loader(dir.path());
    const auto a = loader.loadCodeFromFile("a.cl");
    ASSERT_TRUE(a);
    // A match takes the white space up to a line end with it: the first
    // include keeps its line break, the indented last one takes its own.
    EXPECT_EQ(
        *a, "int common(void) { return 1; }\n\nint a(void) { return common(); }\nint common(void) { return 1; }\n");

    // Cached: a changed file is not read again by the same loader.
    write("common.cl", "changed\n");
    EXPECT_EQ(loader.loadCodeFromFile("a.cl"), a);

    EXPECT_FALSE(loader.loadCodeFromFile("broken.cl"));
    const auto unresolved = log.withMessage("Failed to resolve includes in OpenCL source file");
    ASSERT_EQ(unresolved.size(), 1u) << describe(log.records());
    EXPECT_EQ(unresolved[0].level, flog::CRIT);
    EXPECT_EQ(keysOf(unresolved[0]).at(1), "obj");
    EXPECT_EQ(unresolved[0].field("fileName"), "broken.cl");
    EXPECT_EQ(unresolved[0].field("unresolvedIncludes"), "[missing.cl,gone.cl]");
    const auto open = log.withMessage("Failed to open file for reading");
    // Each missing file logs its own failed open, while the source that includes them is reported
    // once with both names.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].field("filePath"), dir.filePath("missing.cl").toStdString());
    EXPECT_FALSE(open[0].field("error").empty());
}

TEST(OpencvUtils, TypeNamesAndPictures)
{
    EXPECT_EQ(cvTypeToString(CV_8UC3), "CV_8UC3");
    EXPECT_EQ(cvTypeToString(CV_8UC1), "CV_8UC1");
    EXPECT_EQ(cvTypeToString(CV_32FC2), "CV_32FC2");
    EXPECT_EQ(cvTypeToString(CV_16FC4), "CV_16FC4");

    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const cv::Mat mat = qImageToMat(image);
    ASSERT_EQ(mat.type(), CV_8UC3);
    ASSERT_EQ(mat.size(), cv::Size(3, 2));
    // at() takes the row first, so this is the bottom right pixel of the 3x2 picture. Red 10,
    // green 20, blue 30 come back in blue, green, red order.
    EXPECT_EQ(mat.at<cv::Vec3b>(1, 2), cv::Vec3b(30, 20, 10));

    // Starts with text in it, so a failed load that leaves the string untouched is noticed.
    QString error = "old";
    EXPECT_TRUE(loadImageAsMat("/nonexistent/picture.png", &error).empty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, "old");
}
