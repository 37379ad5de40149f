#include "video/filter/bilinear_rows.h"

#include "video/filter/cpu_features.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>
#include <stdexcept>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filter {

namespace {

    // OpenCV's fixed-point weights: 11 fractional bits.
    constexpr int weightOne = 2048;

    // The two weights of a position p = (i + 0.5) * scale - 0.5 between two
    // source pixels, as OpenCV rounds them.
    struct Weights {
        int first;
        int16_t a0;
        int16_t a1;
    };

    Weights weightsAt(int i, double scale)
    {
        float f = static_cast<float>((i + 0.5) * scale - 0.5);
        const int first = cvFloor(f);
        f -= static_cast<float>(first);
        return { first, cv::saturate_cast<int16_t>((1.f - f) * weightOne), cv::saturate_cast<int16_t>(f * weightOne) };
    }

    // A byte from two rows' sums divided by 16, as OpenCV rounds between
    // rows: the high halves of the products with the row weights, added with
    // saturation, then (x + 2) >> 2 saturated to a byte.
    inline uint8_t betweenRows(int16_t s0, int16_t s1, int16_t b0, int16_t b1)
    {
        const int high = ((int(s0) * b0) >> 16) + ((int(s1) * b1) >> 16);
        const int sum = std::clamp(std::clamp(high, -32768, 32767) + 2, -32768, 32767);
        return cv::saturate_cast<uint8_t>(sum >> 2);
    }

    uint32_t fourBytes(const uint8_t* p)
    {
        uint32_t word = 0;
        std::memcpy(&word, p, sizeof(word));
        return word;
    }

    // A pair of target pixels reads its source bytes through one load of
    // sixteen bytes from the pair's first source column.
    constexpr int pairReach = 16;

#if defined(__x86_64__)
    // The row sums of groups |first| to |end| - 1 of |groupPixels| target
    // pixels (a pair of BGR pixels, or eight single-channel ones: eight sums
    // a group): the group's source values shuffled side by side from one
    // load at its first pixel's source column, widened, multiplied by the
    // weight pairs and summed, divided by 16 and packed with saturation: the
    // steps (and so the values) of the one-pixel vector paths.
    __attribute__((target("ssse3"))) void sumGroups(const uint8_t* in, const int* columns, int groupPixels,
        const uint8_t* shuffles, const int16_t* weights, int16_t* shifted, int first, int end)
    {
        const __m128i zero = _mm_setzero_si128();
        for (int p = first; p < end; ++p) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + columns[groupPixels * p]));
            const __m128i values = _mm_shuffle_epi8(
                bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(shuffles + size_t(p) * pairReach)));
            const __m128i* w = reinterpret_cast<const __m128i*>(weights + size_t(p) * 16);
            const __m128i left = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(values, zero), _mm_loadu_si128(w)), 4);
            const __m128i right
                = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(values, zero), _mm_loadu_si128(w + 1)), 4);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(shifted + size_t(p) * 8), _mm_packs_epi32(left, right));
        }
    }

    // The same, two pairs at a time in the two halves of 32-byte vectors
    // (from an even |first|); |laneWeights| holds the weights of every two
    // pairs in the order the halves take them (pixels 2p, 2p + 2, 2p + 1,
    // 2p + 3).
    __attribute__((target("avx2"))) void sumPairsWide(const uint8_t* in, const int* columns, const uint8_t* shuffles,
        const int16_t* weights, const int16_t* laneWeights, int16_t* shifted, int first, int end)
    {
        const __m256i zero = _mm256_setzero_si256();
        int p = first;
        for (; p + 2 <= end; p += 2) {
            const __m256i bytes = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + columns[2 * p]))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + columns[2 * p + 2])), 1);
            const __m256i values = _mm256_shuffle_epi8(
                bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shuffles + size_t(p) * pairReach)));
            // Pixels 2p and 2p + 2 in the low halves' lanes, 2p + 1 and 2p + 3 in the high ones.
            const __m256i* w = reinterpret_cast<const __m256i*>(laneWeights + size_t(p) * 16);
            const __m256i left
                = _mm256_srai_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(values, zero), _mm256_loadu_si256(w)), 4);
            const __m256i right = _mm256_srai_epi32(
                _mm256_madd_epi16(_mm256_unpackhi_epi8(values, zero), _mm256_loadu_si256(w + 1)), 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(shifted + size_t(p) * 8), _mm256_packs_epi32(left, right));
        }
        sumGroups(in, columns, 2, shuffles, weights, shifted, p, end);
    }

    // Sixteen values of two lines blended as the 16-byte vector path does
    // (saturating addition, rounding shift by 2).
    __attribute__((target("avx2"))) inline __m256i blendSixteen(
        const int16_t* s0, const int16_t* s1, __m256i w0, __m256i w1)
    {
        const __m256i sum
            = _mm256_adds_epi16(_mm256_mulhi_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s0)), w0),
                _mm256_mulhi_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s1)), w1));
        return _mm256_srai_epi16(_mm256_adds_epi16(sum, _mm256_set1_epi16(2)), 2);
    }

    // Output bytes from two lines' values, 32 at a time, packed with
    // unsigned saturation as the 16-byte path does; returns how many bytes
    // were made.
    __attribute__((target("avx2"))) size_t blendLinesWide(
        const int16_t* s0, const int16_t* s1, int16_t b0, int16_t b1, uint8_t* out, size_t bytes)
    {
        const __m256i w0 = _mm256_set1_epi16(b0);
        const __m256i w1 = _mm256_set1_epi16(b1);
        size_t i = 0;
        for (; i + 32 <= bytes; i += 32) {
            // The pack interleaves the halves of its two inputs: put back in order.
            const __m256i packed
                = _mm256_packus_epi16(blendSixteen(s0 + i, s1 + i, w0, w1), blendSixteen(s0 + i + 16, s1 + i + 16, w0, w1));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(packed, 0xd8));
        }
        return i;
    }
#endif

} // namespace

std::shared_ptr<const BilinearRows::Tables> BilinearRows::makeTables(
    cv::Size source, int channels, cv::Size size, bool byteShuffle)
{
    auto tables = std::make_shared<Tables>();
    Tables& t = *tables;
    const int width = source.width;
    const double scaleX = 1. / (double(size.width) / width);
    const double scaleY = 1. / (double(size.height) / source.height);
    t.columns.resize(size_t(size.width));
    t.nextColumns.resize(size_t(size.width));
    t.weights.resize(size_t(size.width) * 8);
    for (int x = 0; x < size.width; ++x) {
        Weights w = weightsAt(x, scaleX);
        // Outside the picture the nearest edge pixel counts alone.
        if (w.first < 0 || w.first >= width - 1) {
            w.first = std::clamp(w.first, 0, width - 1);
            w.a0 = weightOne;
            w.a1 = 0;
        }
        t.columns[size_t(x)] = channels * w.first;
        t.nextColumns[size_t(x)] = channels * std::min(w.first + 1, width - 1);
        for (int k = 0; k < 8; k += 2) {
            t.weights[size_t(x) * 8 + size_t(k)] = w.a0;
            t.weights[size_t(x) * 8 + size_t(k) + 1] = w.a1;
        }
    }
    if (channels == 1) {
        t.firstWeights.resize(size_t(size.width));
        t.secondWeights.resize(size_t(size.width));
        for (size_t x = 0; x < size_t(size.width); ++x) {
            t.firstWeights[x] = t.weights[x * 8];
            t.secondWeights[x] = t.weights[x * 8 + 1];
        }
    }
    t.rows.resize(size_t(size.height));
    t.rowWeights.resize(size_t(size.height) * 2);
    for (int y = 0; y < size.height; ++y) {
        const Weights w = weightsAt(y, scaleY);
        t.rows[size_t(y)] = w.first;
        t.rowWeights[size_t(y) * 2] = w.a0;
        t.rowWeights[size_t(y) * 2 + 1] = w.a1;
    }
    if (channels == 1 && byteShuffle) {
        // Byte 2 j of group g's load is target pixel 8 g + j's first source
        // value, the next byte its second.
        const int groups = size.width / 8;
        t.groupShuffles.resize(size_t(groups) * pairReach);
        t.pairWeights.resize(size_t(groups) * 16);
        for (int g = 0; g < groups && !t.groupShuffles.empty(); ++g) {
            const int base = t.columns[size_t(8 * g)];
            for (int j = 0; j < 8; ++j) {
                const auto x = size_t(8 * g + j);
                const int firstOffset = t.columns[x] - base;
                const int secondOffset = t.nextColumns[x] - base;
                if (firstOffset < 0 || secondOffset < 0 || std::max(firstOffset, secondOffset) >= pairReach) {
                    t.groupShuffles.clear();
                    t.pairWeights.clear();
                    break;
                }
                t.groupShuffles[size_t(g) * pairReach + size_t(2 * j)] = uint8_t(firstOffset);
                t.groupShuffles[size_t(g) * pairReach + size_t(2 * j + 1)] = uint8_t(secondOffset);
                t.pairWeights[size_t(g) * 16 + size_t(2 * j)] = t.firstWeights[x];
                t.pairWeights[size_t(g) * 16 + size_t(2 * j + 1)] = t.secondWeights[x];
            }
        }
    }
    if (channels == 3 && byteShuffle) {
        // Byte 8 j + 2 c of pair p's load is channel c of target pixel
        // 2p + j's first source pixel, the next byte that of its second:
        // the values the one-pixel path zips (c = 3 being the byte after).
        const int pairs = size.width / 2;
        t.pairShuffles.resize(size_t(pairs) * pairReach);
        for (int p = 0; p < pairs && !t.pairShuffles.empty(); ++p) {
            const int base = t.columns[size_t(2 * p)];
            for (int j = 0; j < 2; ++j) {
                const int x = 2 * p + j;
                const int firstOffset = t.columns[size_t(x)] - base;
                const int secondOffset = t.nextColumns[size_t(x)] - base;
                if (firstOffset < 0 || secondOffset < 0 || std::max(firstOffset, secondOffset) + 4 > pairReach) {
                    t.pairShuffles.clear();
                    break;
                }
                for (int c = 0; c < 4; ++c) {
                    t.pairShuffles[size_t(p) * pairReach + size_t(8 * j + 2 * c)] = uint8_t(firstOffset + c);
                    t.pairShuffles[size_t(p) * pairReach + size_t(8 * j + 2 * c + 1)] = uint8_t(secondOffset + c);
                }
            }
        }
        // Every two pairs' weights in the order of the 32-byte path's halves:
        // pixels 2p, 2p + 2, 2p + 1 and 2p + 3 for an even p.
        if (!t.pairShuffles.empty()) {
            t.laneWeights.resize(size_t(pairs / 2) * 32);
            const int pixelOrder[] = { 0, 2, 1, 3 };
            for (int p = 0; p + 2 <= pairs; p += 2) {
                for (int k = 0; k < 4; ++k) {
                    std::copy_n(t.weights.begin() + std::ptrdiff_t(2 * p + pixelOrder[k]) * 8, 8,
                        t.laneWeights.begin() + std::ptrdiff_t(p) * 16 + 8 * k);
                }
            }
        }
    }
    return tables;
}

std::shared_ptr<const BilinearRows::Tables> BilinearRows::tablesFor(cv::Size source, int channels, cv::Size size)
{
    bool byteShuffle = false;
#if defined(__x86_64__)
    byteShuffle = hasByteShuffle();
#endif
    // The filter asks for the same few sizes frame after frame, from more
    // than one thread: the last few tables are kept.
    struct Entry {
        cv::Size source;
        int channels;
        cv::Size size;
        bool byteShuffle;
        std::shared_ptr<const Tables> tables;
    };
    // Never destroyed: a pool thread may still make rows while the program's
    // statics go away.
    static auto* const mutex = new std::mutex;
    static auto* const kept = new std::vector<Entry>;
    constexpr size_t keptLimit = 6;
    {
        const std::lock_guard lock(*mutex);
        for (const Entry& e : *kept) {
            if (e.source == source && e.channels == channels && e.size == size && e.byteShuffle == byteShuffle)
                return e.tables;
        }
    }
    auto tables = makeTables(source, channels, size, byteShuffle);
    const std::lock_guard lock(*mutex);
    if (kept->size() >= keptLimit)
        kept->erase(kept->begin());
    kept->push_back({ source, channels, size, byteShuffle, tables });
    return tables;
}

BilinearRows::BilinearRows(const cv::Mat& source, cv::Size size)
    : m_source(source)
    , m_size(size)
{
    if ((source.type() != CV_8UC3 && source.type() != CV_8UC4 && source.type() != CV_8UC1) || source.empty()
        || size.width <= 0 || size.height <= 0)
        throw std::invalid_argument("bilinear rows take a BGR, BGRA or single-channel picture and a size, neither empty");
    m_channels = source.channels();
    m_outputBytes = m_channels == 1 ? 1 : 4;
    m_tables = tablesFor(source.size(), m_channels, size);
    if (m_channels == 1)
        m_wideSource.resize(size_t(source.cols));
    // The source row is read four bytes at a time, or sixteen from a pair's
    // first column: past the row's end only on the last row, which is read
    // from a copy with room behind it.
    m_padded.assign(size_t(source.cols) * size_t(m_channels) + pairReach, 0);
    for (Line& line : m_lines) {
        line.shifted.resize(size_t(size.width) * size_t(m_outputBytes) + 8);
        line.made.assign(size_t(blockWords()), 0);
    }
}

void BilinearRows::sumLine(int sourceRow, Line& line, int first, int end)
{
    const Tables& t = *m_tables;
    const int width = m_size.width;
    int16_t* shifted = line.shifted.data();
    if (m_channels == 1) {
        const uint8_t* in = m_source.ptr<uint8_t>(sourceRow);
        int x = 0;
#if defined(__x86_64__)
        if (!t.groupShuffles.empty()) {
            // A group's load may reach past the row's end: a row that
            // close to the picture's end is read from a copy with room behind it.
            const uint8_t* from = in;
            if (nearPictureEnd(sourceRow)) {
                std::memcpy(m_padded.data(), in, size_t(m_source.cols));
                from = m_padded.data();
            }
            const int groups = width / 8;
            sumGroups(from, t.columns.data(), 8, t.groupShuffles.data(), t.pairWeights.data(), shifted, 0, groups);
            x = 8 * groups;
        }
#endif
        // One value a pixel: the same sums, eight pixels' two source values
        // looked up at a time from the row widened to 16 bits (only for the
        // pixels the shuffles left).
        if (x < width) {
            for (size_t i = 0; i < m_wideSource.size(); ++i)
                m_wideSource[i] = in[i];
        }
        const int16_t* wide = m_wideSource.data();
#if CV_SIMD128
        for (; x + 8 <= width; x += 8) {
            const cv::v_int16x8 first = cv::v_lut(wide, t.columns.data() + x);
            const cv::v_int16x8 second = cv::v_lut(wide, t.nextColumns.data() + x);
            cv::v_int32x4 low0, high0, low1, high1;
            cv::v_mul_expand(first, cv::v_load(t.firstWeights.data() + x), low0, high0);
            cv::v_mul_expand(second, cv::v_load(t.secondWeights.data() + x), low1, high1);
            cv::v_store(shifted + x, cv::v_pack((low0 + low1) >> 4, (high0 + high1) >> 4));
        }
#endif
        for (; x < width; ++x) {
            const int sum = wide[t.columns[size_t(x)]] * t.firstWeights[size_t(x)]
                + wide[t.nextColumns[size_t(x)]] * t.secondWeights[size_t(x)];
            shifted[x] = cv::saturate_cast<int16_t>(sum >> 4);
        }
        return;
    }
    // Loads past a row's end read the next row's first bytes, which no sum
    // takes; only rows near the picture's end are copied, for the room behind them.
    const uint8_t* in = m_source.ptr<uint8_t>(sourceRow);
    if (nearPictureEnd(sourceRow)) {
        std::memcpy(m_padded.data(), in, size_t(m_source.cols) * size_t(m_channels));
        in = m_padded.data();
    }
    int x = first;
#if defined(__x86_64__)
    if (!t.pairShuffles.empty()) {
        const int pairs = end / 2;
        if (hasWideVectors()) {
            sumPairsWide(in, t.columns.data(), t.pairShuffles.data(), t.weights.data(), t.laneWeights.data(), shifted,
                first / 2, pairs);
        } else {
            sumGroups(in, t.columns.data(), 2, t.pairShuffles.data(), t.weights.data(), shifted, first / 2, pairs);
        }
        x = 2 * pairs;
    }
#endif
#if CV_SIMD128
    // Each pixel's three channels (and one byte of no meaning) as pairs of
    // the two source pixels' values, multiplied by the weight pairs and
    // summed: the integer sums OpenCV forms along a row.
    const auto sumPixel = [&](int i) {
        const cv::v_uint8x16 first = cv::v_reinterpret_as_u8(cv::v_setall_u32(fourBytes(in + t.columns[size_t(i)])));
        const cv::v_uint8x16 second
            = cv::v_reinterpret_as_u8(cv::v_setall_u32(fourBytes(in + t.nextColumns[size_t(i)])));
        cv::v_uint8x16 pairs;
        cv::v_uint8x16 unused;
        cv::v_zip(first, second, pairs, unused);
        const cv::v_int16x8 values = cv::v_reinterpret_as_s16(cv::v_expand_low(pairs));
        return cv::v_dotprod(values, cv::v_load(t.weights.data() + size_t(i) * 8)) >> 4;
    };
    for (; x + 2 <= end; x += 2)
        cv::v_store(shifted + size_t(x) * 4, cv::v_pack(sumPixel(x), sumPixel(x + 1)));
#endif
    for (; x < end; ++x) {
        const int16_t a0 = t.weights[size_t(x) * 8];
        const int16_t a1 = t.weights[size_t(x) * 8 + 1];
        for (int c = 0; c < 4; ++c) {
            const int sum = in[t.columns[size_t(x)] + c] * a0 + in[t.nextColumns[size_t(x)] + c] * a1;
            shifted[size_t(x) * 4 + size_t(c)] = cv::saturate_cast<int16_t>(sum >> 4);
        }
    }
}

bool BilinearRows::nearPictureEnd(int sourceRow) const
{
    // A load of pairReach bytes from within the row stays inside the rows below it.
    return size_t(m_source.rows - 1 - sourceRow) * m_source.step[0] < size_t(pairReach);
}

uint64_t BilinearRows::blocksOfWord(size_t word) const
{
    const int left = blockCount() - int(word) * 64;
    return left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
}

namespace {

    // Calls |run|(first, end) for each run of set bits of |bits|, as bit positions.
    template <class Run> void forEachRun(uint64_t bits, Run run)
    {
        while (bits != 0) {
            const int first = std::countr_zero(bits);
            // std::countr_zero(0) is 64: a run up to the top bit.
            const int end = first + std::countr_zero(~(bits >> first));
            run(first, end);
            bits = end >= 64 ? 0 : bits & ~((uint64_t(1) << end) - 1);
        }
    }

} // namespace

BilinearRows::Line& BilinearRows::line(int sourceRow, const uint64_t* wanted)
{
    Line* kept = nullptr;
    for (Line& line : m_lines)
        if (line.sourceRow == sourceRow)
            kept = &line;
    if (!kept) {
        // Not kept: it replaces the line that is not the other one in use,
        // which the caller asks for first.
        kept = m_lines[0].sourceRow == m_pinned ? &m_lines[1] : &m_lines[0];
        kept->sourceRow = sourceRow;
        kept->whole = false;
        std::fill(kept->made.begin(), kept->made.end(), uint64_t(0));
    }
    Line& line = *kept;
    if (line.whole)
        return line;
    const int width = m_size.width;
    if (m_channels == 1) {
        sumLine(sourceRow, line, 0, width);
        line.whole = true;
        return line;
    }
    // The runs of blocks asked for whose sums are not made yet.
    bool whole = true;
    for (size_t w = 0; w < line.made.size(); ++w) {
        const uint64_t blocks = blocksOfWord(w);
        const uint64_t needed = (wanted ? wanted[w] : ~uint64_t(0)) & blocks & ~line.made[w];
        forEachRun(needed, [&](int first, int end) {
            const int base = int(w) * 64;
            sumLine(sourceRow, line, (base + first) * blockPixels, std::min((base + end) * blockPixels, width));
        });
        line.made[w] |= needed;
        whole = whole && line.made[w] == blocks;
    }
    line.whole = whole;
    return line;
}

void BilinearRows::prefetch(int y) const
{
    if (y < 0 || y >= m_size.height)
        return;
    const int last = m_source.rows - 1;
    const int first = std::clamp(m_tables->rows[size_t(y)], 0, last);
    const auto rowBytes = size_t(m_source.cols) * size_t(m_channels);
    for (const int sourceRow : { first, std::min(first + 1, last) }) {
        if (m_lines[0].sourceRow == sourceRow || m_lines[1].sourceRow == sourceRow)
            continue;
        const uint8_t* in = m_source.ptr<uint8_t>(sourceRow);
        for (size_t b = 0; b < rowBytes; b += 64)
            __builtin_prefetch(in + b);
    }
}

void BilinearRows::row(int y, uint8_t* out, const uint64_t* wanted)
{
    if (y < 0 || y >= m_size.height)
        throw std::out_of_range("bilinear row outside the picture");
    const Tables& t = *m_tables;
    const int last = m_source.rows - 1;
    const int r0 = std::clamp(t.rows[size_t(y)], 0, last);
    const int r1 = std::clamp(t.rows[size_t(y)] + 1, 0, last);
    if (m_channels == 1)
        wanted = nullptr;
    m_pinned = r1;
    const Line& first = line(r0, wanted);
    m_pinned = r0;
    const Line& second = line(r1, wanted);
    const int16_t b0 = t.rowWeights[size_t(y) * 2];
    const int16_t b1 = t.rowWeights[size_t(y) * 2 + 1];
    const size_t bytes = size_t(m_size.width) * size_t(m_outputBytes);
    if (!wanted) {
        blendLines(first.shifted.data(), second.shifted.data(), b0, b1, out, bytes);
        return;
    }
    const size_t blockBytes = size_t(blockPixels) * size_t(m_outputBytes);
    for (size_t w = 0; w < first.made.size(); ++w) {
        forEachRun(wanted[w] & blocksOfWord(w), [&](int firstBlock, int endBlock) {
            const size_t from = (w * 64 + size_t(firstBlock)) * blockBytes;
            const size_t to = std::min((w * 64 + size_t(endBlock)) * blockBytes, bytes);
            blendLines(first.shifted.data() + from, second.shifted.data() + from, b0, b1, out + from, to - from);
        });
    }
}

void BilinearRows::blendLines(const int16_t* s0, const int16_t* s1, int16_t b0, int16_t b1, uint8_t* out, size_t bytes)
{
    // Every output byte is made the same way from the two lines' values.
    size_t i = 0;
#if defined(__x86_64__)
    if (hasWideVectors())
        i = blendLinesWide(s0, s1, b0, b1, out, bytes);
#endif
#if CV_SIMD128
    const cv::v_int16x8 w0 = cv::v_setall_s16(b0);
    const cv::v_int16x8 w1 = cv::v_setall_s16(b1);
    for (; i + 16 <= bytes; i += 16) {
        const cv::v_int16x8 low = cv::v_mul_hi(cv::v_load(s0 + i), w0) + cv::v_mul_hi(cv::v_load(s1 + i), w1);
        const cv::v_int16x8 high = cv::v_mul_hi(cv::v_load(s0 + i + 8), w0) + cv::v_mul_hi(cv::v_load(s1 + i + 8), w1);
        cv::v_store(out + i, cv::v_rshr_pack_u<2>(low, high));
    }
#endif
    for (; i < bytes; ++i)
        out[i] = betweenRows(s0[i], s1[i], b0, b1);
}

} // namespace filter
