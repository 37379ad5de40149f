// Person and background mixed by a single-channel mask straight into a 32-bit
// BGRA picture (alpha 255): the same values as multiplying the person by the
// mask and the background by its inverse (each scaled by 1/255 and rounded)
// and adding the two, in one pass and without three-channel masks.
#pragma once

#include "video/filter/bilinear_rows.h"

#include <cstdint>
#include <functional>
#include <opencv2/core/mat.hpp>

namespace filter {

// The mask given row by row: row y, asked for once each, in order.
using MaskRow = std::function<const uint8_t*(int y)>;

// |person| is 8-bit BGRA (alpha ignored); |background| 8-bit BGR or BGRA of
// the same size; |mask| 8-bit single-channel of the same size, 255 where the
// person is. Writes |person|.rows rows of |person|.cols pixels to |output|,
// |stride| bytes apart.
void composeMasked(
    const cv::Mat& person, const cv::Mat& background, const cv::Mat& mask, uint8_t* output, int64_t stride);

// The same with the background given as the rows of its bilinear enlargement
// to |person|'s size, each made as it is mixed: no full-size background.
void composeMaskedUpscaled(
    const cv::Mat& person, BilinearRows& background, const cv::Mat& mask, uint8_t* output, int64_t stride);

// Both for the rows |firstRow| to |endRow| - 1 only, the mask made as they are
// mixed; |output| points at row 0 of the whole picture.
void composeMaskedRows(const cv::Mat& person, const cv::Mat& background, const MaskRow& mask, int firstRow, int endRow,
    uint8_t* output, int64_t stride);
void composeMaskedUpscaledRows(const cv::Mat& person, BilinearRows& background, const MaskRow& mask, int firstRow,
    int endRow, uint8_t* output, int64_t stride);

} // namespace filter
