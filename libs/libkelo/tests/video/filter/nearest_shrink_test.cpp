// Nearest-neighbour shrinking without alpha against OpenCV's resize followed
// by the conversion to BGR.
#include "video/filter/nearest_shrink.h"

#include "instruction_sets.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

TEST(NearestShrink, PicksThePixelsOpenCVsResizePicks)
{
    // The body runs once per instruction set, so each code path has to give the same pixels as
    // OpenCV.
    forEachInstructionSet([&] {
        struct Row {
            int width, height;
            double scale;
        };
        const Row rows[] = {
            { 1280, 720, 0.65 }, // the pipeline's camera picture
            { 1920, 1080, 0.65 }, { 101, 77, 0.65 }, // sizes that do not divide
            { 33, 19, 0.3 }, { 7, 5, 0.5 }, { 640, 480, 1.0 }, { 3, 3, 0.2 }, // down to a single pixel
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " by " << row.scale);
            cv::Mat source(row.height, row.width, CV_8UC4);
            // The fixed seed repeats the same picture on each run. The upper bound is exclusive,
            // so bytes from 0 to 255 occur.
            cv::RNG(77).fill(source, cv::RNG::UNIFORM, 0, 256);
            cv::Mat shrunk;
            // With an empty size, resize derives the output from the scale: 1280x720 by 0.65 gives
            // 832x468, and 3x3 by 0.2 rounds 0.6 up to one pixel.
            cv::resize(source, shrunk, cv::Size(), row.scale, row.scale, cv::INTER_NEAREST);
            cv::Mat expected;
            cv::cvtColor(shrunk, expected, cv::COLOR_BGRA2BGR);
            cv::Mat out;
            filter::shrinkNearestDroppingAlpha(source, out, row.scale);
            ASSERT_EQ(out.type(), CV_8UC3);
            ASSERT_EQ(out.size(), expected.size());
            // The largest difference in any channel must be zero. Type and size are asserted first
            // because norm throws when they differ.
            EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0.0);
        }
    });
}

TEST(NearestShrink, RefusesWhatItCannotShrink)
{
    cv::Mat out;
    EXPECT_THROW(filter::shrinkNearestDroppingAlpha(cv::Mat(8, 8, CV_8UC3), out, 0.5), std::invalid_argument);
    EXPECT_THROW(filter::shrinkNearestDroppingAlpha(cv::Mat(8, 8, CV_8UC4), out, 0), std::invalid_argument);
    EXPECT_THROW(filter::shrinkNearestDroppingAlpha(cv::Mat(8, 8, CV_8UC4), out, 1.5), std::invalid_argument);
    // 0.01 is a valid fraction, but 8 * 0.01 = 0.08 leaves no pixel.
    EXPECT_THROW(filter::shrinkNearestDroppingAlpha(cv::Mat(8, 8, CV_8UC4), out, 0.01), std::invalid_argument);
}
