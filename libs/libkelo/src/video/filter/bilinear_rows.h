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
    void row(int y, uint8_t* out) { row(y, out, nullptr); }
    // Row |y| in the blocks of |blockPixels| target pixels (the last one
    // perhaps shorter) whose bit in |wanted| is set (block b's is bit b % 64
    // of word b / 64; blockWords() words): a caller that needs only a part
    // of each row leaves the sums of the others unmade while neither of the
    // rows' source rows needs them. The other blocks of |out| keep what they
    // held. A single-channel picture's rows, and every row where |wanted| is
    // null, are made whole.
    void row(int y, uint8_t* out, const uint64_t* wanted);
    static constexpr int blockPixels = 16;
    int blockCount() const { return (m_size.width + blockPixels - 1) / blockPixels; }
    int blockWords() const { return (blockCount() + 63) / 64; }
    // Asks the processor to fetch the source rows row |y| reads that are not
    // summed yet: a caller going down a picture in memory asks for the next
    // row while it makes this one.
    void prefetch(int y) const;

private:
    struct Line {
        int sourceRow = -1;
        std::vector<int16_t> shifted; // the row sums divided by 16, four a pixel (BGR) or one
        std::vector<uint64_t> made; // a bit per block of target pixels: whether its sums are made
        bool whole = false; // every block's are
    };

    // The line of |sourceRow| with the sums of the blocks |wanted| (all where null) made.
    Line& line(int sourceRow, const uint64_t* wanted);
    // The bits of the blocks of word |word| that exist.
    uint64_t blocksOfWord(size_t word) const;
    // Whether a load of a vector from source row |sourceRow| may reach past the picture's end.
    bool nearPictureEnd(int sourceRow) const;
    // The sums of |sourceRow| into |line|: the target pixels |first| (even)
    // to |end| - 1 of a BGR or BGRA picture, a single-channel picture's whole row.
    void sumLine(int sourceRow, Line& line, int first, int end);
    // |bytes| output bytes from two lines' sums with the row weights |b0| and |b1|.
    static void blendLines(const int16_t* s0, const int16_t* s1, int16_t b0, int16_t b1, uint8_t* out, size_t bytes);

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
        // The weights of every two such pairs in the order the 32-byte path
        // takes them (bilinear_rows.cpp).
        std::vector<int16_t> laneWeights;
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
