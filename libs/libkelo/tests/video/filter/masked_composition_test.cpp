// The one-pass composition into BGRA against the filter's three-channel
// composition (multiply, multiply, add) on the same pictures.
#include "filter_test_frames.h"
#include "video/filter/masked_composition.h"

#include "instruction_sets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The same seed gives the same picture, so a failure can be repeated. The upper bound of the fill
// is exclusive, which makes the values 0 to 255.
cv::Mat noise(cv::Size size, int type, uint64_t seed)
{
    cv::Mat picture(size, type);
    cv::RNG rng(seed);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

// A mask of runs of 0, of 255 and of noise, of lengths that fall on and off
// the vector steps: the person, the background and the edge between.
cv::Mat runs(cv::Size size, uint64_t seed)
{
    // Noise fills the whole mask first; the runs then overwrite parts of it, and a run of kind 2
    // simply leaves the noise standing.
    cv::Mat mask = noise(size, CV_8UC1, seed);
    // A seed of its own keeps the run lengths from following the same random numbers as the mask's
    // pixels.
    cv::RNG rng(seed + 1000);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width;) {
            // Lengths are 1 to 47 and never 0, so x always advances and the loop ends.
            const int length = rng.uniform(1, 48);
            const int kind = rng.uniform(0, 3);
            // The last run is cut at the right edge: at width 333, a run of 40 from x = 320 writes
            // only columns 320 to 332.
            for (int i = x; i < std::min(size.width, x + length); ++i) {
                if (kind < 2)
                    mask.at<uint8_t>(y, i) = kind == 0 ? 0 : 255;
            }
            x += length;
        }
    }
    return mask;
}

// What composeImage makes of the same inputs, as BGRA with alpha 255.
cv::Mat expected(const cv::Mat& personBgra, const cv::Mat& background, const cv::Mat& mask)
{
    // The alpha channels of both inputs are dropped before mixing, and the conversion back to BGRA
    // writes 255, so the result must not depend on the alpha of either.
    cv::Mat person;
    cv::cvtColor(personBgra, person, cv::COLOR_BGRA2BGR);
    // This shares the background's pixels until the conversion below; that one changes the channel
    // count, so it gets a new buffer and the caller's picture stays as it was.
    cv::Mat behind = background;
    if (background.channels() == 4)
        cv::cvtColor(background, behind, cv::COLOR_BGRA2BGR);
    cv::Mat bgra;
    cv::cvtColor(filter_test::composedByStages(person, behind, mask), bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

} // namespace

TEST(MaskedComposition, EqualsTheThreeChannelComposition)
{
    forEachInstructionSet([&] {
        // Widths below, at and beyond one vector step and with a tail.
        struct Row {
            int width, height, backgroundType;
            int maskValue; // -1: noise, -2: runs of 0, 255 and noise
            // Whether the inputs are cut out of larger pictures, so that their rows do not follow
            // each other directly in memory.
            bool views;
        };
        const Row rows[] = {
            { 1, 1, CV_8UC3, -1, false },
            { 15, 3, CV_8UC3, -1, false },
            { 16, 3, CV_8UC4, -1, false },
            { 17, 5, CV_8UC3, -1, false },
            { 333, 211, CV_8UC3, -1, false },
            { 333, 211, CV_8UC4, -1, false },
            { 45, 20, CV_8UC3, 255, false },
            { 45, 20, CV_8UC4, 0, false },
            { 45, 20, CV_8UC3, 128, false },
            { 61, 33, CV_8UC3, -1, true },
            { 61, 33, CV_8UC4, -1, true },
            { 333, 37, CV_8UC3, -2, false },
            { 333, 37, CV_8UC4, -2, true },
        };
        // Set inside the body, so each instruction set gets the same pictures; seed++ then gives
        // each picture of a pass its own noise.
        uint64_t seed = 1;
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " background channels "
                                            << CV_MAT_CN(row.backgroundType) << " mask " << row.maskValue
                                            << (row.views ? " views" : ""));
            const cv::Size size(row.width, row.height);
            // For width 61 the outer picture is 68 wide and the view takes columns 3 to 63. Code
            // that took the row length for the step would read the wrong pixels from the second
            // row on.
            const cv::Size outer = row.views ? cv::Size(row.width + 7, row.height + 2) : size;
            const cv::Rect area = row.views ? cv::Rect(3, 1, row.width, row.height) : cv::Rect(0, 0, row.width, row.height);
            // The outer picture is a temporary, but the view shares ownership of its buffer and
            // keeps it alive.
            const cv::Mat person = noise(outer, CV_8UC4, seed++)(area);
            const cv::Mat background = noise(outer, row.backgroundType, seed++)(area);
            // The test for -2 must come before the one for negative values, which would otherwise
            // turn the runs into plain noise.
            const cv::Mat mask = row.maskValue == -2 ? runs(outer, seed++)(area)
                : row.maskValue < 0                  ? noise(outer, CV_8UC1, seed++)(area)
                                                     : cv::Mat(size, CV_8UC1, cv::Scalar(row.maskValue));

            // Output rows with padding after each, which stays as it was.
            const int stride = row.width * 4 + 12;
            // The filler shows writes past a row's end: at width 45 a row has 180 bytes of pixels
            // and 12 of padding, and those 12 must still hold 0xAB.
            std::vector<uint8_t> output(size_t(stride) * row.height, 0xAB);
            filter::composeMasked(person, background, mask, output.data(), stride);
            // A view of the output, not a copy; its step is the stride, so the comparison skips
            // the padding.
            const cv::Mat out(size, CV_8UC4, output.data(), size_t(stride));
            EXPECT_EQ(cv::norm(out, expected(person, background, mask), cv::NORM_INF), 0.0);
            for (int y = 0; y < row.height; ++y)
                for (int i = row.width * 4; i < stride; ++i)
                    ASSERT_EQ(output[size_t(y) * stride + i], 0xAB) << "row " << y;
        }
    });
}

TEST(MaskedComposition, EveryPairOfValues)
{
    forEachInstructionSet([&] {
        // Person value x and background value 255 - x under mask value y: every
        // product the rounding sees, in the vector steps and the tail alike.
        // The background with and without its alpha channel.
        for (const auto& [width, backgroundType] :
            { std::pair { 256, CV_8UC3 }, std::pair { 250, CV_8UC3 }, std::pair { 256, CV_8UC4 }, std::pair { 250, CV_8UC4 } }) {
            // 256 divides evenly into steps of 16 pixels, while 250 leaves 10 over for the tail.
            SCOPED_TRACE(testing::Message() << width << " background channels " << CV_MAT_CN(backgroundType));
            cv::Mat person(256, width, CV_8UC4);
            cv::Mat background(256, width, backgroundType);
            cv::Mat mask(256, width, CV_8UC1);
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < width; ++x) {
                    // The value shifts by one column per row. At width 256 each row holds all 256
                    // values. At width 250 each row lacks six, 0 to 5 in row 0, but every column,
                    // those of the tail included, passes through all values over the 256 rows.
                    const int value = (x + 256 - width + y) % 256;
                    // Each colour of the person and the background adds up to 255, such as 10
                    // against 245. The alphas 7 and 9 differ from the expected 255, so one carried
                    // into the output would show.
                    person.at<cv::Vec4b>(y, x) = cv::Vec4b(value, 255 - value, value / 2, 7);
                    const cv::Vec3b pixel(255 - value, value, 255 - value / 2);
                    if (backgroundType == CV_8UC3)
                        background.at<cv::Vec3b>(y, x) = pixel;
                    else
                        background.at<cv::Vec4b>(y, x) = cv::Vec4b(pixel[0], pixel[1], pixel[2], 9);
                    // The mask is constant along a row, so the 256 rows go through every mask
                    // value.
                    mask.at<uint8_t>(y, x) = uint8_t(y);
                }
            }
            cv::Mat out(person.size(), CV_8UC4);
            filter::composeMasked(person, background, mask, out.data, int64_t(out.step));
            EXPECT_EQ(cv::norm(out, expected(person, background, mask), cv::NORM_INF), 0.0);
        }
    });
}

TEST(MaskedComposition, UpscaledBackgroundEqualsTheResizedOne)
{
    forEachInstructionSet([&] {
        // The background enlarged row by row while mixing against OpenCV's
        // enlarged picture mixed by the one-pass composition.
        struct Row {
            cv::Size reduced, size;
        };
        const Row rows[] = {
            { { 832, 468 }, { 1280, 720 } },
            { { 11, 7 }, { 17, 10 } },
            { { 1, 1 }, { 3, 2 } },
        };
        uint64_t seed = 40;
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.reduced << " to " << row.size);
            const cv::Mat person = noise(row.size, CV_8UC4, seed++);
            const cv::Mat reduced = noise(row.reduced, CV_8UC3, seed++);
            for (const bool withRuns : { false, true }) {
                SCOPED_TRACE(withRuns ? "runs of 0, 255 and noise" : "noise");
                const cv::Mat mask = withRuns ? runs(row.size, seed++) : noise(row.size, CV_8UC1, seed++);
                cv::Mat background;
                cv::resize(reduced, background, row.size, 0, 0, cv::INTER_LINEAR);
                // This picture hides the function of the same name. The reference is composeMasked
                // itself, which the tests above hold against the three-channel composition; what
                // is compared here is how the background is enlarged.
                cv::Mat expected(row.size, CV_8UC4);
                filter::composeMasked(person, background, mask, expected.data, int64_t(expected.step));
                cv::Mat out(row.size, CV_8UC4);
                // Made anew for each mask, so that no row kept from the previous composition can
                // influence this one.
                filter::BilinearRows rowsOfBackground(reduced, row.size);
                filter::composeMaskedUpscaled(person, rowsOfBackground, mask, out.data, int64_t(out.step));
                EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0.0);
            }
        }
        const cv::Mat person(8, 8, CV_8UC4, cv::Scalar::all(1));
        // Rows for a picture of 8 x 7 against a person of 8 x 8: one row short, which must be
        // refused instead of composing the rows that exist.
        filter::BilinearRows smaller(cv::Mat(2, 2, CV_8UC3, cv::Scalar::all(2)), cv::Size(8, 7));
        std::vector<uint8_t> output(8 * 8 * 4);
        EXPECT_THROW(filter::composeMaskedUpscaled(person, smaller, cv::Mat(8, 8, CV_8UC1), output.data(), 32),
            std::invalid_argument);
    });
}

TEST(MaskedComposition, RefusesMismatchedPictures)
{
    // These three fit together, and each row below replaces exactly one of them, so a refusal can
    // only come from that one.
    const cv::Mat person(8, 8, CV_8UC4, cv::Scalar::all(1));
    const cv::Mat background(8, 8, CV_8UC3, cv::Scalar::all(2));
    const cv::Mat mask(8, 8, CV_8UC1, cv::Scalar(3));
    std::vector<uint8_t> output(8 * 8 * 4);
    struct Row {
        const char* name;
        cv::Mat person, background, mask;
    };
    // The smaller background lacks a row and the smaller mask lacks a column, so both dimensions
    // are covered. The float mask has the right size and channel count and differs only in depth.
    const Row rows[] = {
        { "three-channel person", cv::Mat(8, 8, CV_8UC3), background, mask },
        { "one-channel background", person, cv::Mat(8, 8, CV_8UC1), mask },
        { "three-channel mask", person, background, cv::Mat(8, 8, CV_8UC3) },
        { "smaller background", person, cv::Mat(7, 8, CV_8UC3), mask },
        { "smaller mask", person, background, cv::Mat(8, 7, CV_8UC1) },
        { "float mask", person, background, cv::Mat(8, 8, CV_32FC1) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(
            filter::composeMasked(row.person, row.background, row.mask, output.data(), 32), std::invalid_argument);
    }
}
