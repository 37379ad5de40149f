// The full-size end of the person mask's refinement, made row by row as the
// composition asks for the rows: the reduced mask enlarged (OpenCV's bilinear
// resize), made binary at 128, dilated by a square, feathered by the box
// filter and inverted (or made binary inverted at 128). Each step gives the
// values its OpenCV call gives on the whole picture (cv::resize with
// INTER_LINEAR, cv::threshold, cv::dilate with the 3 by 3 square and the
// default border, the box filter of maskBoxFilter, the inversion); only a
// few rows of each step are kept at a time.
#pragma once

#include "video/filter/bilinear_rows.h"
#include "video/filter/mask_box_filter.h"

#include <cstdint>
#include <opencv2/core/mat.hpp>
#include <optional>
#include <vector>

namespace filter {

class RefinedMaskRows {
public:
    struct Steps {
        bool threshold = false; // binary at 128 after the enlargement
        int dilation = 0; // iterations of the 3 by 3 dilation
        cv::Size box { 1, 1 }; // the feathering kernel; 1 by 1 for none
        bool binaryInverse = false; // inverted by the threshold at 128 instead of 255 - value
    };

    // Whether the rows can make |steps| for a picture of |size| (small
    // dilations and box kernels on pictures larger than both); other cases
    // are left to the whole-picture stages.
    static bool supports(const Steps& steps, cv::Size size);

    // |reduced| is the single-channel reduced mask, |size| the full size; the
    // first row asked for is |firstRow|.
    RefinedMaskRows(const cv::Mat& reduced, cv::Size size, const Steps& steps, int firstRow = 0);

    // The next row (|firstRow|, then one after the other) into |out|.
    void next(uint8_t* out);

    static constexpr int maximumDilation = 8;

private:
    const uint8_t* dilatedRow(int row);
    void makeEnlarged(int row);
    void makeDilated(int row);

    Steps m_steps;
    cv::Size m_size;
    BilinearRows m_enlarged;
    std::optional<BoxFilterRows> m_box;
    int m_y;
    int m_nextEnlarged;
    int m_nextDilated;
    std::vector<uint8_t> m_padded; // an enlarged row with |dilation| zeros on each side
    std::vector<std::vector<uint8_t>> m_widened; // enlarged rows dilated along the row
    std::vector<std::vector<uint8_t>> m_dilated; // dilated rows the box filter still reads
    std::vector<uint8_t> m_boxed;
};

// The refined rows blended with the last frame's mask as OpenCV's
// addWeighted blends whole pictures, made a band of rows at a time into
// |mask| (the blend also into |smoothed|, which holds the last frame's
// mask; the first frame only copies its rows there). Without |smoothed| the
// rows are only made. |mask| may be |smoothed| itself: the rows are then
// made in a band of their own and blended into the last frame's in place,
// with no copy between the two.
class BlendedMaskRows {
public:
    BlendedMaskRows(RefinedMaskRows& rows, cv::Mat& mask, cv::Mat* smoothed, double lastWeight, bool first,
        int firstRow, int endRow);

    // Row |y|, asked for in order from |firstRow| on.
    const uint8_t* row(int y);

    static constexpr int band = 16;

private:
    RefinedMaskRows& m_rows;
    cv::Mat& m_mask;
    cv::Mat* m_smoothed;
    double m_lastWeight;
    bool m_first;
    int m_made;
    int m_end;
    cv::Mat m_band; // the rows of a band before the blend, where |mask| is |smoothed|
};

} // namespace filter
