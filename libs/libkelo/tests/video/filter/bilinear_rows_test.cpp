// The rows of the own bilinear enlargement against OpenCV's resize with
// INTER_LINEAR on the same pictures.
#include "video/filter/bilinear_rows.h"

#include "instruction_sets.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The largest difference between the rows and OpenCV's resize.
double worstAgainstOpenCV(const cv::Mat& source, cv::Size size)
{
    cv::Mat expected;
    cv::resize(source, expected, size, 0, 0, cv::INTER_LINEAR);
    filter::BilinearRows rows(source, size);
    std::vector<uint8_t> row(size_t(size.width) * 4);
    double worst = 0;
    for (int y = 0; y < size.height; ++y) {
        rows.row(y, row.data());
        const cv::Mat pixels(1, size.width, CV_8UC4, row.data());
        cv::Mat bgr;
        cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);
        worst = std::max(worst, cv::norm(bgr, expected.row(y), cv::NORM_INF));
    }
    return worst;
}

cv::Mat noise(cv::Size size, cv::RNG& rng)
{
    cv::Mat picture(size, CV_8UC3);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

} // namespace

TEST(BilinearRows, EqualOpenCVsResize)
{
    forEachInstructionSet([&] {
        struct Row {
            cv::Size source, target;
        };
        const Row rows[] = {
            { { 832, 468 }, { 1280, 720 } }, // the pipeline's blurred background
            { { 416, 234 }, { 640, 360 } },
            { { 1, 1 }, { 5, 3 } },
            { { 3, 2 }, { 7, 9 } }, // rows and columns of one vector step and less
            { { 17, 13 }, { 41, 29 } },
            { { 10, 10 }, { 10, 10 } }, // the same size
            { { 50, 40 }, { 23, 17 } }, // smaller
            { { 100, 3 }, { 1, 1 } },
        };
        cv::RNG rng(11);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.source << " to " << row.target);
            EXPECT_EQ(worstAgainstOpenCV(noise(row.source, rng), row.target), 0.0);
        }
        // Sizes at random, for the edges and the vector steps' tails.
        for (int i = 0; i < 60; ++i) {
            const cv::Size source(rng.uniform(1, 90), rng.uniform(1, 60));
            const cv::Size target(rng.uniform(1, 200), rng.uniform(1, 120));
            SCOPED_TRACE(testing::Message() << source << " to " << target);
            EXPECT_EQ(worstAgainstOpenCV(noise(source, rng), target), 0.0);
        }
    });
}

TEST(BilinearRows, SingleChannelRowsEqualOpenCVsResize)
{
    forEachInstructionSet([&] {
        // The person mask: from the models' sizes to the camera picture, and
        // sizes at random for the edges and the vector steps' tails.
        const auto worst = [](const cv::Mat& source, cv::Size size) {
            cv::Mat expected;
            cv::resize(source, expected, size, 0, 0, cv::INTER_LINEAR);
            filter::BilinearRows rows(source, size);
            EXPECT_EQ(rows.pixelBytes(), 1);
            cv::Mat made(size, CV_8UC1);
            for (int y = 0; y < size.height; ++y)
                rows.row(y, made.ptr<uint8_t>(y));
            return cv::norm(made, expected, cv::NORM_INF);
        };
        cv::RNG rng(13);
        std::vector<std::pair<cv::Size, cv::Size>> sizes
            = { { { 256, 144 }, { 1280, 720 } }, { { 256, 256 }, { 1280, 720 } }, { { 1, 1 }, { 5, 3 } } };
        for (int i = 0; i < 60; ++i)
            sizes.push_back({ { rng.uniform(1, 90), rng.uniform(1, 60) }, { rng.uniform(1, 200), rng.uniform(1, 120) } });
        for (const auto& [source, target] : sizes) {
            SCOPED_TRACE(testing::Message() << source << " to " << target);
            cv::Mat picture(source, CV_8UC1);
            rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
            EXPECT_EQ(worst(picture, target), 0.0);
        }
    });
}

TEST(BilinearRows, PicturesOfOneSizeShareOnlyTheirTables)
{
    // The tables of a pair of sizes are made once; every picture still gives
    // its own rows, a part of a larger picture (rows not side by side in
    // memory, the last one followed by the rest of the picture) included.
    forEachInstructionSet([&] {
        cv::RNG rng(13);
        const cv::Size size(1280, 720);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(worstAgainstOpenCV(noise({ 832, 468 }, rng), size), 0) << i;
        const cv::Mat larger = noise({ 900, 500 }, rng);
        EXPECT_EQ(worstAgainstOpenCV(larger(cv::Rect(5, 7, 832, 468)), size), 0);
        EXPECT_EQ(worstAgainstOpenCV(larger(cv::Rect(68, 32, 832, 468)), size), 0) << "the picture's last rows";
    });
}

TEST(BilinearRows, RowsInAnyOrder)
{
    // Rows asked for out of order and again give the same bytes.
    cv::RNG rng(12);
    const cv::Mat source = noise({ 30, 20 }, rng);
    const cv::Size size(47, 33);
    filter::BilinearRows inOrder(source, size);
    std::vector<std::vector<uint8_t>> expected(size_t(size.height), std::vector<uint8_t>(size_t(size.width) * 4));
    for (int y = 0; y < size.height; ++y)
        inOrder.row(y, expected[size_t(y)].data());
    filter::BilinearRows shuffled(source, size);
    std::vector<uint8_t> row(size_t(size.width) * 4);
    for (const int y : { 32, 0, 16, 15, 15, 1, 31, 7 }) {
        shuffled.row(y, row.data());
        for (int x = 0; x < size.width; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(row[size_t(x) * 4 + c], expected[size_t(y)][size_t(x) * 4 + c]) << y << " " << x;
    }
}

TEST(BilinearRows, RowsInBlocksEqualTheWholeRows)
{
    // Rows made only in some blocks of sixteen pixels (a different choice
    // on each row, so that rows sharing a source row complete its sums
    // block by block) equal the whole rows there and leave the other blocks
    // as they were.
    forEachInstructionSet([&] {
        cv::RNG rng(21);
        std::vector<std::pair<cv::Size, cv::Size>> sizes = { { { 832, 468 }, { 1280, 720 } }, { { 5, 4 }, { 16, 9 } },
            { { 30, 20 }, { 47, 33 } }, { { 100, 60 }, { 50, 30 } } };
        for (int i = 0; i < 20; ++i)
            sizes.push_back(
                { { rng.uniform(1, 90), rng.uniform(1, 60) }, { rng.uniform(1, 200), rng.uniform(1, 120) } });
        for (const int type : { CV_8UC3, CV_8UC4 }) {
            for (const auto& [source, target] : sizes) {
                SCOPED_TRACE(testing::Message() << source << " to " << target << " of type " << type);
                cv::Mat picture(source, type);
                rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
                filter::BilinearRows whole(picture, target);
                filter::BilinearRows blocks(picture, target);
                ASSERT_EQ(blocks.blockCount(), (target.width + 15) / 16);
                std::vector<uint8_t> expected(size_t(target.width) * 4);
                std::vector<uint8_t> made(expected.size());
                std::vector<uint64_t> wanted(size_t(blocks.blockWords()));
                for (int y = 0; y < target.height; ++y) {
                    whole.row(y, expected.data());
                    std::fill(wanted.begin(), wanted.end(), uint64_t(0));
                    for (int b = 0; b < blocks.blockCount(); ++b)
                        wanted[size_t(b / 64)] |= uint64_t(rng.uniform(0, 3) != 0) << (b % 64);
                    std::fill(made.begin(), made.end(), uint8_t(7));
                    blocks.row(y, made.data(), wanted.data());
                    for (int x = 0; x < target.width; ++x) {
                        const int b = x / filter::BilinearRows::blockPixels;
                        const bool asked = (wanted[size_t(b / 64)] >> (b % 64) & 1) != 0;
                        for (int c = 0; c < 4; ++c) {
                            if (type == CV_8UC3 && c == 3)
                                continue;
                            const size_t at = size_t(x) * 4 + size_t(c);
                            ASSERT_EQ(made[at], asked ? expected[at] : uint8_t(7)) << "row " << y << " pixel " << x;
                        }
                    }
                }
            }
        }
    });
}

TEST(BilinearRows, RefusesWhatItCannotEnlarge)
{
    EXPECT_THROW(filter::BilinearRows(cv::Mat(4, 4, CV_8UC2), cv::Size(8, 8)), std::invalid_argument);
    EXPECT_THROW(filter::BilinearRows(cv::Mat(4, 4, CV_16UC3), cv::Size(8, 8)), std::invalid_argument);
    EXPECT_THROW(filter::BilinearRows(cv::Mat(), cv::Size(8, 8)), std::invalid_argument);
    EXPECT_THROW(filter::BilinearRows(cv::Mat(4, 4, CV_8UC3), cv::Size(0, 8)), std::invalid_argument);
    filter::BilinearRows rows(cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(1)), cv::Size(8, 8));
    std::vector<uint8_t> row(32);
    EXPECT_THROW(rows.row(8, row.data()), std::out_of_range);
    EXPECT_THROW(rows.row(-1, row.data()), std::out_of_range);
}
