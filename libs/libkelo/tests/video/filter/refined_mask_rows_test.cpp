// The person mask's full-size steps made row by row against the same steps
// made by OpenCV on the whole picture.
#include "instruction_sets.h"
#include "video/filter/ml_background_filter.h"
#include "video/filter/refined_mask_rows.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace {

using Steps = filter::RefinedMaskRows::Steps;

// A soft person shape with a speck and noise at the model's size.
cv::Mat reducedMask(cv::Size size, cv::RNG& rng)
{
    cv::Mat mask(size, CV_8UC1);
    rng.fill(mask, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(mask, mask, cv::Size(5, 5), 0);
    cv::ellipse(mask, cv::Point(size.width / 2, size.height * 3 / 5), cv::Size(size.width / 6 + 1, size.height / 3 + 1),
        0, 0, 360, cv::Scalar(10), cv::FILLED);
    cv::blur(mask, mask, cv::Size(3, 3));
    return mask;
}

// Rows |first| to the end made by the rows, the rows above from the stages.
cv::Mat byRows(const cv::Mat& reduced, cv::Size size, const Steps& steps, const cv::Mat& stages, int first)
{
    cv::Mat made = stages.clone();
    filter::RefinedMaskRows rows(reduced, size, steps, first);
    for (int y = first; y < size.height; ++y)
        rows.next(made.ptr<uint8_t>(y));
    return made;
}

} // namespace

TEST(RefinedMaskRows, EqualTheWholePictureSteps)
{
    // Each instruction set the rows choose between.
    forEachInstructionSet([&] {
        struct Row {
            const char* name;
            cv::Size reduced, size;
            Steps steps;
        };
        const Row rows[] = {
            { "defaults, camera picture", { 256, 144 }, { 1280, 720 }, { true, 1, { 5, 5 }, false } },
            { "square model", { 256, 256 }, { 1280, 720 }, { true, 1, { 5, 5 }, false } },
            { "binary inverse", { 256, 144 }, { 1280, 720 }, { true, 1, { 5, 5 }, true } },
            { "no threshold, soft", { 256, 144 }, { 640, 360 }, { false, 1, { 5, 5 }, false } },
            { "no dilation", { 256, 144 }, { 640, 360 }, { true, 0, { 3, 3 }, false } },
            { "no feathering", { 256, 144 }, { 640, 360 }, { true, 0, { 1, 1 }, false } },
            { "dilation only", { 64, 48 }, { 333, 187 }, { false, 3, { 1, 1 }, false } },
            { "largest dilation", { 64, 48 }, { 333, 187 }, { true, 8, { 15, 15 }, false } },
            { "uneven kernel", { 64, 48 }, { 333, 187 }, { false, 2, { 7, 3 }, false } },
            { "picture just above the kernel", { 5, 4 }, { 17, 16 }, { true, 2, { 15, 15 }, false } },
            { "one pixel wide", { 1, 5 }, { 1, 9 }, { true, 1, { 1, 1 }, false } },
            { "same size", { 97, 61 }, { 97, 61 }, { true, 1, { 5, 5 }, false } },
        };
        cv::RNG rng(21);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            ASSERT_TRUE(filter::RefinedMaskRows::supports(row.steps, row.size));
            const cv::Mat reduced = reducedMask(row.reduced, rng);
            cv::Mat stages;
            MLBackgroundFilter::applyFullSizeStepsWholePicture(reduced, row.size, row.steps, stages);
            ASSERT_EQ(stages.size(), row.size);
            // The refinement's own full-size steps: the rows in bands on the pool's threads.
            cv::Mat banded;
            MLBackgroundFilter::applyFullSizeSteps(reduced, row.size, row.steps, banded);
            EXPECT_EQ(cv::norm(banded, stages, cv::NORM_INF), 0.0);
            // From the top, and from rows where a second worker would start.
            for (const int first : { 0, 1, row.size.height / 2, row.size.height - 1 }) {
                SCOPED_TRACE(first);
                EXPECT_EQ(cv::norm(byRows(reduced, row.size, row.steps, stages, first), stages, cv::NORM_INF), 0.0);
            }
        }
    });
}

TEST(RefinedMaskRows, StepsOfTheSettings)
{
    // The settings' full-size steps, the ones the rows leave to the stages,
    // and the whole refinement as the two halves.
    MLBackgroundFilter::Config config;
    Steps steps = MLBackgroundFilter::fullSizeSteps(config, { 1280, 720 });
    EXPECT_TRUE(steps.threshold);
    EXPECT_EQ(steps.dilation, 1);
    EXPECT_EQ(steps.box, cv::Size(5, 5));
    EXPECT_FALSE(steps.binaryInverse);
    EXPECT_TRUE(filter::RefinedMaskRows::supports(steps, { 1280, 720 }));

    MLBackgroundFilter::Config wide = config;
    wide.featheringFactor = 0.5; // a 21 by 21 box: beyond the 16-bit sums
    EXPECT_FALSE(
        filter::RefinedMaskRows::supports(MLBackgroundFilter::fullSizeSteps(wide, { 1280, 720 }), { 1280, 720 }));
    MLBackgroundFilter::Config shrinking = config;
    shrinking.shrinkBeforeFeatheringFactor = 2; // ten iterations
    EXPECT_FALSE(
        filter::RefinedMaskRows::supports(MLBackgroundFilter::fullSizeSteps(shrinking, { 1280, 720 }), { 1280, 720 }));
    EXPECT_FALSE(filter::RefinedMaskRows::supports(steps, { 5, 5 })) << "smaller than the box";

    MLBackgroundFilter::Config none = config;
    none.featheringFactor = 0;
    none.smoothingFactor = 0;
    none.useMaskThresholding = false;
    steps = MLBackgroundFilter::fullSizeSteps(none, { 1280, 720 });
    EXPECT_FALSE(steps.threshold);
    EXPECT_EQ(steps.dilation, 0);
    EXPECT_EQ(steps.box.area(), 1);

    cv::RNG rng(22);
    const cv::Mat raw = reducedMask({ 256, 144 }, rng);
    cv::Mat whole;
    MLBackgroundFilter::refineForegroundMaskNative(raw, { 1280, 720 }, config, whole);
    cv::Mat reduced;
    MLBackgroundFilter::reduceForegroundMask(raw, config, reduced);
    EXPECT_EQ(reduced.size(), raw.size());
    cv::Mat stages;
    MLBackgroundFilter::applyFullSizeStepsWholePicture(
        reduced, { 1280, 720 }, MLBackgroundFilter::fullSizeSteps(config, { 1280, 720 }), stages);
    EXPECT_EQ(cv::norm(whole, stages, cv::NORM_INF), 0.0);
}

TEST(RefinedMaskRows, RefusesWhatItCannotMake)
{
    const cv::Mat reduced(10, 10, CV_8UC1, cv::Scalar(128));
    const Steps steps { true, 1, { 5, 5 }, false };
    EXPECT_THROW(filter::RefinedMaskRows(cv::Mat(10, 10, CV_8UC3), { 40, 40 }, steps), std::invalid_argument);
    EXPECT_THROW(filter::RefinedMaskRows(reduced, { 40, 40 }, { true, 9, { 1, 1 }, false }), std::invalid_argument);
    EXPECT_THROW(filter::RefinedMaskRows(reduced, { 40, 40 }, steps, 40), std::invalid_argument);
    filter::RefinedMaskRows rows(reduced, { 40, 40 }, steps, 39);
    std::vector<uint8_t> row(40);
    rows.next(row.data());
    EXPECT_EQ(row[0], 255) << "128 is not above the threshold: background";
    EXPECT_THROW(rows.next(row.data()), std::out_of_range);
}

TEST(BlendedMaskRows, EqualOpenCVsBlendOfTheWholePicture)
{
    // Bands of whole rows blended against the whole picture's blend, from
    // the top and from a middle row, at widths with and without a vector
    // step's tail; the first frame only copies.
    cv::RNG rng(23);
    const Steps steps { true, 1, { 5, 5 }, false };
    for (const cv::Size size : { cv::Size(1280, 720), cv::Size(333, 187), cv::Size(17, 40) }) {
        SCOPED_TRACE(testing::Message() << size);
        const cv::Mat reduced = reducedMask({ 64, 36 }, rng);
        cv::Mat refined;
        MLBackgroundFilter::applyFullSizeSteps(reduced, size, steps, refined);
        cv::Mat last(size, CV_8UC1);
        rng.fill(last, cv::RNG::UNIFORM, 0, 256);
        cv::Mat expected;
        cv::addWeighted(last, 0.3, refined, 0.7, 0.0, expected);
        for (const int first : { 0, size.height / 2 + 1 }) {
            SCOPED_TRACE(first);
            for (const bool firstFrame : { false, true }) {
                cv::Mat mask(size, CV_8UC1, cv::Scalar(0));
                cv::Mat smoothed = last.clone();
                filter::RefinedMaskRows rows(reduced, size, steps, first);
                filter::BlendedMaskRows blended(rows, mask, &smoothed, 0.3, firstFrame, first, size.height);
                for (int y = first; y < size.height; ++y)
                    ASSERT_EQ(blended.row(y), mask.ptr<uint8_t>(y));
                const cv::Mat& wanted = firstFrame ? refined : expected;
                const cv::Range made(first, size.height);
                EXPECT_EQ(cv::norm(mask.rowRange(made), wanted.rowRange(made), cv::NORM_INF), 0.0);
                EXPECT_EQ(cv::norm(smoothed.rowRange(made), wanted.rowRange(made), cv::NORM_INF), 0.0);
                if (first > 0) {
                    EXPECT_EQ(cv::norm(smoothed.rowRange(0, first), last.rowRange(0, first), cv::NORM_INF), 0.0);
                }
                // The same with the rows blended into the last mask in place.
                cv::Mat inPlace = last.clone();
                filter::RefinedMaskRows again(reduced, size, steps, first);
                filter::BlendedMaskRows shared(again, inPlace, &inPlace, 0.3, firstFrame, first, size.height);
                for (int y = first; y < size.height; ++y)
                    ASSERT_EQ(shared.row(y), inPlace.ptr<uint8_t>(y));
                EXPECT_EQ(cv::norm(inPlace.rowRange(made), wanted.rowRange(made), cv::NORM_INF), 0.0);
                if (first > 0) {
                    EXPECT_EQ(cv::norm(inPlace.rowRange(0, first), last.rowRange(0, first), cv::NORM_INF), 0.0);
                }
            }
        }
        // Without a last mask the rows are only made; rows out of order are refused.
        cv::Mat mask(size, CV_8UC1);
        filter::RefinedMaskRows rows(reduced, size, steps);
        filter::BlendedMaskRows plain(rows, mask, nullptr, 0.3, false, 0, size.height);
        plain.row(0);
        EXPECT_THROW(plain.row(filter::BlendedMaskRows::band + 1), std::logic_error);
        EXPECT_EQ(cv::norm(mask.row(0), refined.row(0), cv::NORM_INF), 0.0);
    }
}
