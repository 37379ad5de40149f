// The normalised box filter the mask's feathering uses: single-channel 8-bit,
// the border mirrored without repeating the edge pixel (BORDER_REFLECT_101),
// each mean rounded to the nearest integer. Kernels of at most 256 pixels are
// summed here in one pass of 16-bit sums; larger ones, and other pictures, go
// to OpenCV's boxFilter, whose results these equal.
#pragma once

#include <opencv2/core/mat.hpp>

namespace filter {

// |size| must be odd and positive in both directions; |destination| may be
// |source|.
void maskBoxFilter(const cv::Mat& source, cv::Mat& destination, cv::Size size);

} // namespace filter
