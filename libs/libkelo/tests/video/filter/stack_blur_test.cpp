// The own stack blur against a straightforward reference: the separable
// triangle kernel with the border replicated, summed pixel by pixel.
#include "video/filter/stack_blur.h"

#include "instruction_sets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace {

// One axis of the triangle blur: weights r + 1 - |k| for |k| <= r, border
// pixels repeated, rounded to the nearest integer.
cv::Mat referenceAxis(const cv::Mat& source, int kernel, bool horizontal)
{
    const int r = kernel / 2;
    cv::Mat out(source.size(), source.type());
    const int channels = source.channels();
    for (int y = 0; y < source.rows; ++y) {
        for (int x = 0; x < source.cols; ++x) {
            for (int c = 0; c < channels; ++c) {
                double sum = 0;
                double weights = 0;
                for (int k = -r; k <= r; ++k) {
                    const int sx = horizontal ? std::clamp(x + k, 0, source.cols - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + k, 0, source.rows - 1);
                    const double w = r + 1 - std::abs(k);
                    sum += w * source.ptr<uint8_t>(sy)[sx * channels + c];
                    weights += w;
                }
                out.ptr<uint8_t>(y)[x * channels + c] = static_cast<uint8_t>(std::lround(sum / weights));
            }
        }
    }
    return out;
}

cv::Mat reference(const cv::Mat& source, cv::Size kernel)
{
    return referenceAxis(referenceAxis(source, kernel.width, true), kernel.height, false);
}

cv::Mat noise(int width, int height, int type)
{
    cv::Mat picture(height, width, type);
    cv::RNG rng(1234);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

} // namespace

TEST(StackBlur, MatchesTheTriangleReferenceWithinOne)
{
    struct Row {
        int width, height, type;
        cv::Size kernel;
    };
    const Row rows[] = {
        { 40, 30, CV_8UC1, { 1, 1 } },
        { 40, 30, CV_8UC3, { 1, 1 } },
        { 40, 30, CV_8UC1, { 3, 3 } },
        { 40, 30, CV_8UC3, { 3, 3 } },
        { 64, 48, CV_8UC1, { 11, 11 } },
        { 64, 48, CV_8UC3, { 11, 11 } },
        { 90, 70, CV_8UC1, { 61, 61 } },
        { 90, 70, CV_8UC3, { 61, 61 } },
        { 90, 70, CV_8UC3, { 31, 1 } },
        { 90, 70, CV_8UC1, { 1, 31 } },
        // Larger than the picture in both directions.
        { 12, 9, CV_8UC1, { 61, 61 } },
        { 12, 9, CV_8UC3, { 61, 41 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " channels " << CV_MAT_CN(row.type)
                                        << " kernel " << row.kernel);
        const cv::Mat source = noise(row.width, row.height, row.type);
        cv::Mat blurred;
        filter::stackBlur(source, blurred, row.kernel);
        ASSERT_EQ(blurred.size(), source.size());
        ASSERT_EQ(blurred.type(), source.type());
        cv::Mat difference;
        cv::absdiff(blurred, reference(source, row.kernel), difference);
        double worst = 0;
        cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
        EXPECT_LE(worst, 1.0);
        if (row.kernel == cv::Size(1, 1)) {
            EXPECT_EQ(cv::norm(blurred, source, cv::NORM_INF), 0.0);
        }
    }
}

TEST(StackBlur, InPlaceAndOwnImplementationAgree)
{
    cv::Mat picture = noise(50, 40, CV_8UC3);
    cv::Mat expected;
    filter::ownStackBlur(picture, expected, { 9, 9 });
    filter::stackBlur(picture, picture, { 9, 9 });
    cv::Mat difference;
    cv::absdiff(picture, expected, difference);
    double worst = 0;
    cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
    EXPECT_LE(worst, 1.0);
}

TEST(StackBlur, RefusesWhatItCannotBlur)
{
    cv::Mat out;
    EXPECT_THROW(filter::stackBlur(noise(8, 8, CV_8UC4), out, { 3, 3 }), std::invalid_argument);
    EXPECT_THROW(filter::stackBlur(noise(8, 8, CV_8UC1), out, { 4, 3 }), std::invalid_argument);
    EXPECT_THROW(filter::stackBlur(noise(8, 8, CV_8UC1), out, { 3, 0 }), std::invalid_argument);
}

TEST(StackBlur, OwnBlurEqualsTheReferenceForEveryKernelRange)
{
    forEachInstructionSet([&] {
        // The running sums are kept and divided four ways depending on the
        // weight sum (r + 1)^2: in 16 bits up to 256 (kernel 31), single
        // precision below 2^14, a multiply and shift below 2^22, a division
        // beyond. Each range meets the reference exactly, and so do the layouts
        // the passes treat apart: one axis only, in place, a view into a larger
        // picture, fewer rows than a band, and for one and three channels the
        // blocks of sixteen rows by sixteen positions with the rows and positions
        // left over, in one band of rows and in several.
        struct Row {
            const char* name;
            int width, height, type;
            cv::Size kernel;
            bool inPlace;
            bool view;
        };
        const Row rows[] = {
            { "both axes", 83, 61, CV_8UC3, { 31, 31 }, false, false },
            { "both axes in place", 83, 61, CV_8UC3, { 31, 17 }, true, false },
            { "horizontal in place", 50, 20, CV_8UC3, { 21, 1 }, true, false },
            { "vertical in place", 50, 40, CV_8UC1, { 1, 21 }, true, false },
            { "view, both axes", 70, 50, CV_8UC3, { 15, 9 }, false, true },
            { "view, vertical in place", 70, 50, CV_8UC3, { 1, 9 }, true, true },
            { "fewer rows than a band", 40, 3, CV_8UC1, { 7, 3 }, false, false },
            { "one channel, both axes", 71, 37, CV_8UC1, { 13, 9 }, false, false },
            { "one channel, view, horizontal in place", 53, 33, CV_8UC1, { 11, 1 }, true, true },
            { "three channels, blocks only", 64, 32, CV_8UC3, { 9, 5 }, false, false },
            { "several bands, three channels", 45, 150, CV_8UC3, { 29, 5 }, false, false },
            { "several bands, one channel, in place", 77, 141, CV_8UC1, { 3, 31 }, true, false },
            { "smallest 32-bit kernel", 83, 61, CV_8UC3, { 33, 33 }, false, false },
            { "largest single-precision kernel", 300, 4, CV_8UC3, { 253, 1 }, false, false },
            { "smallest multiply-shift kernel", 300, 4, CV_8UC3, { 255, 1 }, false, false },
            { "multiply-shift, vertical", 3, 700, CV_8UC1, { 1, 601 }, false, false },
            { "division", 4200, 2, CV_8UC1, { 4095, 1 }, false, false },
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const cv::Mat whole = noise(row.width + 10, row.height + 6, row.type);
            const cv::Rect area = row.view ? cv::Rect(5, 3, row.width, row.height) : cv::Rect(0, 0, row.width, row.height);
            const cv::Mat source = whole(area).clone();
            cv::Mat blurred;
            if (row.view) {
                cv::Mat picture = whole.clone();
                cv::Mat view = picture(cv::Rect(5, 3, row.width, row.height));
                if (row.inPlace) {
                    filter::ownStackBlur(view, view, row.kernel);
                    blurred = view.clone();
                } else {
                    filter::ownStackBlur(view, blurred, row.kernel);
                }
                // Nothing outside the view is touched.
                cv::Mat outside = picture.clone();
                whole(cv::Rect(5, 3, row.width, row.height)).copyTo(outside(cv::Rect(5, 3, row.width, row.height)));
                EXPECT_EQ(cv::norm(outside, whole, cv::NORM_INF), 0.0);
            } else if (row.inPlace) {
                blurred = source.clone();
                filter::ownStackBlur(blurred, blurred, row.kernel);
            } else {
                filter::ownStackBlur(source, blurred, row.kernel);
            }
            ASSERT_EQ(blurred.size(), source.size());
            EXPECT_EQ(cv::norm(blurred, reference(source, row.kernel), cv::NORM_INF), 0.0);
        }
    });
}
