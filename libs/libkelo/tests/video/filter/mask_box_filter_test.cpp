// The mask's box filter against OpenCV's normalised boxFilter with the
// mirrored border it replaces.
#include "video/filter/mask_box_filter.h"

#include "instruction_sets.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace {

cv::Mat openCVBox(const cv::Mat& source, cv::Size kernel)
{
    cv::Mat out;
    cv::boxFilter(source, out, -1, kernel, cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
    return out;
}

} // namespace

TEST(MaskBoxFilter, EqualsOpenCVsBoxFilter)
{
    forEachInstructionSet([&] {
        // The feathering's kernels, up to and beyond the 256 pixels summed in 16
        // bits; pictures narrower than a vector step, with a tail, and smaller
        // than the kernel; noise and a binary mask, in place and not.
        struct Row {
            int width, height;
            cv::Size kernel;
        };
        const Row rows[] = {
            { 1280, 720, { 5, 5 } }, // the default feathering on the camera picture
            { 1280, 720, { 3, 3 } },
            { 37, 23, { 15, 15 } }, // 225 pixels, the largest in 16 bits
            { 37, 23, { 17, 17 } }, // beyond: OpenCV's own
            { 37, 23, { 1, 1 } },
            { 37, 23, { 7, 3 } },
            { 5, 4, { 9, 9 } },
            { 2, 3, { 3, 5 } },
            { 1, 1, { 3, 3 } },
            { 333, 187, { 17, 1 } }, // the widest kernel whose uniform columns are skipped
            { 333, 187, { 19, 3 } },
        };
        // Noise, a binary mask of noise, and a person's binary mask: wide
        // areas of 0 and of 255 with edges between them.
        const char* const kinds[] = { "noise", "binary", "shapes" };
        for (const Row& row : rows) {
            for (const char* kind : kinds) {
                SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " kernel " << row.kernel << " "
                                                << kind);
                cv::Mat source(row.height, row.width, CV_8UC1);
                cv::RNG(5).fill(source, cv::RNG::UNIFORM, 0, 256);
                if (kind == kinds[1])
                    source = source > 128;
                if (kind == kinds[2]) {
                    source.setTo(0);
                    cv::ellipse(source, cv::Point(row.width / 2, row.height * 3 / 5),
                        cv::Size(row.width / 6 + 1, row.height / 3 + 1), 0, 0, 360, cv::Scalar(255), cv::FILLED);
                    cv::rectangle(source, cv::Rect(0, 0, row.width / 7 + 1, row.height), cv::Scalar(255), cv::FILLED);
                }
                const cv::Mat expected = openCVBox(source, row.kernel);
                cv::Mat out;
                filter::maskBoxFilter(source, out, row.kernel);
                EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0.0);
                cv::Mat inPlace = source.clone();
                filter::maskBoxFilter(inPlace, inPlace, row.kernel);
                EXPECT_EQ(cv::norm(inPlace, expected, cv::NORM_INF), 0.0);
            }
        }
    });
}

TEST(MaskBoxFilter, RefusesEvenAndEmptyKernels)
{
    const cv::Mat source(8, 8, CV_8UC1, cv::Scalar(9));
    cv::Mat out;
    EXPECT_THROW(filter::maskBoxFilter(source, out, { 4, 3 }), std::invalid_argument);
    EXPECT_THROW(filter::maskBoxFilter(source, out, { 3, 0 }), std::invalid_argument);
}
