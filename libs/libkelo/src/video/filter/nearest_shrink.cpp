#include "video/filter/nearest_shrink.h"

#include <algorithm>
#include <cstring>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <vector>

namespace filter {

void shrinkNearestDroppingAlpha(const cv::Mat& source, cv::Mat& destination, double scale)
{
    if (source.type() != CV_8UC4)
        throw std::invalid_argument("nearest shrinking takes 8-bit BGRA pictures");
    if (!(scale > 0 && scale <= 1))
        throw std::invalid_argument("nearest shrinking needs a factor above 0 and at most 1");
    // The size and the source positions as OpenCV's resize computes them.
    const cv::Size size(cv::saturate_cast<int>(source.cols * scale), cv::saturate_cast<int>(source.rows * scale));
    if (size.width <= 0 || size.height <= 0)
        throw std::invalid_argument("nearest shrinking to an empty picture");
    const double inverse = 1. / scale;
    std::vector<int> columns(size_t(size.width));
    for (int x = 0; x < size.width; ++x)
        columns[size_t(x)] = std::min(cvFloor(x * inverse), source.cols - 1) * 4;
    destination.create(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        const uint8_t* in = source.ptr<uint8_t>(std::min(cvFloor(y * inverse), source.rows - 1));
        uint8_t* out = destination.ptr<uint8_t>(y);
        // Four bytes a pixel, each write's fourth byte overwritten by the
        // next pixel; the last pixel takes its three.
        const int last = size.width - 1;
        for (int x = 0; x < last; ++x)
            std::memcpy(out + 3 * x, in + columns[size_t(x)], 4);
        std::memcpy(out + 3 * last, in + columns[size_t(last)], 3);
    }
}

} // namespace filter
