/*
 * Blurs an 8-bit single-channel picture with a rounded mean over an odd-sized box, row by row.
 * start() adds the source rows around the first output row into one 16-bit sum per column; next()
 * adds those sums along the row and divides, then brings in the row entering the box and takes out
 * the one leaving it, so the work per row does not grow with the box's height. Because next()
 * builds on the sums the call before left, rows come out in order, top down. Boxes too large for
 * 16-bit sums go to OpenCV.
 */
#include "video/filter/mask_box_filter.h"

#include "video/filter/cpu_features.h"

#include <algorithm>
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

#if defined(__x86_64__)
    __attribute__((target("avx2"))) inline __m256i loadWords(const uint16_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }

    __attribute__((target("avx2"))) inline __m256i widenBytes(const uint8_t* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }

    // The steps of moveColumns sixteen columns at a time (AVX2); returns how
    // many columns it moved.
    __attribute__((target("avx2"))) int moveColumnsWide(
        uint16_t* columns, const uint8_t* entering, const uint8_t* leaving, int width)
    {
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            const __m256i sum = _mm256_add_epi16(loadWords(columns + x), widenBytes(entering + x));
            // The addition may pass 65535 for a moment; wrapping arithmetic brings it back with
            // the subtraction, since the final column sum fits 16 bits.
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(columns + x), _mm256_sub_epi16(sum, widenBytes(leaving + x)));
        }
        return x;
    }

    // The steps of sumRow's vector loop sixteen outputs at a time (AVX2);
    // returns how many outputs it made.
    __attribute__((target("avx2"))) int sumRowWide(
        const uint16_t* padded, int width, int kernel, uint16_t full, const WordDivider& divider, uint8_t* out)
    {
        const __m256i halfs = _mm256_set1_epi16(int16_t(divider.half));
        const __m256i largest = _mm256_set1_epi16(255);
        const __m256i fullColumns = _mm256_set1_epi16(int16_t(full));
        // Two loads cover the sixteen outputs' columns for kernels up to 17 wide.
        const bool uniformCheck = kernel <= 17;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            // Sixteen outputs read columns x to x + kernel + 14. With kernel 17 the two loads
            // cover columns 0 to 15 and 16 to 31, leaving no gap; with 19, columns 16 and 17 would
            // go unchecked.
            if (uniformCheck) {
                // Columns all 0 or all |full| (a mask's inside and outside)
                // give outputs of 0 or 255 without the sums.
                const __m256i first = loadWords(padded + x);
                const __m256i last = loadWords(padded + x + kernel - 1);
                const __m256i either = _mm256_or_si256(first, last);
                if (_mm256_testz_si256(either, either)) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_setzero_si128());
                    continue;
                }
                // When every column is |full|, the sum is 255 times the box area, so the mean is
                // exactly 255.
                const __m256i bothFull
                    = _mm256_and_si256(_mm256_cmpeq_epi16(first, fullColumns), _mm256_cmpeq_epi16(last, fullColumns));
                if (_mm256_movemask_epi8(bothFull) == -1) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_set1_epi8(-1));
                    continue;
                }
            }
            __m256i sum = loadWords(padded + x);
            for (int k = 1; k < kernel; ++k)
                sum = _mm256_add_epi16(sum, loadWords(padded + x + k));
            const __m256i quotient = _mm256_min_epu16(divideWords(_mm256_adds_epu16(sum, halfs), divider), largest);
            // The pack works within each 128-bit half, leaving the sixteen wanted bytes in
            // quarters 0 and 2; the permutation 0x08 brings those two together in the low half.
            const __m256i packed = _mm256_packus_epi16(quotient, quotient);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08)));
        }
        return x;
    }
#endif

    // |columns| += |entering| - |leaving|, element by element.
    void moveColumns(uint16_t* columns, const uint8_t* entering, const uint8_t* leaving, int width)
    {
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = moveColumnsWide(columns, entering, leaving, width);
#endif
#if CV_SIMD128
        // Continues where the wide path stopped, or from 0 without it; the scalar loop below takes
        // the remaining columns.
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
    void sumRow(const std::vector<uint16_t>& columns, std::vector<uint16_t>& padded, int kernel, uint16_t full,
        const WordDivider& divider, uint8_t* out)
    {
        const int width = int(columns.size());
        const int r = kernel / 2;
        std::memcpy(padded.data() + r, columns.data(), columns.size() * sizeof(uint16_t));
        // Reflects without repeating the edge column: for width 5 and r 2, |padded| holds columns
        // 2 1 0 1 2 3 4 3 2. borderInterpolate also handles a kernel wider than the picture.
        for (int i = 1; i <= r; ++i) {
            padded[size_t(r - i)] = columns[size_t(cv::borderInterpolate(-i, width, cv::BORDER_REFLECT_101))];
            padded[size_t(r + width - 1 + i)]
                = columns[size_t(cv::borderInterpolate(width - 1 + i, width, cv::BORDER_REFLECT_101))];
        }
        const uint16_t* p = padded.data();
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = sumRowWide(p, width, kernel, full, divider, out);
#endif
#if CV_SIMD128
        const cv::v_uint16x8 halfs = cv::v_setall_u16(divider.half);
        const cv::v_uint16x8 multiplier = cv::v_setall_u16(divider.multiplier);
        // Lane i adds padded[x + i] to padded[x + i + kernel - 1]. The last load ends at index
        // width + kernel - 2 at most, which is the final element of |padded|.
        for (; x + 8 <= width; x += 8) {
            cv::v_uint16x8 sum = cv::v_load(p + x);
            for (int k = 1; k < kernel; ++k)
                sum = cv::v_add_wrap(sum, cv::v_load(p + x + k));
            const cv::v_uint16x8 n = sum + halfs;
            const cv::v_uint16x8 t = cv::v_mul_hi(n, multiplier);
            // Halves n + t without needing a 17th bit: for n 60000 and t 40000 the plain sum would
            // overflow, while 40000 + 10000 gives 50000. t is a high half of n's product, so it
            // never exceeds n.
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
        BoxFilterRows rows(source.cols, source.rows, size);
        // The pointers lead straight into |source|, so |out| must not share its memory: next()
        // writes a row before it reads the rows for the following one.
        const BoxFilterRows::Row row = [&source](int y) { return source.ptr<uint8_t>(y); };
        rows.start(0, row);
        for (int y = 0; y < source.rows; ++y)
            rows.next(out.ptr<uint8_t>(y), row);
    }

} // namespace

// The divider is built before the size check in the body runs, so the maximum keeps an area of 0
// or 1 from reaching it. |m_padded| has room for kernel / 2 mirrored columns at each end.
BoxFilterRows::BoxFilterRows(int width, int height, cv::Size size)
    : m_width(width)
    , m_height(height)
    , m_size(size)
    , m_divider(uint32_t(std::max(2, size.area())))
    , m_columns(size_t(width), 0)
    , m_padded(size_t(width) + size_t(size.width) - 1)
{
    if (!fits(size) || size.area() < 2 || width < 1 || height < 1)
        throw std::invalid_argument("row box filter needs odd kernel sizes of 2 to 256 pixels and a picture");
}

bool BoxFilterRows::fits(cv::Size size)
{
    // The area decides, not the sides: 15 by 17 is 255 pixels and fits, 17 by 17 is 289 and does
    // not. The largest sum, 255 * 255 = 65025, still fits 16 bits.
    return size.width >= 1 && size.height >= 1 && size.width % 2 == 1 && size.height % 2 == 1
        && size.area() <= wordKernelLimit;
}

int BoxFilterRows::mirrored(int i) const { return cv::borderInterpolate(i, m_height, cv::BORDER_REFLECT_101); }

void BoxFilterRows::start(int y, const Row& row)
{
    m_y = y;
    std::fill(m_columns.begin(), m_columns.end(), uint16_t(0));
    const int ry = m_size.height / 2;
    // Near an edge a source row counts more than once: for y 0 and a box 3 high, the rows added
    // are 1, 0 and 1. Each pointer is used up before the next call of |row|.
    for (int k = y - ry; k <= y + ry; ++k) {
        const uint8_t* in = row(mirrored(k));
        int x = 0;
#if CV_SIMD128
        for (; x + 8 <= m_width; x += 8)
            cv::v_store(m_columns.data() + x, cv::v_add_wrap(cv::v_load(m_columns.data() + x), cv::v_load_expand(in + x)));
#endif
        for (; x < m_width; ++x)
            m_columns[size_t(x)] = uint16_t(m_columns[size_t(x)] + in[x]);
    }
}

void BoxFilterRows::next(uint8_t* out, const Row& row)
{
    // The output comes from the sums as they stand, before they move on. The fourth argument is
    // the column sum of an all-255 column, which the uniform check compares against.
    sumRow(m_columns, m_padded, m_size.width, uint16_t(m_size.height * 255), m_divider, out);
    const int ry = m_size.height / 2;
    // After the last row there is nothing to move to, so no further source rows are requested.
    if (m_y + 1 < m_height) {
        // The entering row first: a caller making rows as they are asked for
        // makes it before the leaving one is read.
        const uint8_t* entering = row(mirrored(m_y + ry + 1));
        // |entering| is still needed after this call, so |row| must keep two rows valid at once.
        // Going from row 0 to 1 with a box 3 high, row 2 enters and mirrored row 1 leaves, turning
        // 1, 0, 1 into 0, 1, 2.
        const uint8_t* leaving = row(mirrored(m_y - ry));
        moveColumns(m_columns.data(), entering, leaving, m_width);
    }
    ++m_y;
}

void maskBoxFilter(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
    if (size.width < 1 || size.height < 1 || size.width % 2 == 0 || size.height % 2 == 0)
        throw std::invalid_argument("box filter needs odd positive kernel sizes");
    // OpenCV takes other types and larger boxes, with the same normalised mean and the same
    // mirrored border.
    if (source.type() != CV_8UC1 || source.empty() || size.area() > wordKernelLimit) {
        cv::boxFilter(source, destination, -1, size, cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        return;
    }
    // The mean of one pixel is the pixel itself, and BoxFilterRows refuses an area of 1.
    if (size.area() == 1) {
        source.copyTo(destination);
        return;
    }
    // Rows are read below the one being written: a destination sharing the
    // source's memory gets the result through a picture of its own.
    const bool shared = destination.data == source.data || (source.u && destination.u == source.u);
    if (!shared) {
        // Keeps the existing buffer when size and type already match, so a reused destination
        // costs no allocation.
        destination.create(source.size(), CV_8UC1);
        sumBoxes(source, destination, size);
        return;
    }
    // One picture per thread, kept between calls, so repeated filtering in place at one size
    // allocates once and threads do not write into each other's result.
    thread_local cv::Mat scratch;
    scratch.create(source.size(), CV_8UC1);
    sumBoxes(source, scratch, size);
    scratch.copyTo(destination);
}

} // namespace filter
