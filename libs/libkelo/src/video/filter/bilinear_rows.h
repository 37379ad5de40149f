// OpenCV's bilinear resize of an 8-bit BGR picture, row by row on the calling
// thread: the same 11-bit fixed-point weights, the same integer sums along
// the rows and the same rounding between rows (sums divided by 16, high
// halves of the products with the row weights) as cv::resize with
// INTER_LINEAR, so the rows equal its result (the tests hold them to it). A row comes out as four bytes a
// pixel (blue, green, red and a byte of no meaning), ready to be mixed
// without a full-size picture in between.
#pragma once

#include <cstdint>
#include <opencv2/core/mat.hpp>
#include <vector>

namespace filter {

class BilinearRows {
public:
    // |source| is 8-bit BGR, not empty; |size| the target size, not empty.
    BilinearRows(const cv::Mat& source, cv::Size size);

    cv::Size size() const { return m_size; }

    // Row |y| of the resized picture: |size|.width pixels of four bytes.
    void row(int y, uint8_t* out);

private:
    struct Line {
        int sourceRow = -1;
        std::vector<int16_t> shifted; // the row sums divided by 16, four a pixel
    };

    Line& line(int sourceRow);
    void sumLine(int sourceRow, Line& line);

    cv::Mat m_source;
    cv::Size m_size;
    std::vector<int> m_columns; // first source column of each target pixel, in bytes
    std::vector<int> m_nextColumns; // the second, clamped to the picture
    std::vector<int16_t> m_weights; // per target pixel a0 a1 a0 a1 a0 a1 a0 a1
    std::vector<int> m_rows; // first source row of each target row (unclamped)
    std::vector<int16_t> m_rowWeights; // two per target row
    int m_pinned = -1; // the source row the next line() must not replace
    std::vector<uint8_t> m_padded;
    Line m_lines[2];
};

} // namespace filter
