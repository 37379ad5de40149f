#include "video/filter/stack_blur.h"

#include "video/filter/cpu_features.h"
#include "video/filter/word_divider.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/version.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filter {

namespace {

    // The tent of radius r along a line x is kept as a running sum S(i) of
    // the weights r + 1 - |k| times x(i + k). One step on adds the r + 1
    // pixels ahead, (i, i + r + 1], and removes the r + 1 pixels up to the
    // current one, [i - r, i]; each of those two sums again moves by one pixel
    // in and one out. The output is S(i) / (r + 1)^2, rounded half up.
    //
    // Every pass works on |lanes| independent lines side by side: the
    // position along the line selects a row of bytes, and the same step is
    // taken for each byte of that row, sixteen bytes at a time in the common
    // case (written out in vector operations: compilers at -O2 leave such
    // loops of unknown length scalar). The vertical pass uses the picture's
    // rows as they are; the horizontal one first gathers a band of rows into
    // that layout.

    // Sums of an 8-bit picture under a tent of weight sum d stay below 256 d.
    // Up to d < 2^22 they fit 32 bits, and the rounded quotient
    // floor((sum + d / 2) / d) is found without a division:
    // - below d = 2^14 in single precision, (n + 0.5) * (1 / d) truncated: the
    //   rounding error stays under 2^-23 * 256 and so under 0.5 / d, the
    //   least distance of (n + 0.5) / d from an integer;
    // - below 2^22 by a multiply and a shift, exact since n * d < 2^shift.
    // - up to d = 256 (kernels up to 31) every sum fits 16 bits, even with
    //   d / 2 added, and the quotient is taken in 16-bit lanes by the
    //   multiply-high method for unsigned divisors (WordDivider).
    constexpr uint64_t floatWeightLimit = uint64_t(1) << 14;
    constexpr uint64_t fastWeightLimit = uint64_t(1) << 22;
    constexpr uint64_t wordWeightLimit = 256;

    struct FastDivider {
        explicit FastDivider(uint64_t divisor)
            : half(uint32_t(divisor / 2))
            , shift(31 + std::bit_width(divisor) - 1)
            , multiplier(((uint64_t(1) << shift) + divisor - 1) / divisor)
            , inverse(1.0f / float(divisor))
        {
        }
        uint32_t half;
        int shift;
        uint64_t multiplier;
        float inverse;
    };

    // The single-precision quotient of a 32-bit sum: sums stay below 2^22 and
    // are never negative, so the signed conversion gives the same value.
    inline uint8_t singleQuotient(int32_t sum, int32_t half, float inverse)
    {
        return static_cast<uint8_t>(int32_t((float(sum + half) + 0.5f) * inverse));
    }

    // One step of 32-bit lanes with the single-precision division: the
    // common case, sixteen lanes at a time in vector registers.
    void stepSingle(int32_t* __restrict sum, int32_t* __restrict ahead, int32_t* __restrict behind,
        const uint8_t* __restrict entering, const uint8_t* __restrict middle, const uint8_t* __restrict leaving,
        uint8_t* __restrict out, size_t lanes, uint32_t half, float inverse)
    {
        size_t i = 0;
#if CV_SIMD128
        const cv::v_int32x4 halfs = cv::v_setall_s32(int32_t(half));
        const cv::v_float32x4 halfUnit = cv::v_setall_f32(0.5f);
        const cv::v_float32x4 inverses = cv::v_setall_f32(inverse);
        // Sixteen bytes as four vectors of 32-bit lanes.
        const auto widen = [](const uint8_t* bytes, cv::v_int32x4(&lanes32)[4]) {
            cv::v_uint16x8 words[2];
            cv::v_expand(cv::v_load(bytes), words[0], words[1]);
            for (int k = 0; k < 2; ++k) {
                cv::v_uint32x4 low;
                cv::v_uint32x4 high;
                cv::v_expand(words[k], low, high);
                lanes32[2 * k] = cv::v_reinterpret_as_s32(low);
                lanes32[2 * k + 1] = cv::v_reinterpret_as_s32(high);
            }
        };
        for (; i + 16 <= lanes; i += 16) {
            cv::v_int32x4 in[4];
            cv::v_int32x4 mid[4];
            cv::v_int32x4 off[4];
            widen(entering + i, in);
            widen(middle + i, mid);
            widen(leaving + i, off);
            cv::v_int32x4 quotient[4];
            for (int k = 0; k < 4; ++k) {
                int32_t* s = sum + i + 4 * k;
                int32_t* a = ahead + i + 4 * k;
                int32_t* b = behind + i + 4 * k;
                const cv::v_int32x4 total = cv::v_load(s);
                const cv::v_int32x4 front = cv::v_load(a);
                const cv::v_int32x4 back = cv::v_load(b);
                quotient[k] = cv::v_trunc((cv::v_cvt_f32(total + halfs) + halfUnit) * inverses);
                cv::v_store(s, total + front - back);
                cv::v_store(a, front + in[k] - mid[k]);
                cv::v_store(b, back + mid[k] - off[k]);
            }
            cv::v_store(
                out + i, cv::v_pack_u(cv::v_pack(quotient[0], quotient[1]), cv::v_pack(quotient[2], quotient[3])));
        }
#endif
        for (; i < lanes; ++i) {
            out[i] = singleQuotient(sum[i], int32_t(half), inverse);
            sum[i] += ahead[i] - behind[i];
            ahead[i] += int32_t(entering[i]) - int32_t(middle[i]);
            behind[i] += int32_t(middle[i]) - int32_t(leaving[i]);
        }
    }

    // One step of 16-bit lanes: sixteen lanes at a time as two vectors of
    // eight. The sums wrap modulo 2^16 on the way, but every value stored
    // is a true sum and so in range.
    // With a weight sum that is a power of two (kernels 3, 7, 15 and 31) the
    // quotient is a shift: the divider's multiplier is then 1 and its high
    // half 0.
    template <bool powerOfTwo>
    inline void stepWords(uint16_t* __restrict sum, uint16_t* __restrict ahead, uint16_t* __restrict behind,
        const uint8_t* __restrict entering, const uint8_t* __restrict middle, const uint8_t* __restrict leaving,
        uint8_t* __restrict out, size_t lanes, const WordDivider& divider)
    {
        size_t i = 0;
#if CV_SIMD128
        const cv::v_uint16x8 halfs = cv::v_setall_u16(divider.half);
        const cv::v_uint16x8 multiplier = cv::v_setall_u16(divider.multiplier);
        const int shift = divider.shift;
        for (; i + 16 <= lanes; i += 16) {
            cv::v_uint16x8 in[2];
            cv::v_uint16x8 mid[2];
            cv::v_uint16x8 off[2];
            cv::v_expand(cv::v_load(entering + i), in[0], in[1]);
            cv::v_expand(cv::v_load(middle + i), mid[0], mid[1]);
            cv::v_expand(cv::v_load(leaving + i), off[0], off[1]);
            cv::v_uint16x8 quotient[2];
            for (int k = 0; k < 2; ++k) {
                uint16_t* s = sum + i + 8 * k;
                uint16_t* a = ahead + i + 8 * k;
                uint16_t* b = behind + i + 8 * k;
                const cv::v_uint16x8 total = cv::v_load(s);
                const cv::v_uint16x8 front = cv::v_load(a);
                const cv::v_uint16x8 back = cv::v_load(b);
                const cv::v_uint16x8 n = total + halfs;
                if constexpr (powerOfTwo) {
                    quotient[k] = n >> (shift + 1);
                } else {
                    const cv::v_uint16x8 t = cv::v_mul_hi(n, multiplier);
                    quotient[k] = (t + ((n - t) >> 1)) >> shift;
                }
                cv::v_store(s, cv::v_sub_wrap(cv::v_add_wrap(total, front), back));
                cv::v_store(a, cv::v_sub_wrap(cv::v_add_wrap(front, in[k]), mid[k]));
                cv::v_store(b, cv::v_sub_wrap(cv::v_add_wrap(back, mid[k]), off[k]));
            }
            cv::v_store(out + i, cv::v_pack(quotient[0], quotient[1]));
        }
#endif
        for (; i < lanes; ++i) {
            out[i] = uint8_t(divider(uint16_t(sum[i] + divider.half)));
            sum[i] = uint16_t(sum[i] + ahead[i] - behind[i]);
            ahead[i] = uint16_t(ahead[i] + entering[i] - middle[i]);
            behind[i] = uint16_t(behind[i] + middle[i] - leaving[i]);
        }
    }

#if defined(__x86_64__)
    // The same step 32 lanes at a time in 32-byte vectors, with the 16-byte
    // path's operations (saturating where its additions and subtractions of
    // quotient terms saturate, wrapping for the sums); the lanes left over go
    // through stepWords.
    __attribute__((target("avx2"))) inline __m256i loadWords(const uint16_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }

    __attribute__((target("avx2"))) inline void storeWords(uint16_t* p, __m256i v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }

    __attribute__((target("avx2"))) inline __m256i widenBytes(const uint8_t* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }

    template <bool powerOfTwo>
    __attribute__((target("avx2"))) void stepWordsWide(uint16_t* __restrict sum, uint16_t* __restrict ahead,
        uint16_t* __restrict behind, const uint8_t* __restrict entering, const uint8_t* __restrict middle,
        const uint8_t* __restrict leaving, uint8_t* __restrict out, size_t lanes, const WordDivider& divider)
    {
        const __m256i halfs = _mm256_set1_epi16(int16_t(divider.half));
        const __m256i largest = _mm256_set1_epi16(255);
        const __m128i shiftOne = _mm_cvtsi32_si128(divider.shift + 1);
        size_t i = 0;
        for (; i + 32 <= lanes; i += 32) {
            __m256i quotient[2];
            for (int k = 0; k < 2; ++k) {
                const size_t at = i + 16 * size_t(k);
                const __m256i in = widenBytes(entering + at);
                const __m256i mid = widenBytes(middle + at);
                const __m256i off = widenBytes(leaving + at);
                const __m256i total = loadWords(sum + at);
                const __m256i front = loadWords(ahead + at);
                const __m256i back = loadWords(behind + at);
                const __m256i n = _mm256_adds_epu16(total, halfs);
                __m256i q;
                if constexpr (powerOfTwo)
                    q = _mm256_srl_epi16(n, shiftOne);
                else
                    q = divideWords(n, divider);
                quotient[k] = _mm256_min_epu16(q, largest);
                storeWords(sum + at, _mm256_sub_epi16(_mm256_add_epi16(total, front), back));
                storeWords(ahead + at, _mm256_sub_epi16(_mm256_add_epi16(front, in), mid));
                storeWords(behind + at, _mm256_sub_epi16(_mm256_add_epi16(back, mid), off));
            }
            // The pack interleaves the halves of its two inputs: put back in order.
            const __m256i packed = _mm256_packus_epi16(quotient[0], quotient[1]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(packed, 0xd8));
        }
        if (i < lanes) {
            stepWords<powerOfTwo>(sum + i, ahead + i, behind + i, entering + i, middle + i, leaving + i, out + i,
                lanes - i, divider);
        }
    }
#endif

    // One step of 16-bit lanes on the widest vectors the processor has.
    template <bool powerOfTwo>
    inline void stepWordsOnWidest(uint16_t* sum, uint16_t* ahead, uint16_t* behind, const uint8_t* entering,
        const uint8_t* middle, const uint8_t* leaving, uint8_t* out, size_t lanes, const WordDivider& divider)
    {
#if defined(__x86_64__)
        if (hasWideVectors()) {
            stepWordsWide<powerOfTwo>(sum, ahead, behind, entering, middle, leaving, out, lanes, divider);
            return;
        }
#endif
        stepWords<powerOfTwo>(sum, ahead, behind, entering, middle, leaving, out, lanes, divider);
    }

    template <class Sum> struct Lanes {
        std::vector<Sum> sum;
        std::vector<Sum> ahead;
        std::vector<Sum> behind;
    };

    // |sums|[i] += |weight| |in|[i] for every lane: the start of a pass.
    template <class Sum> inline void accumulate(Sum* sums, const uint8_t* in, Sum weight, size_t lanes)
    {
        size_t i = 0;
#if CV_SIMD128
        if constexpr (std::is_same_v<Sum, uint16_t>) {
            // 16-bit sums are below 2^16 (weight sums up to 256), so no product or sum wraps.
            const cv::v_uint16x8 weights = cv::v_setall_u16(weight);
            for (; i + 16 <= lanes; i += 16) {
                cv::v_uint16x8 low;
                cv::v_uint16x8 high;
                cv::v_expand(cv::v_load(in + i), low, high);
                cv::v_store(sums + i, cv::v_add_wrap(cv::v_load(sums + i), cv::v_mul_wrap(low, weights)));
                cv::v_store(sums + i + 8, cv::v_add_wrap(cv::v_load(sums + i + 8), cv::v_mul_wrap(high, weights)));
            }
        }
#endif
        for (; i < lanes; ++i)
            sums[i] = Sum(sums[i] + weight * in[i]);
    }

    // |at|(p) gives the bytes of position p, clamped to [0, length) by the
    // caller's accessor; |out|(i) where output position i goes.
    template <class Sum, class In, class Out>
    void tentPass(int length, size_t lanes, int r, In at, Out out, Lanes<Sum>& state)
    {
        state.sum.assign(lanes, 0);
        state.ahead.assign(lanes, 0);
        state.behind.assign(lanes, 0);
        Sum* sum = state.sum.data();
        Sum* ahead = state.ahead.data();
        Sum* behind = state.behind.data();
        for (int k = -r; k <= r; ++k)
            accumulate(sum, at(k), Sum(r + 1 - std::abs(k)), lanes);
        for (int j = 1; j <= r + 1; ++j)
            accumulate(ahead, at(j), Sum(1), lanes);
        for (int j = -r; j <= 0; ++j)
            accumulate(behind, at(j), Sum(1), lanes);
        const uint64_t divisor = uint64_t(r + 1) * uint64_t(r + 1);
        const bool fast = divisor < fastWeightLimit;
        const bool single = divisor < floatWeightLimit;
        const FastDivider divider(fast ? divisor : 1);
        const WordDivider words(uint32_t(std::clamp<uint64_t>(divisor, 2, wordWeightLimit)));
        for (int position = 0; position < length; ++position) {
            uint8_t* o = out(position);
            if constexpr (std::is_same_v<Sum, uint16_t>) {
                static_assert(wordWeightLimit < floatWeightLimit);
                if (words.multiplier == 1)
                    stepWordsOnWidest<true>(
                        sum, ahead, behind, at(position + r + 2), at(position + 1), at(position - r), o, lanes, words);
                else
                    stepWordsOnWidest<false>(
                        sum, ahead, behind, at(position + r + 2), at(position + 1), at(position - r), o, lanes, words);
                continue;
            }
            if constexpr (std::is_same_v<Sum, int32_t>) {
                if (single) {
                    stepSingle(sum, ahead, behind, at(position + r + 2), at(position + 1), at(position - r), o, lanes,
                        divider.half, divider.inverse);
                    continue;
                }
            }
            if (single) {
                const float inverse = divider.inverse;
                const uint32_t half = divider.half;
                for (size_t i = 0; i < lanes; ++i)
                    o[i] = singleQuotient(int32_t(sum[i]), int32_t(half), inverse);
            } else if (fast) {
                const uint64_t multiplier = divider.multiplier;
                const int shift = divider.shift;
                const uint32_t half = divider.half;
                for (size_t i = 0; i < lanes; ++i)
                    o[i] = static_cast<uint8_t>((uint64_t(uint32_t(sum[i]) + half) * multiplier) >> shift);
            } else {
                for (size_t i = 0; i < lanes; ++i)
                    o[i] = static_cast<uint8_t>((uint64_t(sum[i]) + divisor / 2) / divisor);
            }
            const uint8_t* entering = at(position + r + 2);
            const uint8_t* middle = at(position + 1);
            const uint8_t* leaving = at(position - r);
            for (size_t i = 0; i < lanes; ++i) {
                sum[i] += ahead[i] - behind[i];
                ahead[i] += Sum(entering[i]) - Sum(middle[i]);
                behind[i] += Sum(middle[i]) - Sum(leaving[i]);
            }
        }
    }

    template <class Sum> void blurColumnsWith(const cv::Mat& source, cv::Mat& destination, int r)
    {
        const int rows = source.rows;
        Lanes<Sum> state;
        tentPass<Sum>(
            rows, size_t(source.cols) * source.channels(), r,
            [&source, rows](int y) { return source.ptr<uint8_t>(std::clamp(y, 0, rows - 1)); },
            [&destination](int y) { return destination.ptr<uint8_t>(y); }, state);
    }

    // The weight sum (r + 1)^2 of a tent of radius r.
    uint64_t weightSum(int r) { return uint64_t(r + 1) * uint64_t(r + 1); }

    // |source| and |destination| must not overlap.
    void blurColumns(const cv::Mat& source, cv::Mat& destination, int r)
    {
        if (weightSum(r) <= wordWeightLimit)
            blurColumnsWith<uint16_t>(source, destination, r);
        else if (weightSum(r) < fastWeightLimit)
            blurColumnsWith<int32_t>(source, destination, r);
        else
            blurColumnsWith<int64_t>(source, destination, r);
    }

    constexpr int bandRows = 64;

#if CV_SIMD128
    // Sixteen vectors of sixteen bytes transposed: byte c of vector r becomes
    // byte r of vector c. Each round interleaves vector i with vector i + 8,
    // which rotates the eight bits of (vector, byte) by one; four rounds swap
    // the two halves.
    inline void zipRound(const cv::v_uint8x16 (&from)[16], cv::v_uint8x16 (&to)[16])
    {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i)
            cv::v_zip(from[i], from[i + 8], to[2 * i], to[2 * i + 1]);
    }

    inline void transpose16(cv::v_uint8x16 (&v)[16])
    {
        cv::v_uint8x16 other[16];
        zipRound(v, other);
        zipRound(other, v);
        zipRound(v, other);
        zipRound(other, v);
    }

    // Sixteen rows of sixteen pixels gathered into sixteen positions, and
    // back. A position holds its |channels| x 16 bytes channel by channel:
    // byte c * 16 + i is channel c of row i. The rows' bytes are transposed
    // in blocks of sixteen as they are; byte b of a row is channel b % 3 of
    // its pixel b / 3.
    template <int channels> inline uint8_t* positionChannel(uint8_t* positions, size_t lanes, int byte)
    {
        return positions + size_t(byte / channels) * lanes + size_t(byte % channels) * 16;
    }

    // |rows|(i) for i < 16 gives the first of the sixteen pixels of row i.
    template <int channels, class Rows> void gatherBlock(Rows rows, uint8_t* positions, size_t lanes)
    {
#pragma GCC unroll 3
        for (int block = 0; block < channels; ++block) {
            cv::v_uint8x16 v[16];
#pragma GCC unroll 16
            for (int i = 0; i < 16; ++i)
                v[i] = cv::v_load(rows(i) + 16 * block);
            transpose16(v);
#pragma GCC unroll 16
            for (int j = 0; j < 16; ++j)
                cv::v_store(positionChannel<channels>(positions, lanes, 16 * block + j), v[j]);
        }
    }

    template <int channels, class Rows> void scatterBlock(uint8_t* positions, size_t lanes, Rows rows)
    {
#pragma GCC unroll 3
        for (int block = 0; block < channels; ++block) {
            cv::v_uint8x16 v[16];
#pragma GCC unroll 16
            for (int j = 0; j < 16; ++j)
                v[j] = cv::v_load(positionChannel<channels>(positions, lanes, 16 * block + j));
            transpose16(v);
#pragma GCC unroll 16
            for (int i = 0; i < 16; ++i)
                cv::v_store(rows(i) + 16 * block, v[i]);
        }
    }
#endif

    // Where row |row|, channel |c| of a band of |band| rows lies among a
    // position's lanes: the rows go in blocks of sixteen, each block channel
    // by channel (the layout the vector transposition makes); a last block
    // of fewer rows is laid out the same way.
    inline size_t laneOf(int row, int c, int band, int channels)
    {
        const int block = row / 16;
        const int blockRows = std::min(16, band - 16 * block);
        return size_t(block) * 16 * channels + size_t(c) * blockRows + size_t(row % 16);
    }

    // The horizontal pass in bands of rows: a band is gathered so that
    // position x holds pixel x of every row of the band next to each other,
    // blurred as lanes, and scattered back. |destination| may be |source|.
    template <class Sum, int channels> void blurRowsWith(const cv::Mat& source, cv::Mat& destination, int r)
    {
        const int width = source.cols;
        // Kept with the thread: a band of a camera picture takes a few
        // hundred kilobytes, which the allocator would map and clear anew
        // at every call.
        thread_local std::vector<uint8_t> gathered;
        thread_local std::vector<uint8_t> blurred;
        thread_local Lanes<Sum> state;
        // A last band that would leave rows outside the blocks of sixteen
        // starts earlier instead, at whole blocks before the last row, and
        // makes a few rows again: only where the rows it makes again are not
        // its own source.
        const bool apart = destination.data != source.data && !(source.u && destination.u == source.u);
        for (int top = 0; top < source.rows; top += bandRows) {
            int band = std::min(bandRows, source.rows - top);
            const int whole = (band + 15) / 16 * 16;
            if (apart && band % 16 != 0 && whole <= source.rows) {
                top = source.rows - whole;
                band = whole;
            }
            const size_t lanes = size_t(band) * channels;
            gathered.resize(size_t(width) * lanes);
            blurred.resize(size_t(width) * lanes);
            const uint8_t* rowsIn[bandRows];
            uint8_t* rowsOut[bandRows];
            for (int row = 0; row < band; ++row) {
                rowsIn[row] = source.ptr<uint8_t>(top + row);
                rowsOut[row] = destination.ptr<uint8_t>(top + row);
            }
            // Whole blocks of sixteen rows go sixteen positions at a time
            // through vector registers; the rows and positions left over
            // byte by byte.
            int blocked = 0;
            int blockedRows = 0;
#if CV_SIMD128
            blockedRows = band / 16 * 16;
            if (blockedRows > 0)
                blocked = width / 16 * 16;
            for (int x = 0; x < blocked; x += 16) {
                for (int block = 0; block < blockedRows; block += 16) {
                    gatherBlock<channels>(
                        [&rowsIn, x, block](int i) { return rowsIn[block + i] + size_t(x) * channels; },
                        gathered.data() + size_t(x) * lanes + size_t(block) * channels, lanes);
                }
            }
#endif
            for (int x = 0; x < width; ++x) {
                uint8_t* g = gathered.data() + size_t(x) * lanes;
                for (int row = x < blocked ? blockedRows : 0; row < band; ++row)
                    for (int c = 0; c < channels; ++c)
                        g[laneOf(row, c, band, channels)] = rowsIn[row][x * channels + c];
            }
            const uint8_t* g = gathered.data();
            uint8_t* b = blurred.data();
            tentPass<Sum>(
                width, lanes, r, [g, lanes, width](int x) { return g + size_t(std::clamp(x, 0, width - 1)) * lanes; },
                [b, lanes](int x) { return b + size_t(x) * lanes; }, state);
#if CV_SIMD128
            for (int x = 0; x < blocked; x += 16) {
                for (int block = 0; block < blockedRows; block += 16) {
                    scatterBlock<channels>(b + size_t(x) * lanes + size_t(block) * channels, lanes,
                        [&rowsOut, x, block](int i) { return rowsOut[block + i] + size_t(x) * channels; });
                }
            }
#endif
            for (int x = 0; x < width; ++x) {
                const uint8_t* from = blurred.data() + size_t(x) * lanes;
                for (int row = x < blocked ? blockedRows : 0; row < band; ++row)
                    for (int c = 0; c < channels; ++c)
                        rowsOut[row][x * channels + c] = from[laneOf(row, c, band, channels)];
            }
        }
    }

    void blurRows(const cv::Mat& source, cv::Mat& destination, int r)
    {
        if (weightSum(r) <= wordWeightLimit) {
            if (source.channels() == 1)
                blurRowsWith<uint16_t, 1>(source, destination, r);
            else
                blurRowsWith<uint16_t, 3>(source, destination, r);
            return;
        }
        const bool fast = weightSum(r) < fastWeightLimit;
        if (source.channels() == 1)
            fast ? blurRowsWith<int32_t, 1>(source, destination, r) : blurRowsWith<int64_t, 1>(source, destination, r);
        else
            fast ? blurRowsWith<int32_t, 3>(source, destination, r) : blurRowsWith<int64_t, 3>(source, destination, r);
    }

    void checkArguments(const cv::Mat& source, cv::Size size)
    {
        if (source.depth() != CV_8U || (source.channels() != 1 && source.channels() != 3))
            throw std::invalid_argument("stack blur takes 8-bit pictures of 1 or 3 channels");
        if (size.width < 1 || size.height < 1 || size.width % 2 == 0 || size.height % 2 == 0)
            throw std::invalid_argument("stack blur needs odd positive kernel sizes");
    }

} // namespace

void ownStackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
    checkArguments(source, size);
    if (source.empty()) {
        destination = source.clone();
        return;
    }
    const int rx = size.width / 2;
    const int ry = size.height / 2;
    const bool sameMemory = destination.data == source.data;
    if (rx == 0 && ry == 0) {
        if (!sameMemory)
            source.copyTo(destination);
        return;
    }
    if (ry == 0) {
        destination.create(source.size(), source.type());
        blurRows(source, destination, rx);
        return;
    }
    // The vertical pass reads rows it has already passed, so it gets a
    // source of its own; the scratch picture stays with the thread for the
    // next call.
    thread_local cv::Mat scratch;
    const cv::Mat* columnsSource = &source;
    if (rx > 0) {
        scratch.create(source.size(), source.type());
        blurRows(source, scratch, rx);
        columnsSource = &scratch;
    } else if (sameMemory || (source.u && destination.u == source.u)) {
        source.copyTo(scratch);
        columnsSource = &scratch;
    }
    destination.create(source.size(), source.type());
    blurColumns(*columnsSource, destination, ry);
}

void stackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
#if CV_VERSION_MAJOR > 4 || (CV_VERSION_MAJOR == 4 && CV_VERSION_MINOR >= 7)
    checkArguments(source, size);
    cv::stackBlur(source, destination, size);
#else
    ownStackBlur(source, destination, size);
#endif
}

} // namespace filter
