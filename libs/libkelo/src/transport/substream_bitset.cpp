/*
 * Turns a stream quality or a layer number into a 32-bit layer mask, and a one-layer mask back
 * into its number.
 */
#include "transport/substream_bitset.h"

#include "flog.h"

#include <bit>

SubstreamBitset SubstreamBitset::fromQuality(StreamQuality::Type quality)
{
    switch (quality) {
    case StreamQuality::LowQuality:
        return SubstreamBitset(1);
    case StreamQuality::MediumQuality:
        return SubstreamBitset(3);
    case StreamQuality::HighQuality:
        return SubstreamBitset(7);
    }
    return SubstreamBitset(quality > StreamQuality::HighQuality ? 7 : 1);
}

SubstreamBitset SubstreamBitset::fromLayerId(std::optional<uint8_t> layerId)
{
    if (!layerId)
        throw FLOG_EXCEPTION("layerId not set");
    // A shift by 32 or more is undefined for a 32-bit value.
    if (*layerId >= 32)
        throw FLOG_EXCEPTION("layerId out of range") << flog::makeField("layerId", static_cast<int>(*layerId));
    return SubstreamBitset(uint32_t { 1 } << *layerId);
}

std::optional<uint8_t> SubstreamBitset::toLayerId(SubstreamBitset bitset)
{
    // This also turns away 0, for which countr_zero would return 32; mask 4 gives layer 2.
    if (std::popcount(bitset.m_bits) != 1)
        return std::nullopt;
    return static_cast<uint8_t>(std::countr_zero(bitset.m_bits));
}

std::ostream& operator<<(std::ostream& os, SubstreamBitset bitset)
{
    char digits[32];
    // Mask 3 prints thirty zeros and then 11.
    for (int i = 0; i < 32; ++i)
        digits[i] = (bitset.value() >> (31 - i)) & 1 ? '1' : '0';
    return os.write(digits, 32);
}
