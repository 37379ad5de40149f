#include "video/filter/masked_composition.h"

#include "video/filter/cpu_features.h"

#include <algorithm>
#include <cstring>
#include <opencv2/core/hal/intrin.hpp>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
    // The 16-byte path's quotient and sum in 32-byte vectors: with t = product
    // + 128 (saturating, never reached) the high half of 257 t; the two
    // quotients added with saturation.
    __attribute__((target("avx2"))) inline __m256i divideBy255Wide(__m256i product)
    {
        return _mm256_mulhi_epu16(_mm256_adds_epu16(product, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
    }

    // Four BGRA pixels of each picture mixed channel by channel, the bytes
    // left where they lie: |m| holds each pixel's mask value once per byte
    // of the pixel, widened to 16 bits.
    __attribute__((target("avx2"))) inline __m256i mixFourPixels(
        const uint8_t* person, const uint8_t* background, __m256i m)
    {
        const __m256i p = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(person)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(background)));
        const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), m);
        const __m256i sum = _mm256_adds_epu16(divideBy255Wide(_mm256_mullo_epi16(p, m)),
            divideBy255Wide(_mm256_mullo_epi16(b, inverse)));
        return _mm256_min_epu16(sum, _mm256_set1_epi16(255));
    }

    // Sixteen BGRA pixels copied with alpha 255.
    __attribute__((target("avx2"))) inline void copySixteenOpaque(const uint8_t* from, uint8_t* to, __m256i alpha)
    {
        for (int k = 0; k < 2; ++k) {
            const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32 * k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32 * k), _mm256_or_si256(pixels, alpha));
        }
    }

    // composeRow for a BGRA background, sixteen pixels at a time in 32-byte
    // vectors (AVX2), with the same shortcuts under masks of 255 and 0 and
    // the same values; returns how many pixels it made.
    __attribute__((target("avx2"))) int composeRowWide(
        const uint8_t* person, const uint8_t* background, const uint8_t* mask, uint8_t* out, int width)
    {
        const __m256i alpha = _mm256_set1_epi32(int32_t(0xff000000u));
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            const __m128i m8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + x));
            const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(m8, _mm_set1_epi8(-1)));
            if (opaque == 0xffff) {
                copySixteenOpaque(person + 4 * x, out + 4 * x, alpha);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(m8, _mm_setzero_si128())) == 0xffff) {
                copySixteenOpaque(background + 4 * x, out + 4 * x, alpha);
                continue;
            }
            // Each mask byte four times: pixels 0-3, 4-7, 8-11 and 12-15.
            const __m128i twice[2] = { _mm_unpacklo_epi8(m8, m8), _mm_unpackhi_epi8(m8, m8) };
            for (int half = 0; half < 2; ++half) {
                const __m128i fourTimes[2]
                    = { _mm_unpacklo_epi16(twice[half], twice[half]), _mm_unpackhi_epi16(twice[half], twice[half]) };
                const int first = x + 8 * half;
                const __m256i low = mixFourPixels(
                    person + 4 * first, background + 4 * first, _mm256_cvtepu8_epi16(fourTimes[0]));
                const __m256i high = mixFourPixels(
                    person + 4 * first + 16, background + 4 * first + 16, _mm256_cvtepu8_epi16(fourTimes[1]));
                // The pack interleaves the halves of its two inputs: put back in order.
                const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * first), _mm256_or_si256(packed, alpha));
            }
        }
        return x;
    }
#endif

    template <int backgroundChannels>
    void composeRow(const uint8_t* person, const uint8_t* background, const uint8_t* mask, uint8_t* out, int width)
    {
        int x = 0;
#if defined(__x86_64__)
        if constexpr (backgroundChannels == 4) {
            if (hasWideVectors())
                x = composeRowWide(person, background, mask, out, width);
        }
#endif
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

    // Whether all sixteen mask values from |mask| are 255.
    inline bool coveredWhole(const uint8_t* mask)
    {
        uint64_t low = 0;
        uint64_t high = 0;
        std::memcpy(&low, mask, sizeof(low));
        std::memcpy(&high, mask + sizeof(low), sizeof(high));
        return (low & high) == ~uint64_t(0);
    }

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
    // The background is enlarged only in the blocks of pixels the person
    // does not cover whole (a mask of 255 throughout), where the mixing
    // reads it: the mixing takes the person alone in the others, in blocks
    // of the same sixteen pixels from the row's start; a shorter last block
    // is always made.
    constexpr int block = BilinearRows::blockPixels;
    static_assert(block == 16, "the mixing's vector steps");
    std::vector<uint64_t> wanted(size_t(background.blockWords()));
    const int whole = width / block;
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* m = mask(y);
        std::fill(wanted.begin(), wanted.end(), uint64_t(0));
        for (int b = 0; b < whole; ++b)
            wanted[size_t(b / 64)] |= uint64_t(!coveredWhole(m + b * block)) << (b % 64);
        if (whole < background.blockCount())
            wanted[size_t(whole / 64)] |= uint64_t(1) << (whole % 64);
        background.row(y, row.data(), wanted.data());
        composeRow<4>(person.ptr<uint8_t>(y), row.data(), m, output + y * stride, width);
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
