// Division of 16-bit values by a divisor fixed in advance, by a multiply-high
// and shifts instead of a division; the same steps work in vector lanes.
#pragma once

#include <bit>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filter {

// floor(n / d) for every 16-bit n: with l = ceil(log2 d) and
// m = floor(2^16 (2^l - d) / d) + 1, t = (m n) >> 16 and the quotient is
// (t + ((n - t) >> 1)) >> (l - 1). Needs 2 <= d <= 2^16.
struct WordDivider {
    explicit WordDivider(uint32_t divisor)
        : half(uint16_t(divisor / 2))
        , shift(std::bit_width(divisor - 1) - 1)
        , multiplier(uint16_t(((uint64_t(1) << 16) * ((uint64_t(1) << (shift + 1)) - divisor)) / divisor + 1))
    {
    }
    uint16_t operator()(uint16_t n) const
    {
        const uint32_t t = (uint32_t(multiplier) * n) >> 16;
        return uint16_t((t + ((n - t) >> 1)) >> shift);
    }
    uint16_t half;
    int shift;
    uint16_t multiplier;
};

#if defined(__x86_64__)
// The same quotient of sixteen values in a 32-byte vector (AVX2), with the
// saturating steps of the 16-byte vector code: callers compiled for AVX2 only.
__attribute__((target("avx2"))) inline __m256i divideWords(__m256i n, const WordDivider& divider)
{
    const __m256i t = _mm256_mulhi_epu16(n, _mm256_set1_epi16(int16_t(divider.multiplier)));
    return _mm256_srl_epi16(_mm256_adds_epu16(t, _mm256_srli_epi16(_mm256_subs_epu16(n, t), 1)),
        _mm_cvtsi32_si128(divider.shift));
}
#endif

} // namespace filter
