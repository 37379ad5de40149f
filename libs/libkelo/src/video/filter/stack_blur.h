// Stack blur: a separable triangle (tent) blur whose weights fall linearly
// from the centre, r + 1 - |k| for |k| <= r with r = kernel size / 2, on
// 8-bit pictures of 1 or 3 channels, with the border replicated. OpenCV
// brings its own from 4.7 on; where it is present it takes over.
#pragma once

#include <opencv2/core/mat.hpp>

namespace filter {

// Blurs |source| into |destination| (which may be the same matrix) with a
// kernel of |size|.width columns by |size|.height rows; both must be odd and
// positive. A kernel larger than the picture is allowed.
void stackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size);

// The blur without OpenCV's: the reference the tests hold OpenCV's to.
void ownStackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size);

} // namespace filter
