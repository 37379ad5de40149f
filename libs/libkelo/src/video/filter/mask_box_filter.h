// The normalised box filter the mask's feathering uses: single-channel 8-bit,
// the border mirrored without repeating the edge pixel (BORDER_REFLECT_101),
// each mean rounded to the nearest integer. Kernels of at most 256 pixels are
// summed here in one pass of 16-bit sums; larger ones, and other pictures, go
// to OpenCV's boxFilter, whose results these equal.
#pragma once

#include "video/filter/word_divider.h"

#include <cstdint>
#include <functional>
#include <opencv2/core/mat.hpp>
#include <vector>

namespace filter {

// The same box filter row by row, over rows its caller makes: 16-bit column
// sums moved down the picture. |Row|(i) gives source row i (0 <= i < height,
// already mirrored by the caller's index); rows are asked for in the order
// the filter moves: for output row y, rows y + r + 1 and y - r mirrored
// (r = half the kernel height).
class BoxFilterRows {
public:
    using Row = std::function<const uint8_t*(int)>;

    // |size| odd, positive, of at most 256 pixels; |width| and |height| the picture's.
    BoxFilterRows(int width, int height, cv::Size size);

    static bool fits(cv::Size size);
    // Source row |i| mirrored into the picture, as the filter reads it.
    int mirrored(int i) const;

    // Starts at output row |y|.
    void start(int y, const Row& row);
    // Writes the current output row and moves to the next.
    void next(uint8_t* out, const Row& row);

private:
    int m_width;
    int m_height;
    cv::Size m_size;
    int m_y = 0;
    WordDivider m_divider;
    std::vector<uint16_t> m_columns;
    std::vector<uint16_t> m_padded;
};

// |size| must be odd and positive in both directions; |destination| may be
// |source|.
void maskBoxFilter(const cv::Mat& source, cv::Mat& destination, cv::Size size);

} // namespace filter
