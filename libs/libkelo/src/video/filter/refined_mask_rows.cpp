/*
 * Turns a reduced mask into full-size rows on demand, each stage pulling what it needs from the
 * one before. next() gets a row from the box filter, or straight from dilatedRow(); that makes the
 * dilated rows up to the one wanted, and each of these first makes the enlarged rows it reaches
 * down to. Finished rows sit in rings indexed by row number modulo ring size, so rows have to be
 * asked for in increasing order. BlendedMaskRows calls next() for a band at a time and mixes the
 * band with the last frame's mask.
 */
#include "video/filter/refined_mask_rows.h"

#include "video/filter/cpu_features.h"

#include <algorithm>
#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>
#include <stdexcept>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filter {

namespace {

#if defined(__x86_64__)
    __attribute__((target("avx2"))) inline __m256i loadBytes(const uint8_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }

    __attribute__((target("avx2"))) inline void storeBytes(uint8_t* p, __m256i v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }

    // 255 where a byte is above 128, else 0: the bytes' top bit flipped
    // makes the unsigned comparison a signed one with 0.
    __attribute__((target("avx2"))) inline __m256i above128(__m256i v)
    {
        // AVX2 compares bytes only as signed. With the top bit flipped, 127 becomes -1 and 128
        // becomes 0, which both give 0, while 129 becomes 1 and gives 255.
        return _mm256_cmpgt_epi8(_mm256_xor_si256(v, _mm256_set1_epi8(int8_t(0x80))), _mm256_setzero_si256());
    }

    // The steps of the functions below 32 bytes at a time (AVX2); each
    // returns how many bytes it made.
    __attribute__((target("avx2"))) int binaryAt128Wide(uint8_t* row, int width)
    {
        int x = 0;
        for (; x + 32 <= width; x += 32)
            storeBytes(row + x, above128(loadBytes(row + x)));
        return x;
    }

    __attribute__((target("avx2"))) int invertWide(const uint8_t* in, uint8_t* out, int width, bool binary)
    {
        // Flipping all bits of a byte gives 255 - v and also swaps the 255 and 0 of above128(), so
        // one xor serves both modes.
        const __m256i full = _mm256_set1_epi8(-1);
        int x = 0;
        for (; x + 32 <= width; x += 32) {
            const __m256i v = loadBytes(in + x);
            storeBytes(out + x, _mm256_xor_si256(binary ? above128(v) : v, full));
        }
        return x;
    }

    __attribute__((target("avx2"))) int widenWide(const uint8_t* padded, uint8_t* out, int width, int radius)
    {
        int x = 0;
        for (; x + 32 <= width; x += 32) {
            __m256i m = loadBytes(padded + x);
            // The last load ends at padded[width + 2 radius - 1], so the padded row must hold at
            // least width + 2 radius bytes.
            for (int k = 1; k <= 2 * radius; ++k)
                m = _mm256_max_epu8(m, loadBytes(padded + x + k));
            storeBytes(out + x, m);
        }
        return x;
    }

    __attribute__((target("avx2"))) int largestOfWide(const uint8_t* const* rows, int count, uint8_t* out, int width)
    {
        int x = 0;
        for (; x + 32 <= width; x += 32) {
            // Row 0 is read before the count is looked at, so there must be at least one row.
            __m256i m = loadBytes(rows[0] + x);
            for (int k = 1; k < count; ++k)
                m = _mm256_max_epu8(m, loadBytes(rows[k] + x));
            storeBytes(out + x, m);
        }
        return x;
    }
#endif

    // In place: 255 above 128, else 0 (cv::threshold, THRESH_BINARY at 128).
    void binaryAt128(uint8_t* row, int width)
    {
        // Each loop goes on where the wider one stopped: with AVX2 and the 16-byte loop, a width
        // of 90 is done as 64, 16 and 10 single bytes.
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = binaryAt128Wide(row, width);
#endif
#if CV_SIMD128
        const cv::v_uint8x16 limit = cv::v_setall_u8(128);
        for (; x + 16 <= width; x += 16)
            cv::v_store(row + x, cv::v_load(row + x) > limit);
#endif
        for (; x < width; ++x)
            row[x] = row[x] > 128 ? 255 : 0;
    }

    // |out| = 255 - |in|, or 0 above 128 and 255 else (THRESH_BINARY_INV at 128).
    void invert(const uint8_t* in, uint8_t* out, int width, bool binary)
    {
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = invertWide(in, out, width, binary);
#endif
#if CV_SIMD128
        const cv::v_uint8x16 full = cv::v_setall_u8(255);
        const cv::v_uint8x16 limit = cv::v_setall_u8(128);
        for (; x + 16 <= width; x += 16) {
            const cv::v_uint8x16 v = cv::v_load(in + x);
            cv::v_store(out + x, binary ? cv::v_reinterpret_as_u8(~(v > limit)) : full - v);
        }
#endif
        for (; x < width; ++x)
            out[x] = binary ? (in[x] > 128 ? 0 : 255) : uint8_t(255 - in[x]);
    }

    // |out|[x] = the largest of |padded|[x .. x + 2 radius].
    void widen(const uint8_t* padded, uint8_t* out, int width, int radius)
    {
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = widenWide(padded, out, width, radius);
#endif
#if CV_SIMD128
        for (; x + 16 <= width; x += 16) {
            cv::v_uint8x16 m = cv::v_load(padded + x);
            for (int k = 1; k <= 2 * radius; ++k)
                m = cv::v_max(m, cv::v_load(padded + x + k));
            cv::v_store(out + x, m);
        }
#endif
        for (; x < width; ++x) {
            uint8_t m = padded[x];
            for (int k = 1; k <= 2 * radius; ++k)
                m = std::max(m, padded[x + k]);
            out[x] = m;
        }
    }

    // |out|[x] = the largest of |rows|[0 .. count - 1][x].
    void largestOf(const uint8_t* const* rows, int count, uint8_t* out, int width)
    {
        int x = 0;
#if defined(__x86_64__)
        if (hasWideVectors())
            x = largestOfWide(rows, count, out, width);
#endif
#if CV_SIMD128
        for (; x + 16 <= width; x += 16) {
            cv::v_uint8x16 m = cv::v_load(rows[0] + x);
            for (int k = 1; k < count; ++k)
                m = cv::v_max(m, cv::v_load(rows[k] + x));
            cv::v_store(out + x, m);
        }
#endif
        for (; x < width; ++x) {
            uint8_t m = rows[0][x];
            for (int k = 1; k < count; ++k)
                m = std::max(m, rows[k][x]);
            out[x] = m;
        }
    }

} // namespace

bool RefinedMaskRows::supports(const Steps& steps, cv::Size size)
{
    // The limit on the dilation also bounds the fixed pointer array in makeDilated(): 2 * 8 + 1 =
    // 17 rows.
    if (size.width < 1 || size.height < 1 || steps.dilation < 0 || steps.dilation > maximumDilation)
        return false;
    if (steps.box.area() == 1)
        return true;
    // The box filter's mirrored rows must lie among the few rows kept.
    return BoxFilterRows::fits(steps.box) && size.width > steps.box.width && size.height > steps.box.height;
}

RefinedMaskRows::RefinedMaskRows(const cv::Mat& reduced, cv::Size size, const Steps& steps, int firstRow)
    : m_steps(steps)
    , m_size(size)
    , m_enlarged(reduced, size)
    , m_y(firstRow)
{
    if (reduced.type() != CV_8UC1 || !supports(steps, size) || firstRow < 0 || firstRow >= size.height)
        throw std::invalid_argument("refined mask rows need a single-channel mask and steps they support");
    const int n = steps.dilation;
    const int r = steps.box.height / 2;
    const auto width = size_t(size.width);
    m_padded.assign(width + size_t(2 * n) + 16, 0);
    // A dilated row reads at most 2 n + 1 neighbouring widened rows, which then fall into
    // different slots. With n = 2, row 10 reads rows 8 to 12 from slots 3, 4, 0, 1 and 2.
    m_widened.assign(size_t(2 * n + 1), std::vector<uint8_t>(width));
    const bool box = steps.box.area() > 1;
    // Without a box one row is enough, since next() has inverted it before the following one is
    // made.
    m_dilated.assign(box ? size_t(2 * r + 2) : 1, std::vector<uint8_t>(width));
    // Work starts just far enough above |firstRow| for the box and the dilation. For first row
    // 100, box height 5 and dilation 3, dilated rows begin at 98 and enlarged ones at 95.
    m_nextDilated = std::max(0, firstRow - r);
    m_nextEnlarged = std::max(0, m_nextDilated - n);
    if (box) {
        m_boxed.resize(width);
        m_box.emplace(size.width, size.height, steps.box);
        // The callback uses the rings and both counters, so they have to be set before the filter
        // can ask for a row.
        m_box->start(firstRow, [this](int row) { return dilatedRow(row); });
    }
}

// The first half of the dilation. Repeating the 3 by 3 square n times equals one square of side 2
// n + 1, and its maximum can be taken along the row first and then down the columns. Each enlarged
// row is thus widened once and shared by all the dilated rows that reach it.
void RefinedMaskRows::makeEnlarged(int row)
{
    const int n = m_steps.dilation;
    uint8_t* values = m_padded.data() + n;
    m_enlarged.row(row, values);
    if (m_steps.threshold)
        binaryAt128(values, m_size.width);
    // Outside the picture the dilation sees nothing larger: zeros in the padding.
    widen(m_padded.data(), m_widened[size_t(row) % m_widened.size()].data(), m_size.width, n);
}

void RefinedMaskRows::makeDilated(int row)
{
    const int n = m_steps.dilation;
    // Rows outside the picture are left out, which is what the default border amounts to: with n =
    // 2, row 0 takes the largest of rows 0 to 2 only.
    const int last = std::min(m_size.height - 1, row + n);
    // The first call may make 2 n + 1 rows, later ones one each, and none once the bottom is
    // reached. A new row overwrites only one that lies above |first|.
    while (m_nextEnlarged <= last)
        makeEnlarged(m_nextEnlarged++);
    uint8_t* out = m_dilated[size_t(row) % m_dilated.size()].data();
    const int first = std::max(0, row - n);
    const uint8_t* rows[2 * maximumDilation + 1];
    for (int k = first; k <= last; ++k)
        rows[k - first] = m_widened[size_t(k) % m_widened.size()].data();
    largestOf(rows, last - first + 1, out, m_size.width);
}

const uint8_t* RefinedMaskRows::dilatedRow(int row)
{
    // With a ring of 6 and row 20 to be made next, row 13 is refused because row 19 took its slot,
    // and row 26 because it is too far ahead.
    if (row >= m_nextDilated + int(m_dilated.size()) || row < m_nextDilated - int(m_dilated.size()))
        throw std::logic_error("mask row asked for out of order");
    while (m_nextDilated <= row)
        makeDilated(m_nextDilated++);
    // The pointer holds until the row one ring size further on is made.
    return m_dilated[size_t(row) % m_dilated.size()].data();
}

void RefinedMaskRows::next(uint8_t* out)
{
    if (m_y >= m_size.height)
        throw std::out_of_range("refined mask row below the picture");
    if (m_box) {
        // The filter keeps its own position from start() on; here m_y only guards the end of the
        // picture.
        m_box->next(m_boxed.data(), [this](int row) { return dilatedRow(row); });
        invert(m_boxed.data(), out, m_size.width, m_steps.binaryInverse);
    } else {
        invert(dilatedRow(m_y), out, m_size.width, m_steps.binaryInverse);
    }
    ++m_y;
}

// |rows|, |mask| and |smoothed| are not copied and must outlive this object. |rows| must stand at
// |firstRow|, because row() stores what next() gives without comparing positions.
BlendedMaskRows::BlendedMaskRows(
    RefinedMaskRows& rows, cv::Mat& mask, cv::Mat* smoothed, double lastWeight, bool first, int firstRow, int endRow)
    : m_rows(rows)
    , m_mask(mask)
    , m_smoothed(smoothed)
    , m_lastWeight(lastWeight)
    , m_first(first)
    , m_made(firstRow)
    , m_end(endRow)
{
}

const uint8_t* BlendedMaskRows::row(int y)
{
    if (y >= m_made) {
        // Only the first row not yet made may start a band. From 0 to an end of 40, rows 0, 16 and
        // 32 make bands of 16, 16 and 8 rows; the others just return a pointer.
        if (y != m_made || y >= m_end)
            throw std::logic_error("blended mask row asked for out of order");
        // A band of whole rows of one picture: OpenCV blends it as it
        // blends the whole picture, in far fewer calls than row by row.
        const int end = std::min(m_end, m_made + band);
        // With shared memory, writing the new rows straight into |mask| would destroy the last
        // frame's values before the blend reads them.
        if (m_smoothed && m_smoothed->data == m_mask.data) {
            m_band.create(end - m_made, m_mask.cols, CV_8UC1);
            for (int r = m_made; r < end; ++r)
                m_rows.next(m_band.ptr<uint8_t>(r - m_made));
            // A header on the picture's own memory: the results land in |smoothed| only while its
            // type and width match the band's, as OpenCV would otherwise allocate a new buffer for
            // the header.
            cv::Mat last = m_smoothed->rowRange(m_made, end);
            if (m_first)
                m_band.copyTo(last);
            else
                cv::addWeighted(last, m_lastWeight, m_band, 1.0 - m_lastWeight, 0.0, last);
            m_made = end;
            return m_mask.ptr<uint8_t>(y);
        }
        for (int r = m_made; r < end; ++r)
            m_rows.next(m_mask.ptr<uint8_t>(r));
        // With a last weight of 0.75, a pixel that was 200 and is now 100 becomes 175.
        if (m_smoothed) {
            cv::Mat current = m_mask.rowRange(m_made, end);
            cv::Mat last = m_smoothed->rowRange(m_made, end);
            if (!m_first)
                cv::addWeighted(last, m_lastWeight, current, 1.0 - m_lastWeight, 0.0, current);
            // The blend is stored, not the new rows alone, so older frames keep a fading share in
            // later masks.
            current.copyTo(last);
        }
        m_made = end;
    }
    return m_mask.ptr<uint8_t>(y);
}

} // namespace filter
