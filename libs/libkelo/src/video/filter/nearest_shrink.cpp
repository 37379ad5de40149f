#include "video/filter/nearest_shrink.h"

#include "video/filter/cpu_features.h"

#include <algorithm>
#include <cstring>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filter {

namespace {

#if defined(__x86_64__)
    // The byte shuffle that keeps the first three bytes of each of four
    // pixels in each half of a 32-byte vector, side by side.
    __attribute__((target("avx2"))) inline __m256i keptBytes()
    {
        return _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12,
            13, 14, -1, -1, -1, -1);
    }

    // Eight pixels at a time (AVX2): their four bytes gathered, three kept,
    // written as two 16-byte stores of which the bytes past the pixels are
    // written again by the next step; stops where those stores would leave
    // the row. Begins at pixel |x|; returns how many pixels are made.
    __attribute__((target("avx2"))) int shrinkRowWide(
        const uint8_t* in, const int* columns, uint8_t* out, int width, int x = 0)
    {
        const __m256i keep = keptBytes();
        for (; x + 10 <= width; x += 8) {
            const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
            const __m256i pixels
                = _mm256_shuffle_epi8(_mm256_i32gather_epi32(reinterpret_cast<const int*>(in), offsets, 1), keep);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm256_castsi256_si128(pixels));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x + 12), _mm256_extracti128_si256(pixels, 1));
        }
        return x;
    }

    // The same eight pixels without the gather, which takes several times
    // as long as the other steps together on some processors. Where a
    // step's pixels come from the twelve source pixels from its first one
    // on (|spans| holds each pixel's source counted in pixels from there),
    // the eight source pixels from the first and the eight from the fifth
    // are loaded, each put in the eight pixels' order and the two blended.
    // Stops where a step's sources lie further apart or the loads would
    // read past the row (of |rowBytes|), for shrinkRowWide to go on there.
    __attribute__((target("avx2"))) int shrinkRowPermuted(
        const uint8_t* in, const int* columns, const int32_t* spans, uint8_t* out, int width, size_t rowBytes)
    {
        const __m256i keep = keptBytes();
        const __m256i four = _mm256_set1_epi32(4);
        const __m256i seven = _mm256_set1_epi32(7);
        int x = 0;
        for (; x + 10 <= width && size_t(columns[x]) + 48 <= rowBytes; x += 8) {
            const __m256i span = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spans + x));
            if (_mm256_movemask_epi8(_mm256_cmpgt_epi32(span, _mm256_set1_epi32(11))) != 0)
                break;
            const uint8_t* first = in + columns[x];
            const __m256i low
                = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)), span);
            const __m256i high = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 16)), _mm256_sub_epi32(span, four));
            const __m256i pixels
                = _mm256_shuffle_epi8(_mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(span, seven)), keep);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm256_castsi256_si128(pixels));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x + 12), _mm256_extracti128_si256(pixels, 1));
        }
        return x;
    }
#endif

} // namespace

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
    // Each pixel's source counted in pixels from the first source pixel of
    // its step of eight (for shrinkRowPermuted).
    std::vector<int32_t> spans(size_t(size.width));
    for (int x = 0; x < size.width; ++x)
        spans[size_t(x)] = (columns[size_t(x)] - columns[size_t(x / 8 * 8)]) / 4;
    destination.create(size, CV_8UC3);
    // A camera picture comes from memory, not from the caches: the rows two
    // ahead are asked for while this one is copied (the rows skipped between
    // them would be fetched for nothing by the processor's own prefetching).
    constexpr int rowsAhead = 2;
    const auto sourceRow = [&](int y) { return std::min(cvFloor(y * inverse), source.rows - 1); };
    const size_t rowBytes = size_t(source.cols) * 4;
    for (int y = 0; y < size.height; ++y) {
        if (y + rowsAhead < size.height) {
            const uint8_t* ahead = source.ptr<uint8_t>(sourceRow(y + rowsAhead));
            for (size_t b = 0; b < rowBytes; b += 64)
                __builtin_prefetch(ahead + b);
        }
        const uint8_t* in = source.ptr<uint8_t>(sourceRow(y));
        uint8_t* out = destination.ptr<uint8_t>(y);
        // Four bytes a pixel, each write's fourth byte overwritten by the
        // next pixel; the last pixel takes its three.
        const int last = size.width - 1;
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors()) {
            x = shrinkRowPermuted(in, columns.data(), spans.data(), out, size.width, rowBytes);
            x = shrinkRowWide(in, columns.data(), out, size.width, x);
        }
#endif
        for (; x < last; ++x)
            std::memcpy(out + 3 * x, in + columns[size_t(x)], 4);
        std::memcpy(out + 3 * last, in + columns[size_t(last)], 3);
    }
}

} // namespace filter
