// Division of 16-bit values by a divisor fixed in advance, by a multiply-high
// and shifts instead of a division; the same steps work in vector lanes.
#pragma once

#include <bit>
#include <cstdint>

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

} // namespace filter
