#include "video/filter/masked_composition.h"

#include <algorithm>
#include <opencv2/core/hal/intrin.hpp>
#include <stdexcept>
#include <vector>

namespace filter {

namespace {

    // round(product / 255) for every product of two 8-bit values.
    inline uint32_t divideBy255(uint32_t product)
    {
        const uint32_t t = product + 128;
        return (t + (t >> 8)) >> 8;
    }

    inline uint8_t mix(uint32_t person, uint32_t background, uint32_t m)
    {
        return static_cast<uint8_t>(
            std::min<uint32_t>(divideBy255(person * m) + divideBy255(background * (255 - m)), 255));
    }

#if CV_SIMD128
    // The same quotient in 16-bit lanes: with t = product + 128 (at most
    // 65153), (t + (t >> 8)) >> 8 equals (257 t) >> 16, the high half of one
    // multiplication. (257 t = 256 t + t; the fraction t / 256 that the
    // shifted form drops can never carry the sum past a multiple of 256.)
    inline cv::v_uint16x8 divideBy255(const cv::v_uint16x8& product)
    {
        return cv::v_mul_hi(product + cv::v_setall_u16(128), cv::v_setall_u16(257));
    }

    // Sixteen values of one channel.
    inline cv::v_uint8x16 mix(const cv::v_uint8x16& person, const cv::v_uint8x16& background,
        const cv::v_uint16x8 (&m)[2], const cv::v_uint16x8 (&inverse)[2])
    {
        cv::v_uint16x8 p[2];
        cv::v_uint16x8 b[2];
        cv::v_expand(person, p[0], p[1]);
        cv::v_expand(background, b[0], b[1]);
        cv::v_uint16x8 sum[2];
        for (int i = 0; i < 2; ++i)
            sum[i] = divideBy255(cv::v_mul_wrap(p[i], m[i])) + divideBy255(cv::v_mul_wrap(b[i], inverse[i]));
        return cv::v_pack(sum[0], sum[1]);
    }
#endif

    template <int backgroundChannels>
    void composeRow(const uint8_t* person, const uint8_t* background, const uint8_t* mask, uint8_t* out, int width)
    {
        int x = 0;
#if CV_SIMD128
        const cv::v_uint8x16 opaque = cv::v_setall_u8(255);
        const cv::v_uint8x16 clear = cv::v_setall_u8(0);
        const cv::v_uint32x4 alpha = cv::v_setall_u32(0xff000000u);
        // Sixteen pixels of one picture with alpha 255: what the mix gives
        // under a mask of 255 (the person) or 0 (the background) everywhere.
        const auto copyOpaque = [&](const uint8_t* from, uint8_t* to) {
            for (int k = 0; k < 4; ++k) {
                const cv::v_uint32x4 pixels = cv::v_reinterpret_as_u32(cv::v_load(from + 16 * k));
                cv::v_store(to + 16 * k, cv::v_reinterpret_as_u8(pixels | alpha));
            }
        };
        for (; x + 16 <= width; x += 16) {
            const cv::v_uint8x16 m8 = cv::v_load(mask + x);
            if (cv::v_check_all(m8 == opaque)) {
                copyOpaque(person + 4 * x, out + 4 * x);
                continue;
            }
            if constexpr (backgroundChannels == 4) {
                if (cv::v_check_all(m8 == clear)) {
                    copyOpaque(background + 4 * x, out + 4 * x);
                    continue;
                }
            }
            cv::v_uint8x16 p[4];
            cv::v_uint8x16 b[4];
            cv::v_load_deinterleave(person + 4 * x, p[0], p[1], p[2], p[3]);
            if constexpr (backgroundChannels == 4)
                cv::v_load_deinterleave(background + 4 * x, b[0], b[1], b[2], b[3]);
            else
                cv::v_load_deinterleave(background + 3 * x, b[0], b[1], b[2]);
            cv::v_uint16x8 m[2];
            cv::v_uint16x8 inverse[2];
            cv::v_expand(m8, m[0], m[1]);
            cv::v_expand(opaque - m8, inverse[0], inverse[1]);
            cv::v_store_interleave(out + 4 * x, mix(p[0], b[0], m, inverse), mix(p[1], b[1], m, inverse),
                mix(p[2], b[2], m, inverse), opaque);
        }
#endif
        for (; x < width; ++x) {
            const uint32_t m = mask[x];
            for (int c = 0; c < 3; ++c)
                out[4 * x + c] = mix(person[4 * x + c], background[backgroundChannels * x + c], m);
            out[4 * x + 3] = 255;
        }
    }

} // namespace

namespace {

    void checkRows(const cv::Mat& person, int firstRow, int endRow)
    {
        if (firstRow < 0 || endRow > person.rows || firstRow > endRow)
            throw std::out_of_range("composition rows outside the picture");
    }

} // namespace

void composeMaskedRows(const cv::Mat& person, const cv::Mat& background, const MaskRow& mask, int firstRow, int endRow,
    uint8_t* output, int64_t stride)
{
    if (person.type() != CV_8UC4 || (background.type() != CV_8UC3 && background.type() != CV_8UC4)
        || background.size() != person.size()) {
        throw std::invalid_argument("composition needs BGRA and BGR or BGRA of one size");
    }
    checkRows(person, firstRow, endRow);
    const int width = person.cols;
    for (int y = firstRow; y < endRow; ++y) {
        uint8_t* out = output + y * stride;
        if (background.channels() == 3)
            composeRow<3>(person.ptr<uint8_t>(y), background.ptr<uint8_t>(y), mask(y), out, width);
        else
            composeRow<4>(person.ptr<uint8_t>(y), background.ptr<uint8_t>(y), mask(y), out, width);
    }
}

void composeMaskedUpscaledRows(const cv::Mat& person, BilinearRows& background, const MaskRow& mask, int firstRow,
    int endRow, uint8_t* output, int64_t stride)
{
    if (person.type() != CV_8UC4 || background.size() != person.size() || background.pixelBytes() != 4)
        throw std::invalid_argument("composition needs BGRA and a background of its size");
    checkRows(person, firstRow, endRow);
    const int width = person.cols;
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = firstRow; y < endRow; ++y) {
        background.row(y, row.data());
        composeRow<4>(person.ptr<uint8_t>(y), row.data(), mask(y), output + y * stride, width);
    }
}

void composeMasked(
    const cv::Mat& person, const cv::Mat& background, const cv::Mat& mask, uint8_t* output, int64_t stride)
{
    if (mask.type() != CV_8UC1 || mask.size() != person.size())
        throw std::invalid_argument("composition needs BGRA, BGR or BGRA and a mask of one size");
    composeMaskedRows(
        person, background, [&mask](int y) { return mask.ptr<uint8_t>(y); }, 0, person.rows, output, stride);
}

void composeMaskedUpscaled(
    const cv::Mat& person, BilinearRows& background, const cv::Mat& mask, uint8_t* output, int64_t stride)
{
    if (mask.type() != CV_8UC1 || mask.size() != person.size())
        throw std::invalid_argument("composition needs BGRA, a background and a mask of one size");
    composeMaskedUpscaledRows(
        person, background, [&mask](int y) { return mask.ptr<uint8_t>(y); }, 0, person.rows, output, stride);
}

} // namespace filter
