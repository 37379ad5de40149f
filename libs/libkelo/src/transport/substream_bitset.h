// The substream bitset of the media connection: bit i stands for temporal
// video layer i. Downstreams subscribe to a set of layers, and every video
// payload names the one layer it belongs to.
#pragma once

#include "transport/media_stream.h"

#include <cstdint>
#include <optional>
#include <ostream>

class SubstreamBitset {
public:
    constexpr SubstreamBitset() = default;
    constexpr explicit SubstreamBitset(uint32_t bits)
        : m_bits(bits)
    {
    }

    constexpr uint32_t value() const { return m_bits; }
    constexpr bool operator==(const SubstreamBitset&) const = default;

    // Low 1, medium 3 (layers 0 and 1), high 7; anything above high gives 7.
    static SubstreamBitset fromQuality(StreamQuality::Type quality);
    // 1 << layer; a frame without a layer id throws flog::exception "layerId not set".
    static SubstreamBitset fromLayerId(std::optional<uint8_t> layerId);
    // The layer when exactly one bit is set, otherwise none.
    static std::optional<uint8_t> toLayerId(SubstreamBitset bitset);

private:
    uint32_t m_bits = 1;
};

// 32 digits, most significant bit first.
std::ostream& operator<<(std::ostream& os, SubstreamBitset bitset);
