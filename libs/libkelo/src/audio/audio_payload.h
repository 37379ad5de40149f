// The audio payload of an audio stream: the stream time of the packet's first
// sample in milliseconds as a base-128 varint, then one Opus packet.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace audio {

struct AudioPayloadView {
    std::uint64_t timestamp = 0;
    const char* packet = nullptr;
    qsizetype packetSize = 0;
};

// Splits a payload into timestamp and packet. A leading varint that cannot be
// read (truncated, longer than 10 bytes) gives timestamp 0 and the whole
// payload as packet. Works on any byte buffer and never reads past |size|.
AudioPayloadView splitAudioPayload(const char* data, qsizetype size);

// Largest payload the decoder accepts; an Opus packet of 120 ms at the
// highest rate stays far below it.
inline constexpr qsizetype maxAudioPayloadSize = 8192;

} // namespace audio
