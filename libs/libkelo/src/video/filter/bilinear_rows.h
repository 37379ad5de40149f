// OpenCV's bilinear resize of an 8-bit BGR, BGRA or single-channel picture, row by row on the calling
// thread: the same 11-bit fixed-point weights, the same integer sums along
// the rows and the same rounding between rows (sums divided by 16, high
// halves of the products with the row weights) as cv::resize with
// INTER_LINEAR, so the rows equal its result (the tests hold them to it). A row of a BGR picture comes
// out as four bytes a pixel (blue, green, red and a byte of no meaning), ready to be mixed
// without a full-size picture in between; a row of a BGRA picture as its four channels; a row of a
// single-channel picture as one byte a pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <opencv2/core/mat.hpp>
#include <vector>

namespace filter {

class BilinearRows {
public:
    // |source| is 8-bit BGR, BGRA or single-channel, not empty; |size| the target size, not empty.
    BilinearRows(const cv::Mat& source, cv::Size size);

    cv::Size size() const { return m_size; }
    // Bytes of one target pixel in a row: 4 for a BGR or BGRA source, 1 for a single-channel one.
    int pixelBytes() const { return m_outputBytes; }

    // Row |y| of the resized picture: |size|.width pixels of four bytes (BGR, BGRA) or one.
    void row(int y, uint8_t* out);
    // Asks the processor to fetch the source rows row |y| reads that are not
    // summed yet: a caller going down a picture in memory asks for the next
    // row while it makes this one.
    void prefetch(int y) const;

private:
    struct Line {
        int sourceRow = -1;
        std::vector<int16_t> shifted; // the row sums divided by 16, four a pixel (BGR) or one
    };

    Line& line(int sourceRow);
    // Whether a load of a vector from source row |sourceRow| may reach past the picture's end.
    bool nearPictureEnd(int sourceRow) const;
    void sumLine(int sourceRow, Line& line);

    // What depends only on the sizes (and the instruction set): made once
    // for every picture of the same sizes and shared (bilinear_rows.cpp).
    struct Tables {
        std::vector<int> columns; // first source column of each target pixel, in bytes
        std::vector<int> nextColumns; // the second, clamped to the picture
        std::vector<int16_t> weights; // per target pixel a0 a1 a0 a1 a0 a1 a0 a1
        std::vector<int16_t> firstWeights; // a single-channel source's a0 of each target pixel
        std::vector<int16_t> secondWeights; // and its a1
        std::vector<int> rows; // first source row of each target row (unclamped)
        std::vector<int16_t> rowWeights; // two per target row
        // Where the processor shuffles bytes (SSSE3): for each pair of target
        // pixels of a BGR row, the sixteen byte positions, counted from the
        // pair's first source column, that put the pair's source values side by
        // side as the sums take them; empty where a pair's values lie further
        // apart than one load reaches (strong shrinking) or the processor has no
        // byte shuffle.
        std::vector<uint8_t> pairShuffles;
        // The same for a single-channel row, per group of eight target
        // pixels: the sixteen byte positions, counted from the group's first
        // source column, of each pixel's two source values side by side; and
        // each pixel's a0 a1. Empty where a group's values lie further apart
        // than one load reaches or the processor has no byte shuffle.
        std::vector<uint8_t> groupShuffles;
        std::vector<int16_t> pairWeights;
    };
    static std::shared_ptr<const Tables> tablesFor(cv::Size source, int channels, cv::Size size);
    static std::shared_ptr<const Tables> makeTables(cv::Size source, int channels, cv::Size size, bool byteShuffle);

    cv::Mat m_source;
    cv::Size m_size;
    int m_channels = 3; // of the source
    int m_outputBytes = 4; // a target pixel's
    std::shared_ptr<const Tables> m_tables;
    std::vector<int16_t> m_wideSource; // a single-channel source row as 16-bit values
    int m_pinned = -1; // the source row the next line() must not replace
    std::vector<uint8_t> m_padded; // a source row near the picture's end, with room for the loads past it
    Line m_lines[2];
};

} // namespace filter
