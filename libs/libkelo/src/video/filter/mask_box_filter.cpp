#include "video/filter/mask_box_filter.h"

#include "video/filter/word_divider.h"

#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

namespace filter {

namespace {

    // Column sums of 8-bit values over at most 256 pixels fit 16 bits.
    constexpr int wordKernelLimit = 256;

    // |columns| += |entering| - |leaving|, element by element.
    void moveColumns(uint16_t* columns, const uint8_t* entering, const uint8_t* leaving, int width)
    {
        int x = 0;
#if CV_SIMD128
        for (; x + 8 <= width; x += 8) {
            const cv::v_uint16x8 sum = cv::v_load(columns + x);
            cv::v_store(columns + x,
                cv::v_sub_wrap(cv::v_add_wrap(sum, cv::v_load_expand(entering + x)), cv::v_load_expand(leaving + x)));
        }
#endif
        for (; x < width; ++x)
            columns[x] = uint16_t(columns[x] + entering[x] - leaving[x]);
    }

    // Output row from the column sums, mirrored at both ends into |padded|.
    void sumRow(const std::vector<uint16_t>& columns, std::vector<uint16_t>& padded, int kernel,
        const WordDivider& divider, uint8_t* out)
    {
        const int width = int(columns.size());
        const int r = kernel / 2;
        std::memcpy(padded.data() + r, columns.data(), columns.size() * sizeof(uint16_t));
        for (int i = 1; i <= r; ++i) {
            padded[size_t(r - i)] = columns[size_t(cv::borderInterpolate(-i, width, cv::BORDER_REFLECT_101))];
            padded[size_t(r + width - 1 + i)]
                = columns[size_t(cv::borderInterpolate(width - 1 + i, width, cv::BORDER_REFLECT_101))];
        }
        const uint16_t* p = padded.data();
        int x = 0;
#if CV_SIMD128
        const cv::v_uint16x8 halfs = cv::v_setall_u16(divider.half);
        const cv::v_uint16x8 multiplier = cv::v_setall_u16(divider.multiplier);
        for (; x + 8 <= width; x += 8) {
            cv::v_uint16x8 sum = cv::v_load(p + x);
            for (int k = 1; k < kernel; ++k)
                sum = cv::v_add_wrap(sum, cv::v_load(p + x + k));
            const cv::v_uint16x8 n = sum + halfs;
            const cv::v_uint16x8 t = cv::v_mul_hi(n, multiplier);
            cv::v_pack_store(out + x, (t + ((n - t) >> 1)) >> divider.shift);
        }
#endif
        for (; x < width; ++x) {
            uint32_t sum = 0;
            for (int k = 0; k < kernel; ++k)
                sum += p[x + k];
            out[x] = uint8_t(divider(uint16_t(sum + divider.half)));
        }
    }

    void sumBoxes(const cv::Mat& source, cv::Mat& out, cv::Size size)
    {
        const int width = source.cols;
        const int height = source.rows;
        const int ry = size.height / 2;
        const auto row = [&source, height](int y) {
            return source.ptr<uint8_t>(cv::borderInterpolate(y, height, cv::BORDER_REFLECT_101));
        };
        std::vector<uint16_t> columns(size_t(width), 0);
        for (int k = -ry; k <= ry; ++k) {
            const uint8_t* in = row(k);
            for (int x = 0; x < width; ++x)
                columns[size_t(x)] = uint16_t(columns[size_t(x)] + in[x]);
        }
        std::vector<uint16_t> padded(size_t(width) + size_t(size.width) - 1);
        const WordDivider divider(uint32_t(size.area()));
        for (int y = 0; y < height; ++y) {
            sumRow(columns, padded, size.width, divider, out.ptr<uint8_t>(y));
            if (y + 1 < height)
                moveColumns(columns.data(), row(y + ry + 1), row(y - ry), width);
        }
    }

} // namespace

void maskBoxFilter(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
    if (size.width < 1 || size.height < 1 || size.width % 2 == 0 || size.height % 2 == 0)
        throw std::invalid_argument("box filter needs odd positive kernel sizes");
    if (source.type() != CV_8UC1 || source.empty() || size.area() > wordKernelLimit) {
        cv::boxFilter(source, destination, -1, size, cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        return;
    }
    if (size.area() == 1) {
        source.copyTo(destination);
        return;
    }
    // Rows are read below the one being written: a destination sharing the
    // source's memory gets the result through a picture of its own.
    const bool shared = destination.data == source.data || (source.u && destination.u == source.u);
    if (!shared) {
        destination.create(source.size(), CV_8UC1);
        sumBoxes(source, destination, size);
        return;
    }
    thread_local cv::Mat scratch;
    scratch.create(source.size(), CV_8UC1);
    sumBoxes(source, scratch, size);
    scratch.copyTo(destination);
}

} // namespace filter
