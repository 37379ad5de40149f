// Nearest-neighbour shrinking of a BGRA picture straight to BGR: the pixels
// OpenCV's nearest-neighbour resize by a factor picks, without their alpha,
// in one pass.
#pragma once

#include <opencv2/core/mat.hpp>

namespace filter {

// |source| is 8-bit BGRA; |destination| becomes 8-bit BGR of the size
// OpenCV's resize gives for |scale| (each side times |scale|, rounded), with
// pixel (x, y) taken from (floor(x / scale), floor(y / scale)), clamped to
// the picture. |scale| must be above 0 and at most 1.
void shrinkNearestDroppingAlpha(const cv::Mat& source, cv::Mat& destination, double scale);

} // namespace filter
