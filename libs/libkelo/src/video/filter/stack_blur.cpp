#include "video/filter/stack_blur.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <opencv2/core.hpp>
#include <opencv2/core/version.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <type_traits>
#include <vector>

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
    // taken for each byte of that row, which the compiler turns into vector
    // code. The vertical pass uses the picture's rows as they are; the
    // horizontal one first gathers a band of rows into that layout.

    // Sums of an 8-bit picture under a tent of weight sum d stay below 256 d.
    // Up to d < 2^22 they fit 32 bits, and the rounded quotient
    // floor((sum + d / 2) / d) is found without a division:
    // - below d = 2^14 in single precision, (n + 0.5) * (1 / d) truncated: the
    //   rounding error stays under 2^-23 * 256 and so under 0.5 / d, the
    //   least distance of (n + 0.5) / d from an integer;
    // - below 2^22 by a multiply and a shift, exact since n * d < 2^shift.
    constexpr uint64_t floatWeightLimit = uint64_t(1) << 14;
    constexpr uint64_t fastWeightLimit = uint64_t(1) << 22;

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

    // One step of 32-bit lanes with the single-precision division: the
    // common case, compiled a second time for AVX2 where the processor has it.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    __attribute__((target_clones("avx2", "default")))
#endif
    void
    stepSingle(int32_t* __restrict sum, int32_t* __restrict ahead, int32_t* __restrict behind,
        const uint8_t* __restrict entering, const uint8_t* __restrict middle, const uint8_t* __restrict leaving,
        uint8_t* __restrict out, size_t lanes, uint32_t half, float inverse)
    {
        for (size_t i = 0; i < lanes; ++i) {
            out[i] = static_cast<uint8_t>(int32_t((float(uint32_t(sum[i]) + half) + 0.5f) * inverse));
            sum[i] += ahead[i] - behind[i];
            ahead[i] += int32_t(entering[i]) - int32_t(middle[i]);
            behind[i] += int32_t(middle[i]) - int32_t(leaving[i]);
        }
    }

    template <class Sum> struct Lanes {
        std::vector<Sum> sum;
        std::vector<Sum> ahead;
        std::vector<Sum> behind;
    };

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
        for (int k = -r; k <= r; ++k) {
            const Sum weight = Sum(r + 1 - std::abs(k));
            const uint8_t* in = at(k);
            for (size_t i = 0; i < lanes; ++i)
                sum[i] += weight * in[i];
        }
        for (int j = 1; j <= r + 1; ++j) {
            const uint8_t* in = at(j);
            for (size_t i = 0; i < lanes; ++i)
                ahead[i] += in[i];
        }
        for (int j = -r; j <= 0; ++j) {
            const uint8_t* in = at(j);
            for (size_t i = 0; i < lanes; ++i)
                behind[i] += in[i];
        }
        const uint64_t divisor = uint64_t(r + 1) * uint64_t(r + 1);
        const bool fast = divisor < fastWeightLimit;
        const bool single = divisor < floatWeightLimit;
        const FastDivider divider(fast ? divisor : 1);
        for (int position = 0; position < length; ++position) {
            uint8_t* o = out(position);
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
                    o[i] = static_cast<uint8_t>(int32_t((float(uint32_t(sum[i]) + half) + 0.5f) * inverse));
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

    // |source| and |destination| must not overlap.
    void blurColumns(const cv::Mat& source, cv::Mat& destination, int r)
    {
        if (uint64_t(r + 1) * uint64_t(r + 1) < fastWeightLimit)
            blurColumnsWith<int32_t>(source, destination, r);
        else
            blurColumnsWith<int64_t>(source, destination, r);
    }

    // The horizontal pass in bands of rows: a band is gathered so that
    // position x holds pixel x of every row of the band next to each other,
    // blurred as lanes, and scattered back. |destination| may be |source|.
    template <class Sum, int channels> void blurRowsWith(const cv::Mat& source, cv::Mat& destination, int r)
    {
        constexpr int bandRows = 16;
        const int width = source.cols;
        constexpr int pixelBytes = channels;
        std::vector<uint8_t> gathered;
        std::vector<uint8_t> blurred;
        Lanes<Sum> state;
        for (int top = 0; top < source.rows; top += bandRows) {
            const int band = std::min(bandRows, source.rows - top);
            const size_t lanes = size_t(band) * pixelBytes;
            gathered.resize(size_t(width) * lanes);
            blurred.resize(size_t(width) * lanes);
            const uint8_t* rowsIn[bandRows];
            uint8_t* rowsOut[bandRows];
            for (int row = 0; row < band; ++row) {
                rowsIn[row] = source.ptr<uint8_t>(top + row);
                rowsOut[row] = destination.ptr<uint8_t>(top + row);
            }
            // Position by position, so that the band's bytes are written and
            // read one after the other.
            for (int x = 0; x < width; ++x) {
                uint8_t* g = gathered.data() + size_t(x) * lanes;
                for (int row = 0; row < band; ++row)
                    for (int c = 0; c < pixelBytes; ++c)
                        g[row * pixelBytes + c] = rowsIn[row][x * pixelBytes + c];
            }
            const uint8_t* g = gathered.data();
            uint8_t* b = blurred.data();
            tentPass<Sum>(
                width, lanes, r, [g, lanes, width](int x) { return g + size_t(std::clamp(x, 0, width - 1)) * lanes; },
                [b, lanes](int x) { return b + size_t(x) * lanes; }, state);
            for (int x = 0; x < width; ++x) {
                const uint8_t* from = blurred.data() + size_t(x) * lanes;
                for (int row = 0; row < band; ++row)
                    for (int c = 0; c < pixelBytes; ++c)
                        rowsOut[row][x * pixelBytes + c] = from[row * pixelBytes + c];
            }
        }
    }

    void blurRows(const cv::Mat& source, cv::Mat& destination, int r)
    {
        const bool fast = uint64_t(r + 1) * uint64_t(r + 1) < fastWeightLimit;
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
